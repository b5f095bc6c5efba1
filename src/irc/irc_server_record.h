#pragma once

// The server and channel records and the server tree, as the connection and the dispatcher use them.
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
