#include "app/drag_drop/drag_payloads.h"
#include "app/drag_drop/drop_auto_scroll.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

QByteArray Utf16(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

TEST(TreeItemPayload, IsTheItemInFourLittleEndianBytes)
{
    EXPECT_EQ(EncodeTreeItemPayload(0x12345678u), QByteArray("\x78\x56\x34\x12", 4));
    EXPECT_EQ(DecodeTreeItemPayload(QByteArray("\x78\x56\x34\x12", 4)), 0x12345678u);
    EXPECT_EQ(DecodeTreeItemPayload(EncodeTreeItemPayload(0xFFFFFFFEu)), 0xFFFFFFFEu);
}

TEST(TreeItemPayload, RefusesAnyOtherSizeAndTheNullItem)
{
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x01", 1), QByteArray("\x01\x00\x00", 3),
                                    QByteArray("\x01\x00\x00\x00\x00", 5), QByteArray(4, '\0')})
        EXPECT_FALSE(DecodeTreeItemPayload(bytes).has_value()) << bytes.toHex().toStdString();
}

TEST(ListItemPayload, IsTheItemThenUtf16NicksEachEndedByLineFeedThenZero)
{
    const QByteArray bytes = EncodeListItemPayload(7, {QStringLiteral("alice"), QStringLiteral("ボブ")});
    EXPECT_EQ(bytes, QByteArray("\x07\x00\x00\x00", 4) + Utf16(QStringLiteral("alice\nボブ\n")) + QByteArray(2, '\0'));
    const std::optional<CListItemPayload> payload = DecodeListItemPayload(bytes);
    ASSERT_TRUE(payload.has_value());
    EXPECT_EQ(payload->item, 7u);
    EXPECT_EQ(payload->nicks, QStringList({QStringLiteral("alice"), QStringLiteral("ボブ")}));
}

TEST(ListItemPayload, NoNicksAndEmptyPiecesGiveAnEmptyList)
{
    const std::optional<CListItemPayload> none = DecodeListItemPayload(EncodeListItemPayload(3, {}));
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->nicks.isEmpty());
    const QByteArray gaps =
        QByteArray("\x03\x00\x00\x00", 4) + Utf16(QStringLiteral("\n\na\n\nb")) + QByteArray(2, '\0');
    const std::optional<CListItemPayload> payload = DecodeListItemPayload(gaps);
    ASSERT_TRUE(payload.has_value());
    EXPECT_EQ(payload->nicks, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(ListItemPayload, RefusesMalformedBytes)
{
    const QByteArray item("\x03\x00\x00\x00", 4);
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"short of the item", QByteArray("\x03\x00\x00", 3)},
        {"no text at all", item},
        {"odd length", item + Utf16(QStringLiteral("a\n")) + QByteArray(3, '\0')},
        {"no terminator", item + Utf16(QStringLiteral("a\nb\n"))},
        {"half a terminator", item + Utf16(QStringLiteral("a\n")) + QByteArray(1, '\0')},
        {"null item", QByteArray(4, '\0') + Utf16(QStringLiteral("a\n")) + QByteArray(2, '\0')},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DecodeListItemPayload(c.bytes).has_value()) << c.what;
}

TEST(ListItemPayload, KeepsNicksThatHoldControlCharactersForTheCheck)
{
    // The codec carries the text as it came; IsInvitableNick refuses such nicks before any command.
    const QByteArray bytes =
        QByteArray("\x03\x00\x00\x00", 4) + Utf16(QStringLiteral("a b\nc\rQUIT\n")) + QByteArray(2, '\0');
    const std::optional<CListItemPayload> payload = DecodeListItemPayload(bytes);
    ASSERT_TRUE(payload.has_value());
    EXPECT_EQ(payload->nicks, QStringList({QStringLiteral("a b"), QStringLiteral("c\rQUIT")}));
}

TEST(InvitableNick, RefusesLineBreaksNulBlanksAndEmpty)
{
    EXPECT_TRUE(IsInvitableNick(QStringLiteral("alice")));
    EXPECT_TRUE(IsInvitableNick(QStringLiteral("[ボブ]^_")));
    for (const QString& nick : {QString(), QStringLiteral("a b"), QStringLiteral("a\tb"), QStringLiteral("x\rQUIT"),
                                QStringLiteral("x\nQUIT"), QString::fromUtf16(u"a\0b", 3), QStringLiteral(" ")})
        EXPECT_FALSE(IsInvitableNick(nick)) << nick.toStdString();
}

TEST(AutoScrollLines, AreWithinSixteenPixelsInsideEachEdge)
{
    const QSize area(200, 100);
    const struct
    {
        QPoint point;
        CAutoScrollLines lines;
    } cases[] = {
        {{100, 50}, {0, 0}}, {{100, 10}, {0, -1}}, {{100, 15}, {0, -1}}, {{100, 16}, {0, 0}}, {{100, 20}, {0, 0}},
        {{100, 84}, {0, 1}}, {{100, 83}, {0, 0}},  {{5, 50}, {-1, 0}},   {{195, 50}, {1, 0}}, {{5, 5}, {-1, -1}},
        {{195, 95}, {1, 1}}, {{-1, 5}, {0, 0}},    {{100, 100}, {0, 0}}, {{100, -3}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoScrollLines(area, c.point), c.lines) << c.point.x() << "," << c.point.y();
}

} // namespace
