// DCC offers as the dispatcher reads them and hands them to the transfer lists and chat sockets.

#include "dispatcher_test_bed.h"

#include "core/settings/notification_settings.h"
#include "irc/protocol/dcc_offer.h"

#include <gtest/gtest.h>

namespace {

class DispatcherDccTest : public ::testing::Test
{
protected:
    void Offer(const QString& text) { bed.Receive(QStringLiteral(":bob!b@h PRIVMSG me :\x01") + text + u'\x01'); }

    DispatcherTestBed bed;
};

} // namespace

TEST(DccOffer, AddressPieces)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"3232235777", u"192.168.1.1"},
        {u"2130706433", u"127.0.0.1"},
        {u"0", u"0.0.0.0"},
        {u"99999999999", u"255.255.255.255"},
        {u"dcc.example.org", u"dcc.example.org"},
        {u"12a", u"12a"},
        {u"", u""},
    };
    for (const auto& [piece, text] : cases)
        EXPECT_EQ(DccAddressText(piece), QString::fromUtf16(text)) << QString::fromUtf16(piece).toStdString();
}

TEST(DccOffer, SendPiecesWithAndWithoutTheLocalName)
{
    CDccFileOffer offer = ParseDccSend(u"DCC SEND my_file.txt 3232235521 2300 1024");
    EXPECT_EQ(offer.offeredName, QStringLiteral("my_file.txt"));
    EXPECT_EQ(offer.localName, QStringLiteral("my_file.txt"));
    EXPECT_EQ(offer.host, QStringLiteral("192.168.0.1"));
    EXPECT_EQ(offer.port, 2300);
    EXPECT_EQ(offer.size, 1024u);
    EXPECT_EQ(offer.mode, 0);

    offer = ParseDccSend(u"DCC SEND a_b.txt 3232235521 2300 5000000000 2 :a  b.txt");
    EXPECT_EQ(offer.localName, QStringLiteral("a  b.txt"));
    EXPECT_EQ(offer.size, 5000000000u);
    EXPECT_EQ(offer.mode, 2);

    offer = ParseDccSend(u"DCC SEND");
    EXPECT_TRUE(offer.offeredName.isEmpty());
    EXPECT_EQ(offer.port, 0);
    EXPECT_EQ(ParseDccSend(u"DCC SEND f 1 2 -5").size, 0u);
}

TEST(DccOffer, TheLocalNameCannotLeaveTheReceiveFolder)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"DCC SEND ../../.bashrc 1 2 3", u"_bashrc"},
        {u"DCC SEND ..\\..\\start.exe 1 2 3", u"start.exe"},
        {u"DCC SEND /etc/passwd 1 2 3", u"passwd"},
        {u"DCC SEND .. 1 2 3", u""},
        {u"DCC SEND dir/ 1 2 3", u""},
        {u"DCC SEND a\x01"
         u"b 1 2 3",
         u"ab"},
        {u"DCC SEND f 1 2 3 2 :../../a b", u"a b"},
        {u"DCC SEND f 1 2 3 2 :sub/..", u""},
    };
    for (const auto& [text, local] : cases) {
        const CDccFileOffer offer = ParseDccSend(text);
        EXPECT_EQ(offer.localName, QString::fromUtf16(local)) << QString::fromUtf16(text).toStdString();
    }
    // The offered name stays as it came, for the resume request that names it back to the sender.
    EXPECT_EQ(ParseDccSend(u"DCC SEND ../x 1 2 3").offeredName, QStringLiteral("../x"));
}

TEST_F(DispatcherDccTest, FileOffersByActionOnRequestAndNeverShown)
{
    bed.settings.userGroups[3].policy = kPolicyAcceptDcc;
    bed.settings.userGroups[3].masks = {QStringLiteral("friend!*@*")};
    const int actions[] = {0, 1, 2, 3};
    for (int action : actions) {
        bed.settings.dccRecv.actionOnRequest = action;
        Offer(QStringLiteral("DCC send file.bin 3232235777 4000 77"));
        bed.Receive(QStringLiteral(":friend!f@h PRIVMSG me :\x01"
                                   "DCC SEND file.bin 3232235777 4000 77\x01"));
    }
    ASSERT_EQ(bed.dcc.offers.size(), 6u); // action 3 drops them
    const bool starts[] = {false, false, true, true, false, true};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(bed.dcc.offers[i].start, starts[i]) << i;
    const CDccFileOffer& first = bed.dcc.offers[0];
    EXPECT_EQ(first.server, bed.server);
    EXPECT_EQ(first.nick, QStringLiteral("bob"));
    EXPECT_EQ(first.host, QStringLiteral("192.168.1.1"));
    EXPECT_EQ(first.port, 4000);
    EXPECT_EQ(first.size, 77u);
    EXPECT_TRUE(bed.TakePrints().isEmpty());
}

