#include "app/frame/frame_services.h"

#include "res/string_table.h"

#include <QMessageBox>

bool CMessageBoxQuestions::AskYesNo(QWidget* owner, const QString& text)
{
    return QMessageBox::question(owner, LoadResourceString(128), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}
