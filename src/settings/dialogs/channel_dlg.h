#pragma once

#include "app/controls/text_drop_edit.h"
#include "core/records/channel_item.h"
#include "platform/item_id.h"

#include <QDialog>
#include <QRect>
#include <QStringList>

class CHotKeyEdit;
class CServerTree;
class IDdxErrorPresenter;
class QCheckBox;
class QLineEdit;
class QPushButton;

// What the channel dialogs need besides their record: the tree (for names in use and captions), where
// field errors go, and where the import dialog keeps its last rectangle for the rest of the run (null:
// it is not kept).
struct CChannelDialogContext
{
    const CServerTree& tree;
    IDdxErrorPresenter& errors;
    QRect* importRect = nullptr;
};

// The channel dialog (208): one channel's settings, or a new channel with the names of several. Made with
// the server item (0: none, as from the server sheet's channel page) and the record it edits; OK checks
// the fields and writes its copy back into the record (the live status kept), and Names() gives the
// names to create (the first is the record's name).
class CChannelDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 208;
    enum Control : int
    {
        kName = 1101,
        kImport = 1102,
        kPassword = 1103,
        kMode = 1104,
        kModeButton = 1105,
        kTopic = 1106,
        kHotKey = 1107,
        kAutoJoin = 1108,
        kEventNotify = 1109,
        kUnreadNotify = 1110,
        kCatchKeyword = 1111,
    };

    CChannelDlg(const CChannelDialogContext& context, ItemId server, CChannelItem& record, QWidget* parent = nullptr);

    bool IsNew() const { return m_new; }
    const QStringList& Names() const { return m_names; }

    // The buttons' work: the import dialog on the names, the mode dialog on the mode text, each opened
    // window-modal (the call returns at once); their OK reloads the fields.
    QDialog* OpenImport();
    QDialog* OpenModes();

    void accept() override;

private:
    void LoadControls();
    void ReadControls();

    CChannelDialogContext m_context;
    ItemId m_server;
    CChannelItem& m_record;
    CChannelItem m_copy;
    QStringList m_names;
    bool m_new;
    QLineEdit* m_name;
    QPushButton* m_import;
    QLineEdit* m_password;
    QLineEdit* m_mode;
    QLineEdit* m_topic;
    CHotKeyEdit* m_hotKey;
    QCheckBox* m_autoJoin;
    QCheckBox* m_eventNotify;
    QCheckBox* m_unreadNotify;
    QCheckBox* m_catchKeyword;
};

// The import dialog's edit: it takes dropped text at the drop point; Shift+Enter confirms the dialog.
class CImportEdit : public CTextDropEdit
{
    Q_OBJECT
public:
    using CTextDropEdit::CTextDropEdit;

signals:
    void confirmed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The channel import dialog (209, "リストからインポート"): channel names one a line. OK checks every line
// (the first bad one is selected and named) and replaces the names. Resizable; its rectangle is kept in
// the context for the next opening.
class CChannelImportDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 209;
    static constexpr int kEdit = 1120;

    CChannelImportDlg(const CChannelDialogContext& context, ItemId server, QStringList& names,
                      QWidget* parent = nullptr);

    CImportEdit* Edit() const { return m_edit; }

    void accept() override;
    void done(int result) override;

private:
    CChannelDialogContext m_context;
    ItemId m_server;
    QStringList& m_names;
    CImportEdit* m_edit;
};

// The caption of the channel dialog: new or settings, with " - " and the server's name when given.
QString ChannelDialogCaption(const CServerTree& tree, ItemId server, bool isNew);
