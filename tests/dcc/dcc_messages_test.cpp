// The DCC lines the client sends, the own address and port they carry, and the names a received file
// may take.

#include "core/settings/dcc_settings.h"
#include "dcc/dcc_address.h"
#include "irc/protocol/dcc_offer.h"
#include "net/socket.h"
#include "support/free_port.h"

#include <gtest/gtest.h>

#include <utility>

TEST(DccMessages, WireFormsOfTheOffers)
{
    const std::uint64_t big = 5000000000ull; // past 32 bits
    EXPECT_EQ(DccSendOfferLine("bob", "my_file.txt", "2130706433", 2300, big),
              QStringLiteral("PRIVMSG bob :\x01"
                             "DCC SEND my_file.txt 2130706433 2300 5000000000\x01"));
    EXPECT_EQ(DccSendOfferLineExtended("bob", "a_b.txt", "2130706433", 2301, 10, "a b.txt"),
              QStringLiteral("PRIVMSG bob :\x01"
                             "DCC SEND a_b.txt 2130706433 2301 10 2 :a b.txt\x01"));
    EXPECT_EQ(DccResumeLine("bob", "../x y", 2300, big), QStringLiteral("PRIVMSG bob :\x01"
                                                                        "DCC RESUME ../x y 2300 5000000000\x01"));
    EXPECT_EQ(DccAcceptLine("bob", "f.bin", 65535, 4096), QStringLiteral("PRIVMSG bob :\x01"
                                                                         "DCC ACCEPT f.bin 65535 4096\x01"));
    EXPECT_EQ(DccChatOfferLine("bob", "3232235521", 2302), QStringLiteral("PRIVMSG bob :\x01"
                                                                          "DCC CHAT chat 3232235521 2302\x01"));
}

TEST(DccMessages, OwnOffersAreReadBackByTheParser)
{
    const QString line = DccSendOfferLineExtended("bob", "a_b.txt", "3232235521", 2300, 1024, "a b.txt");
    const QString ctcp = line.mid(line.indexOf(u'\x01') + 1).chopped(1);
    const CDccFileOffer offer = ParseDccSend(ctcp);
    EXPECT_EQ(offer.offeredName, QStringLiteral("a_b.txt"));
    EXPECT_EQ(offer.localName, QStringLiteral("a b.txt"));
    EXPECT_EQ(offer.host, QStringLiteral("192.168.0.1"));
    EXPECT_EQ(offer.port, 2300);
    EXPECT_EQ(offer.size, 1024u);
    EXPECT_EQ(offer.mode, 2);
}

TEST(DccMessages, AnnouncedFileNames)
{
    EXPECT_EQ(DccWireFileName(u"/home/me/my holiday photo.jpg"), QStringLiteral("my_holiday_photo.jpg"));
    EXPECT_EQ(DccWireFileName(u"C:\\data\\a b c"), QStringLiteral("a_b_c"));
    EXPECT_EQ(DccWireFileName(u"plain"), QStringLiteral("plain"));
}

TEST(DccMessages, OwnAddressAndItsNumber)
{
    CDccCtcpSettings settings;
    EXPECT_EQ(DccOwnAddressText(settings, QString()), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(DccOwnAddressText(settings, "10.0.0.2"), QStringLiteral("10.0.0.2"));
    settings.myAddress = "192.168.0.1";
    EXPECT_EQ(DccOwnAddressText(settings, "10.0.0.2"), QStringLiteral("192.168.0.1"));

    EXPECT_EQ(DccAddressNumber("127.0.0.1"), QStringLiteral("2130706433"));
    EXPECT_EQ(DccAddressNumber("192.168.0.1"), QStringLiteral("3232235521"));
    EXPECT_EQ(DccAddressNumber("localhost"), QStringLiteral("2130706433"));
    EXPECT_EQ(DccAddressNumber("no-such-host.invalid"), QStringLiteral("no-such-host.invalid"));
}

TEST(DccMessages, ReceivedNamesStayInsideTheFolder)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"report.pdf", u"report.pdf"},
        {u"../../x", u"x"},
        {u"/etc/passwd", u"passwd"},
        {u"..\\..\\boot.ini", u"boot.ini"},
        {u".hidden", u"_hidden"},
        {u"a\x01"
         u"b",
         u"ab"},
        {u"tab\there\x7f", u"tabhere"},
        {u"..", u""},
        {u".", u""},
        {u"", u""},
        {u"dir/", u""},
        {u"x/\x02.", u""},
        {u"a b.txt", u"a b.txt"},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(DccSafeFileName(name), QString::fromUtf16(safe)) << QString::fromUtf16(name).toStdString();
}

TEST(DccMessages, ListenPortIsTheFirstFreeOneOfTheRange)
{
    CSocket first;
    CDccCtcpSettings settings;
    // A range of one port that is taken gives none; a later port of a wider range is used.
    const std::uint16_t port = FindFreePort();
    settings.portBegin = port;
    settings.portEnd = port;
    ASSERT_EQ(ListenOnDccPort(first, settings), port);
    CSocket second;
    EXPECT_EQ(ListenOnDccPort(second, settings), 0);
    EXPECT_EQ(second.Handle(), CSocket::kNoSocket);
    settings.portEnd = port + 20;
    const std::uint16_t next = ListenOnDccPort(second, settings);
    EXPECT_GT(next, port);
    EXPECT_LE(next, port + 20);
}
