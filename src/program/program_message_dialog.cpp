#include "program/program_message_dialog.h"

#include "settings/dialogs/message_dlg.h"

std::optional<QString> AskMessageText(const CServerTree& tree, ItemId item, int kind, const QString& initial,
                                      IDdxErrorPresenter& errors, QWidget* owner)
{
    CMessageDlg dialog(tree, item, initial, kind, errors, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Text();
}
