#include "app/util/ddx_error.h"
#include "app/util/popup_placement.h"
#include "core/util/key_names.h"
#include "core/util/string_predicates.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <vector>

TEST(HotKeyText, Names)
{
    struct Case
    {
        int hotKey;
        bool compact;
        const char* text;
    };
    const Case cases[] = {
        {0x374, false, "Ctrl + Shift + F5"},
        {0x374, true, "Ctrl+Shift+F5"},
        {0, false, ""},
        {0x643, false, "Ctrl + Alt + C"},
        {0x443, true, "Alt+C"},
        {0x072, false, "F3"},
        {0x10D, false, "Shift + Enter"},
        {0x926, false, "Shift + Up"},
        {0x126, false, "Shift + Num 8"},
        {0xA28, true, "Ctrl+Down"},
        {0x031, false, "1"},
        {0x0BA, false, ";"},
        {0x087, false, "F24"},
        {0x200, false, "Ctrl + "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HotKeyToText(c.hotKey, c.compact), QString::fromUtf8(c.text)) << std::hex << c.hotKey;
    EXPECT_EQ(GetKeyDisplayName(0x2E, true), QStringLiteral("Delete"));
    EXPECT_EQ(GetKeyDisplayName(0x0D, true), QStringLiteral("Num Enter"));
    EXPECT_EQ(GetKeyDisplayName(0xFF, false), QString());
}

TEST(StringHelpers, FindCharPair)
{
    EXPECT_EQ(FindCharPair(u"a\r\nb", u'\r', u'\n'), 1);
    EXPECT_EQ(FindCharPair(u"ab\r", u'\r', u'\n'), -1);
    EXPECT_EQ(FindCharPair(u"", u'a', u'b'), -1);
    EXPECT_EQ(FindCharPair(u"xaab", u'a', u'b'), 2);
    // A pair of units inside one surrogate pair is not a match.
    const QString text = QString::fromUtf16(u"\U0001F600!");
    EXPECT_EQ(FindCharPair(text, text[1], u'!'), -1);
    EXPECT_EQ(FindCharPair(text + QStringLiteral("?!"), u'?', u'!'), 3);

    EXPECT_TRUE(IsSameString(u"Abc", u"Abc"));
    EXPECT_TRUE(IsDifferentString(u"Abc", u"abc"));

    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("(a)(x)?(b)")).match(QStringLiteral("ab"));
    EXPECT_EQ(GetSubMatch(match, 0), QStringLiteral("ab"));
    EXPECT_EQ(GetSubMatch(match, 3), QStringLiteral("b"));
    EXPECT_TRUE(GetSubMatch(match, 2).isEmpty());
    EXPECT_FALSE(GetSubMatch(match, 2).isNull());
    EXPECT_TRUE(GetSubMatch(match, 9).isEmpty());
}

TEST(PopupPlacement, ClampsOnlyPointsOffEveryMonitor)
{
    const std::vector<CMonitorArea> monitors = {
        {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
        {QRect(1920, 0, 1280, 1024), QRect(1960, 0, 1240, 1024)},
    };
    EXPECT_EQ(ClampToMonitorX(QPoint(100, 500), monitors), 100);
    EXPECT_EQ(ClampToMonitorX(QPoint(1930, 10), monitors), 1930); // on the second monitor, outside its work area
    EXPECT_EQ(ClampToMonitorX(QPoint(-300, 500), monitors), 0);
    EXPECT_EQ(ClampToMonitorX(QPoint(5000, 100), monitors), 3199);
    EXPECT_EQ(ClampToMonitorX(QPoint(2500, 2000), monitors), 2500); // below the second: x lies in its work area
    EXPECT_EQ(ClampToMonitorX(QPoint(-7, 3), std::vector<CMonitorArea>()), -7);
}

TEST(FieldErrors, TextsAndFormatting)
{
    const char16_t* texts[] = {
        u"無効なデータ,必要な情報が入力されていません",
        u"無効なデータ,使用できない文字が含まれています",
        u"無効なデータ,変換できない無効な文字列です",
        u"無効なデータ,%d から %d までの整数値を入力してください",
        u"使用された名前,同名扱いとなるアイテム 「%s」 が既に存在します",
        u"重複した設定,同じ設定が既に存在します",
        u"無効なマスク,マスクの形式は *!*@* のようにしなければなりません",
        u"重複したマスク,効果が重複するマスク 「%s」 が既に存在します",
    };
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_EQ(LoadResourceString(61480 + i), QString::fromUtf16(texts[i])) << 61480 + i;

    const CDdxErrorText range = MakeDdxErrorText(kDdxOutOfRange, 1, 65535);
    EXPECT_EQ(range.title, QStringLiteral("無効なデータ"));
    EXPECT_EQ(range.message, QStringLiteral("1 から 65535 までの整数値を入力してください"));
    // An argument with a comma stays whole; a "%" in it stays literal.
    const CDdxErrorText name = MakeDdxErrorText(kDdxNameInUse, QStringLiteral("a,b%d"));
    EXPECT_EQ(name.title, QStringLiteral("使用された名前"));
    EXPECT_EQ(name.message, QStringLiteral("同名扱いとなるアイテム 「a,b%d」 が既に存在します"));
}
