#include "routing/routing_schemes.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

bool ContainsAny(const QStringList& schemes, const QString& text)
{
    for (const QString& scheme : schemes)
        if (!scheme.isEmpty() && text.contains(scheme))
            return true;
    return false;
}

TEST(SchemeFinder, FindsWhatContainsFinds)
{
    const QStringList defaults = {QStringLiteral("http://"), QStringLiteral("https://"), QStringLiteral("ttp://"),
                                  QStringLiteral("ftp://"),  QStringLiteral("mms://"),   QStringLiteral("mailto:")};
    struct Case
    {
        QStringList schemes;
        const char16_t* text;
        bool found;
    };
    const Case cases[] = {
        {defaults, u"see http://example.net", true},
        {defaults, u"http://at.the.start", true},
        {defaults, u"at the end mailto:", true},
        {defaults, u"no link: just a colon", false},
        {defaults, u"12:30 and 13:45, then ttp://x", true},
        {defaults, u"//x p://x tp:// http:/ x", false},
        {defaults, u"://", false},
        {defaults, u"HTTP://upper.case", false},
        {defaults, u"", false},
        {defaults, u"\u65E5\u672C http://\u65E5\u672C", true},
        // A scheme whose first character is the anchor, one of letters only, one beyond ASCII.
        {{QStringLiteral(":x")}, u"a:x", true},
        {{QStringLiteral(":x")}, u"a:y:", false},
        {{QStringLiteral("www")}, u"go to www.example", true},
        {{QStringLiteral("www")}, u"ww w", false},
        {{QStringLiteral("\u30EA\u30F3\u30AF")}, u"\u3053\u306E\u30EA\u30F3\u30AF", true},
        {{QStringLiteral("c++:")}, u"c+:c++:", true},
        // Schemes that share an anchor and one that cannot start before the text.
        {{QStringLiteral("ab:"), QStringLiteral("b:c")}, u"b:c", true},
        {{QStringLiteral("ab:"), QStringLiteral("b:c")}, u"b:d ab", false},
        {{QStringLiteral("long-scheme:")}, u"e:", false},
        {{QString(), QStringLiteral("x:")}, u"anything", false},
        {{}, u"http://x", false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        ASSERT_EQ(ContainsAny(c.schemes, text), c.found);
        EXPECT_EQ(CSchemeFinder(c.schemes).FoundIn(text), c.found);
    }
}

TEST(SchemeFinder, KeepsItsSchemes)
{
    const QStringList schemes = {QStringLiteral("http://"), QString()};
    EXPECT_EQ(CSchemeFinder(schemes).Schemes(), schemes);
    EXPECT_TRUE(CSchemeFinder().Schemes().isEmpty());
}

} // namespace
