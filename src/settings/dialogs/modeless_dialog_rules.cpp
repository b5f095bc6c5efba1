#include "settings/dialogs/modeless_dialog_rules.h"

#include "app/ui_update/update_ui_targets.h"
#include "core/server_tree/server_tree.h"

#include <QToolBar>
#include <QWidget>

bool ServerRegisteredRule(const CServerTree& tree, ItemId server)
{
    return server != kNoItem && tree.GetItemKind(server) == kKindServerRegistered;
}

bool ServerPresentRule(const CServerTree& tree, ItemId server)
{
    return server != kNoItem && IsServerKind(tree.GetItemKind(server));
}

void RunUpdatesWhenIdle(QWidget* dialog, std::function<void()> pass)
{
    if (dialog)
        new CUpdateUiIdleHook(std::move(pass), dialog);
}
