#pragma once

#include "app/local_command/local_command_server.h"

class CServerTree;

// Sends the lines of other programs on the server's connection, past the plugins' send filter; an id
// that is not a server of the tree, or an empty line, sends nothing.
class CServerRawLineSender : public ILocalCommandSink
{
public:
    explicit CServerRawLineSender(const CServerTree& tree) : m_tree(tree) {}
    bool SendRawLine(ItemId server, const QString& line) override;

private:
    const CServerTree& m_tree;
};
