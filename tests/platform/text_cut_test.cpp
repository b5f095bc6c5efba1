#include "platform/text_cut.h"

#include <gtest/gtest.h>

TEST(TextCut, CutsAtCharacterBoundaries)
{
    struct Case
    {
        const char16_t* text;
        qsizetype maxUnits;
        qsizetype kept;
    } cases[] = {
        {u"abc", 5, 3},
        {u"abc", 3, 3},
        {u"abc", 2, 2},
        {u"abc", 0, 0},
        {u"abc", -1, 0},
        {u"", 4, 0},
        {u"a\U0001F600b", 1, 1},
        {u"a\U0001F600b", 2, 1}, // not between the halves of the pair
        {u"a\U0001F600b", 3, 3},
        {u"\U0001F600", 1, 0},
        {u"\U0001F600\U0001F600", 3, 2},
        {u"a\xD83D"
         u"bc",
         2, 2}, // a lone high surrogate stays as it was
        {u"\xDE00"
         u"bc",
         1, 1}, // and so does a lone low one
    };
    for (const Case& c : cases) {
        const QString text = QStringView(c.text).toString();
        EXPECT_EQ(CutLength(text, c.maxUnits), c.kept) << text.toStdString() << " to " << c.maxUnits;
        EXPECT_EQ(CutText(text, c.maxUnits), text.left(c.kept)) << text.toStdString() << " to " << c.maxUnits;
    }
    const QString fits = QStringLiteral("fits");
    EXPECT_EQ(CutText(fits, 10).constData(), fits.constData());
}

TEST(TextCut, FirstLineEndsAtCrLfOrNul)
{
    const struct
    {
        QString text;
        QString line;
    } cases[] = {
        {"JOIN #a", "JOIN #a"}, {"JOIN #a\r\nQUIT", "JOIN #a"}, {"a\nb", "a"},
        {QString::fromUtf8("a\0b", 3), "a"}, {"\r", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstLineOf(c.text).toString(), c.line) << c.text.toStdString();
}
