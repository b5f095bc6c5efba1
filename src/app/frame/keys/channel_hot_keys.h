#pragma once

#include "platform/item_id.h"

class CServerTree;

// The item a channel hot key selects: every child item whose channel record has the key, in tree
// order (each server, then its children); the first one after the selected item, wrapping to the
// first. 0 when no item has the key (the key is then not the tree's). keyCode holds only the virtual
// key and the Ctrl, Shift and Alt flags.
ItemId NextItemForChannelHotKey(const CServerTree& tree, int keyCode);
