#pragma once

#include "platform/item_id.h"
#include "settings/dialogs/channel_mode_edit.h"

#include <QDialog>

#include <array>

class CIntegerEdit;
class CServerTree;
class IDdxErrorPresenter;
class QCheckBox;
class QLineEdit;

// The channel mode dialog (210): ten check boxes for "psmtinarlk", the limit and the key. Made with the
// channel item (0: none, as from the channel dialog) and a mode text; OK checks the limit and the key
// and leaves the mode-change lines in Result().
class CModeDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 210;
    enum Control : int { kFirstLetter = 1130, kLimit = 1140, kKey = 1142 };

    CModeDlg(const CServerTree& tree, ItemId channel, const QString& modeText, IDdxErrorPresenter& errors,
             QWidget* parent = nullptr);

    // The mode-change lines, separated by "\n"; empty when nothing changed.
    const QString& Result() const { return m_result; }

    void accept() override;

private:
    void ReadControls();

    IDdxErrorPresenter& m_errors;
    CChannelModeEdit m_edit;
    std::array<QCheckBox*, kEditableModeCount> m_boxes{};
    CIntegerEdit* m_limit;
    QLineEdit* m_key;
    QString m_result;
};

// The dialog's caption: "属性の設定" without a channel, else the channel's and its server's names.
QString ModeDialogCaption(const CServerTree& tree, ItemId channel);
