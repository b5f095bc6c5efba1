#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls carry their control id as objectName, so tests and field errors find them by number.
template <typename Widget> Widget* WithControlId(Widget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// A push button that is not the dialog's default on Enter.
QPushButton* MakeIdButton(int id, const QString& text);
// A read-only edit showing a value.
QLineEdit* MakeReadOnlyField(int id, const QString& text = QString());
QLabel* MakeIdLabel(int id, const QString& text);
// An edit that takes at most maxLength units.
QLineEdit* MakeIdEdit(int id, int maxLength);
QCheckBox* MakeIdCheck(int id, const QString& label);
