#include "settings/server_item/page_controls.h"

#include "settings/sheet/integer_edit.h"

#include <QCheckBox>
#include <QLineEdit>

QLineEdit* MakePageEdit(int id, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(maxLength);
    return edit;
}

QCheckBox* MakePageCheck(int id, const QString& label)
{
    auto* box = new QCheckBox(label);
    box->setObjectName(QString::number(id));
    return box;
}

CIntegerEdit* MakePortEdit(int id)
{
    auto* port = new CIntegerEdit;
    port->setObjectName(QString::number(id));
    port->Edit()->setObjectName(QString::number(id) + QStringLiteral(".edit"));
    port->SetRange(1, 65535);
    return port;
}
