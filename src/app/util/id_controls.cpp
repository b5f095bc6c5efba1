#include "app/util/id_controls.h"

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
