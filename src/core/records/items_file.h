#pragma once

#include <QString>

class CServerTree;

// items.ini: one section "Server.%02d" per server item, in tree order, holding the server's settings,
// its lists and the settings of its channel items (talks and DCC chats are not saved).

// Writes every server item and its channels; removes the "Server.NN" sections of servers that no longer
// exist. Other sections are left alone. False when a write failed.
bool SaveItems(const CServerTree& tree, const QString& path);

// Adds the saved servers (kKindServerDisconnected) and their channels (kKindChannelJoinPending with
// AutoJoin, else kKindChannelNotJoined) to the tree and expands each server. A hand-edited file loads
// what makes sense: sections in any order and numbering gaps are fine, a server or channel without a Name and a second
// server of the same name are skipped, and a port, proxy type or code page that cannot work takes its default.
void LoadItems(CServerTree& tree, const QString& path);
