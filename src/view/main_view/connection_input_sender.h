#pragma once

#include "view/main_view/input_sender.h"

#include <functional>

class CServerTree;

// The input bar's sender over the landed connections: a server's line goes to the CIrcSocket of its
// record, measured in the record's code page; a DCC chat's text goes to the given chat sender (the
// chats live in a higher layer). The tree must outlive it.
class CConnectionInputSender : public IInputSender
{
public:
    using ChatSender = std::function<void(ItemId chat, const QString& text)>;

    explicit CConnectionInputSender(CServerTree& tree, ChatSender chatSender = nullptr);

    void SendToServer(ItemId server, const QString& line, bool runMacros) override;
    void SendToChat(ItemId chat, const QString& text) override;
    qsizetype EncodedLength(ItemId server, QStringView line) override;

private:
    CServerTree& m_tree;
    ChatSender m_chatSender;
};
