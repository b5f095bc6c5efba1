#pragma once

#include "platform/item_id.h"

#include <functional>

class CServerTree;
class QWidget;

// The two enable rules that the modeless dialogs share: their buttons that send commands work while the
// dialog's server item is registered; those that only need the server while it is still a server item
// (registered, connecting or disconnected).
bool ServerRegisteredRule(const CServerTree& tree, ItemId server);
bool ServerPresentRule(const CServerTree& tree, ItemId server);

// Runs the dialog's update pass each time the event loop goes idle, for as long as the dialog lives.
void RunUpdatesWhenIdle(QWidget* dialog, std::function<void()> pass);
