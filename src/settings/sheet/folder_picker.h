#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Asks the user for a folder; tests answer it.
class IFolderPicker
{
public:
    virtual ~IFolderPicker() = default;
    // The chosen folder, or a null string when the user cancelled.
    virtual QString PickFolder(QWidget* owner, const QString& title, const QString& start) = 0;
};

// The program's picker: the desktop's folder dialog, folders only.
class CDialogFolderPicker : public IFolderPicker
{
public:
    QString PickFolder(QWidget* owner, const QString& title, const QString& start) override;
};

// The browse button of a folder field: asks with the title "保存先フォルダを選択してください", starting
// at the field's folder; a chosen folder replaces the field's text, a cancel leaves it.
void BrowseForFolder(IFolderPicker& picker, QLineEdit* field);
