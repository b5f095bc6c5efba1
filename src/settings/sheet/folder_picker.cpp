#include "settings/sheet/folder_picker.h"

#include "res/string_table.h"

#include <QFileDialog>
#include <QLineEdit>

namespace {

constexpr unsigned kBrowseFolderTitle = 61412;

} // namespace

QString CDialogFolderPicker::PickFolder(QWidget* owner, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
}

void BrowseForFolder(IFolderPicker& picker, QLineEdit* field)
{
    const QString chosen = picker.PickFolder(field->window(), LoadResourceString(kBrowseFolderTitle), field->text());
    if (!chosen.isNull())
        field->setText(chosen);
}
