#pragma once

#include "app/commands/frame_dialogs.h"
#include "platform/item_id.h"

#include <QDialog>

class CServerTree;
class IDdxErrorPresenter;
class QLineEdit;

// What the message dialog asks for.
// The message dialog (212): one line about a server or channel item. OK takes any text, except that a
// nick to invite must be a nickname.
class CMessageDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 212;
    static constexpr int kEdit = 1180;

    CMessageDlg(const CServerTree& tree, ItemId item, const QString& text, MessageKind kind, IDdxErrorPresenter& errors,
                QWidget* parent = nullptr);

    QString Text() const;
    MessageKind Kind() const { return m_kind; }

    void accept() override;

private:
    IDdxErrorPresenter& m_errors;
    MessageKind m_kind;
    QLineEdit* m_edit;
};

// The caption of the kind: about a channel item, its piece with the channel's and the server's names;
// else with the server's name alone (a piece that wants two names then shows "" for the second).
QString MessageDialogCaption(const CServerTree& tree, ItemId item, MessageKind kind);
