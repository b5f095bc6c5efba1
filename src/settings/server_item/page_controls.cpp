#include "settings/server_item/page_controls.h"

#include "settings/sheet/integer_edit.h"

#include <QLineEdit>

CIntegerEdit* MakePortEdit(int id)
{
    auto* port = new CIntegerEdit;
    port->setObjectName(QString::number(id));
    port->Edit()->setObjectName(QString::number(id) + QStringLiteral(".edit"));
    port->SetRange(1, 65535);
    return port;
}
