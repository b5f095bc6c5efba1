#pragma once

#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls named by their control id (their objectName), so that dialogs and tests find them.

// A push button that never becomes the dialog's default when it takes the focus: Enter still goes to
// the default button.
QPushButton* MakeControlButton(int id, const QString& text, QWidget* parent = nullptr);
QLineEdit* MakeControlEdit(int id, int maxLength);
QCheckBox* MakeControlCheck(int id, const QString& label);
