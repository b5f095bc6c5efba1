#include "macro/editors/editor_services.h"

#include "macro/editors/editor_strings.h"
#include "macro/editors/macro_item_edit_dlg.h"
#include "macro/editors/menu_item_edit_dlg.h"
#include "platform/sound_service.h"
#include "res/string_table.h"

#include <QFileDialog>
#include <QMessageBox>

void CEditorServices::Beep() const
{
    if (sound != nullptr)
        sound->PlayAlias(QStringLiteral(".Default"));
}

void CEditorServices::InformationSound() const
{
    if (sound != nullptr)
        sound->PlayAlias(QStringLiteral("SystemAsterisk"));
}

CEditorServices MakeDesktopEditorServices(const CServerTree& tree, ISoundService* sound)
{
    CEditorServices services;
    services.sound = sound;
    services.openFile = [](QWidget* parent, const QString& filter, const QString& file) -> std::optional<QString> {
        const QString chosen = QFileDialog::getOpenFileName(parent, QString(), file, filter);
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    };
    services.askYesNo = [](QWidget* parent, const QString& text) {
        return QMessageBox::question(parent, LoadResourceString(kStringProgramTitle), text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    // The modal editors browse and beep through the same services, without editors of their own.
    CEditorServices inner = services;
    services.editMenuEntry = [&tree, inner](QWidget* parent, CPopupMenuItem& entry) {
        CMenuItemEditDlg dialog(entry, tree, inner, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    services.editRule = [&tree, inner](QWidget* parent, CMacroRule& rule) {
        CMacroItemEditDlg dialog(rule, tree, inner, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    return services;
}
