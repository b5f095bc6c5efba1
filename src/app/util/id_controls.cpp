#include "app/util/id_controls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

QPushButton* MakeControlButton(int id, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeControlEdit(int id, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(maxLength);
    return edit;
}

QCheckBox* MakeControlCheck(int id, const QString& label)
{
    auto* box = new QCheckBox(label);
    box->setObjectName(QString::number(id));
    return box;
}
