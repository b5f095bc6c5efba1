#include "app/util/id_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QPushButton* MakeIdButton(int id, const QString& text)
{
    auto* button = WithControlId(new QPushButton(text), id);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeReadOnlyField(int id, const QString& text)
{
    auto* edit = WithControlId(new QLineEdit(text), id);
    edit->setReadOnly(true);
    return edit;
}

QLabel* MakeIdLabel(int id, const QString& text)
{
    return WithControlId(new QLabel(text), id);
}

QLineEdit* MakeIdEdit(int id, int maxLength)
{
    auto* edit = WithControlId(new QLineEdit, id);
    edit->setMaxLength(maxLength);
    return edit;
}

QCheckBox* MakeIdCheck(int id, const QString& label)
{
    return WithControlId(new QCheckBox(label), id);
}
