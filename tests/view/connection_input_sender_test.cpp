#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "view/main_view/connection_input_sender.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionInputSender, MeasuresInTheServersCodePage)
{
    CSettings settings;
    CServerTree tree(settings);
    const ItemId jis = tree.AddItem(kTreeRoot, QStringLiteral("jis"), kKindServerDisconnected);
    const ItemId utf8 = tree.AddItem(kTreeRoot, QStringLiteral("utf8"), kKindServerDisconnected);
    tree.Records().FindServerItem(jis)->codePage = 50220;
    tree.Records().FindServerItem(utf8)->codePage = 65001;
    CConnectionInputSender sender(tree);
    const QString line = QStringLiteral("PRIVMSG #a :あ");
    EXPECT_EQ(sender.EncodedLength(utf8, line), 12 + 3);
    // ESC $ B and the two bytes of the kana.
    EXPECT_GE(sender.EncodedLength(jis, line), 12 + 3 + 2);
}

TEST(ConnectionInputSender, ChatsGoToTheirSenderAndServersWithoutConnectionGetNothing)
{
    CSettings settings;
    CServerTree tree(settings);
    const ItemId server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerDisconnected);
    std::vector<std::pair<ItemId, QString>> chats;
    CConnectionInputSender sender(tree, [&chats](ItemId chat, const QString& text) { chats.emplace_back(chat, text); });
    sender.SendToServer(server, QStringLiteral("PRIVMSG #a :x"), true);
    sender.SendToServer(12345, QStringLiteral("PRIVMSG #a :x"), false);
    sender.SendToChat(77, QStringLiteral("hi"));
    EXPECT_EQ(chats, (std::vector<std::pair<ItemId, QString>>{{77, QStringLiteral("hi")}}));
}

} // namespace
