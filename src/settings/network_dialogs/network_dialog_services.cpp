#include "settings/network_dialogs/network_dialog_services.h"

#include "core/server_tree/server_tree.h"

#include <QScreen>
#include <QWidget>

QString ServerNameOf(const CServerTree& tree, ItemId item)
{
    const CServerItem* server = tree.Records().FindServerItem(tree.GetServerItem(item));
    return server != nullptr ? server->name : QString();
}

void CentreDialog(QWidget* dialog, const QWidget* on)
{
    dialog->adjustSize();
    const QRect area = on != nullptr && on->isVisible() ? on->frameGeometry()
                       : dialog->screen() != nullptr   ? dialog->screen()->availableGeometry()
                                                       : QRect();
    if (area.isValid())
        dialog->move(area.center() - dialog->rect().center());
}