TEST_F(DispatcherDccTest, AcceptGoesToTheReceiveListResumeToTheSendList)
{
    Offer(QStringLiteral("DCC ACCEPT file.bin 4000 1234567890123"));
    Offer(QStringLiteral("DCC RESUME file.bin 4001 55"));
    ASSERT_EQ(bed.dcc.accepts.size(), 1u);
    ASSERT_EQ(bed.dcc.resumes.size(), 1u);
    EXPECT_EQ(bed.dcc.accepts[0].port, 4000);
    EXPECT_EQ(bed.dcc.accepts[0].position, 1234567890123u);
    EXPECT_EQ(bed.dcc.resumes[0].nick, QStringLiteral("bob"));
    EXPECT_EQ(bed.dcc.resumes[0].port, 4001);
    EXPECT_EQ(bed.dcc.resumes[0].position, 55u);
    EXPECT_TRUE(bed.TakePrints().isEmpty());
}

TEST_F(DispatcherDccTest, ChatOffersAskByDefaultAndAreShown)
{
    Offer(QStringLiteral("DCC CHAT chat 3232235777 5000"));
    ASSERT_EQ(bed.ui.chatRequests.size(), 1u);
    EXPECT_EQ(bed.ui.chatRequests[0].address, QStringLiteral("192.168.1.1"));
    EXPECT_EQ(bed.ui.chatRequests[0].port, 5000);
    EXPECT_EQ(bed.ui.chatRequests[0].nick, QStringLiteral("bob"));
    EXPECT_EQ(bed.TakePrints(), QStringList{QStringLiteral("DCC me :CHAT: chat")});
    EXPECT_EQ(bed.notifications.SoundsOf(bed.server), std::vector<int>{kSoundDccChatRequest});

    bed.ui.openDialogs = 10; // DialogLimit
    Offer(QStringLiteral("DCC CHAT chat 3232235777 5000"));
    EXPECT_EQ(bed.ui.chatRequests.size(), 1u);
    EXPECT_EQ(bed.TakePrints().size(), 1);
}

TEST_F(DispatcherDccTest, AcceptedChatsConnectTheChatItem)
{
    bed.settings.dccChat.action = 1;
    Offer(QStringLiteral("DCC CHAT chat 2130706433 5000"));
    const ItemId chat = bed.tree.FindChildItem(bed.server, QStringLiteral("@bob"));
    ASSERT_NE(chat, kNoItem);
    EXPECT_EQ(bed.Kind(chat), kKindDccChatClosed); // the chat socket changes it when it connects
    EXPECT_TRUE(bed.tree.IsSelected(chat));
    EXPECT_TRUE(bed.users->HasUser(chat, QStringLiteral("bob")));
    EXPECT_EQ(bed.dcc.chats, QStringList{QStringLiteral("connect %1 127.0.0.1 5000").arg(chat)});

    // A chat still connecting is closed first; a connected one is left alone.
    bed.dcc.chats.clear();
    bed.tree.SetItemKind(chat, kKindDccChatConnecting);
    Offer(QStringLiteral("DCC CHAT chat 2130706433 5001"));
    EXPECT_EQ(bed.dcc.chats, (QStringList{QStringLiteral("close %1").arg(chat),
                                          QStringLiteral("connect %1 127.0.0.1 5001").arg(chat)}));
    bed.dcc.chats.clear();
    bed.tree.SetItemKind(chat, kKindDccChatConnected);
    Offer(QStringLiteral("DCC CHAT chat 2130706433 5002"));
    EXPECT_TRUE(bed.dcc.chats.isEmpty());

    // By group: only senders in a group with the DCC bit.
    bed.settings.dccChat.action = 2;
    bed.Receive(QStringLiteral(":ann!a@h PRIVMSG me :\x01"
                               "DCC CHAT chat 2130706433 5003\x01"));
    EXPECT_EQ(bed.tree.FindChildItem(bed.server, QStringLiteral("@ann")), kNoItem);
    EXPECT_TRUE(bed.ui.chatRequests.empty());
}
