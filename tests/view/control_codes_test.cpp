#include "view/color_ref.h"
#include "view/control_codes.h"
#include "view/url_marking.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

struct SeenRun
{
    QString text;
    int marks;
    int style;
    ColorRef foreground;
    ColorRef background;
};

std::vector<SeenRun> ReadRuns(const QString& line, bool columnMode = false)
{
    std::vector<SeenRun> runs;
    CControlCodeReader reader(line, columnMode);
    CodedSegment segment;
    while (reader.Next(segment)) {
        if (!segment.text.isEmpty()) {
            const TextState& state = reader.State();
            runs.push_back({segment.text.toString(), state.marks, state.style, state.foreground, state.background});
        }
    }
    return runs;
}

} // namespace

TEST(StripControlCodes, RemovesCodesAndTheirParameters)
{
    struct Case
    {
        const char16_t* line;
        const char16_t* stripped;
    } cases[] = {
        {u"\x03"
         u"12,4abc\r05def\x02",
         u"abcdef"},
        {u"\x02"
         u"b\x02 \x1Fu\x1F \x16r\x0F \x0Bn\x0B \x0Cl\x0C \x12\x10p",
         u"b u r n l p"},
        {u"\x03,3x", u",3x"},
        {u"\x03"
         u"4,x",
         u",x"},
        {u"\x03"
         u"123",
         u"3"},
        {u"\x03"
         u"1,234",
         u"4"},
        {u"\x03\x03"
         u"5a",
         u"a"},
        {u"\r-1text", u"text"},
        {u"\r\x02xy", u"y"},
        {u"abc\r5", u"abc"},
        {u"abc\r", u"abc"},
        {u"abc\x03", u"abc"},
        {u"", u""},
        {u"日本語\x02テキスト", u"日本語テキスト"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripControlCodes(Text(c.line)), Text(c.stripped)) << QString(Text(c.line)).toStdString();
}

TEST(StripControlCodes, PlainLineIsSharedNotCopied)
{
    const QString line = QStringLiteral("no codes here");
    const QString stripped = StripControlCodes(line);
    EXPECT_EQ(stripped, line);
    EXPECT_EQ(stripped.constData(), line.constData());
    EXPECT_EQ(StripControlCodes(QStringView(u"a\x02"
                                            u"b")),
              QStringLiteral("ab"));
}

TEST(ParseColorCode, DigitsCommaAndBackground)
{
    const ColorRef before = 0x123456;
    struct Case
    {
        const char16_t* after;
        qsizetype consumed;
        ColorRef foreground;
        ColorRef background;
    } cases[] = {
        {u"4", 1, 0x0000FF, before},
        {u"04", 2, 0x0000FF, before},
        {u"4x", 1, 0x0000FF, before},
        {u"12,0", 4, 0xFF0000, 0xFFFFFF},
        {u"1,5", 3, 0x000000, 0x000080},
        {u"99", 2, 0x008000, before},      // 99 modulo 16 = 3
        {u"123", 2, 0xFF0000, before},     // only two digits
        {u"3,123", 4, 0x008000, 0xFF0000}, // only two background digits
        {u"4,", 1, 0x0000FF, before},      // the comma stays text
        {u"4,x", 1, 0x0000FF, before},
        {u",3", 0, kDefaultColor, kDefaultColor},
        {u"", 0, kDefaultColor, kDefaultColor},
        {u"x", 0, kDefaultColor, kDefaultColor},
        {u"\x02"
         u"5",
         0, kDefaultColor, kDefaultColor},
    };
    for (const Case& c : cases) {
        TextState state;
        state.foreground = 0x654321;
        state.background = before;
        EXPECT_EQ(ParseColorCode(c.after, state), c.consumed) << QString(Text(c.after)).toStdString();
        EXPECT_EQ(state.foreground, c.foreground) << QString(Text(c.after)).toStdString();
        EXPECT_EQ(state.background, c.background) << QString(Text(c.after)).toStdString();
        EXPECT_EQ(ControlCodeParameterLength(ControlCode::Color, c.after), c.consumed);
    }
}

TEST(ControlCodeReader, MarksPlainAndReset)
{
    const std::vector<SeenRun> runs = ReadRuns(Text(u"\x02"
                                                    u"b\x02n\x0C\x02l\x0Fm\x12r\x0B\x1F\x16z"));
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].marks, MarkBold);
    EXPECT_EQ(runs[1].marks, 0);
    EXPECT_EQ(runs[2].marks, MarkLink | MarkBold);
    EXPECT_EQ(runs[3].marks, MarkLink); // plain keeps the link
    EXPECT_EQ(runs[4].marks, 0);        // reset clears it
    EXPECT_EQ(runs[5].marks, MarkNickSpan | MarkUnderline | MarkReverse);
}

TEST(ControlCodeReader, ColoursAndTheirReset)
{
    const std::vector<SeenRun> runs = ReadRuns(Text(u"\x03"
                                                    u"4,8a\x03"
                                                    u"12b\x03,3c\x03"
                                                    u"5d\x0F"
                                                    u"e"));
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].foreground, 0x0000FFu);
    EXPECT_EQ(runs[0].background, 0x00FFFFu);
    EXPECT_EQ(runs[1].foreground, 0xFF0000u);
    EXPECT_EQ(runs[1].background, 0x00FFFFu);
    EXPECT_EQ(runs[2].text, QStringLiteral(",3c"));
    EXPECT_EQ(runs[2].foreground, kDefaultColor);
    EXPECT_EQ(runs[2].background, kDefaultColor);
    EXPECT_EQ(runs[3].foreground, 0x000080u);
    EXPECT_EQ(runs[4].foreground, kDefaultColor);
}

TEST(ControlCodeReader, StyleStack)
{
    struct Case
    {
        const char16_t* line;
        std::vector<int> styles; // style of each visible stretch in turn
    } cases[] = {
        {u"a\r17b\r-1c", {0, 17, 0}},
        {u"\r05a\r17b\r-1c", {5, 17, 5}},
        {u"\r-1a", {0}}, // an empty stack gives style 0
        {u"\r05\r06\r-1\r-1\r-1a", {0}},
        {u"\r05a\r99b\r-1c", {5, 5, 0}}, // out of range: ignored, nothing pushed
        {u"\r05a\r-2b\r31c\r30d\r-1e", {5, 5, 5, 30, 5}},
        {u"\r14a\rxyb", {14, 0}}, // no digits: style 0
        {u"\r1", {}},             // a switch cut short at the end of the line
    };
    for (const Case& c : cases) {
        std::vector<int> styles;
        for (const SeenRun& run : ReadRuns(Text(c.line)))
            styles.push_back(run.style);
        EXPECT_EQ(styles, c.styles) << QString(Text(c.line)).toStdString();
    }
}

TEST(ControlCodeReader, ColumnPadOnlyInColumnMode)
{
    const QString line = Text(u"nick\x10text");
    EXPECT_EQ(ReadRuns(line, false)[1].marks, 0);
    EXPECT_EQ(ReadRuns(line, true)[1].marks, MarkColumnPad);
}

TEST(ControlCodeReader, SegmentsCarryVisibleOffsetsAndEndingCodes)
{
    const QString line = Text(u"ab\x03"
                              u"4cd\r05e\x02");
    CControlCodeReader reader(line);
    CodedSegment segment;
    std::vector<std::pair<qsizetype, char16_t>> seen;
    QString visible;
    while (reader.Next(segment)) {
        seen.emplace_back(segment.visibleOffset, segment.code);
        visible += segment.text;
    }
    const std::vector<std::pair<qsizetype, char16_t>> expected = {
        {0, ControlCode::Color}, {2, ControlCode::StyleSwitch}, {4, ControlCode::Bold}, {5, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(visible, StripControlCodes(line));
    EXPECT_FALSE(reader.Next(segment));
}

TEST(ControlCodeReader, ApplyCodeShowsTheStateAfterTheCode)
{
    const QString line = Text(u"a\x02"
                              u"b");
    CControlCodeReader reader(line);
    CodedSegment segment;
    ASSERT_TRUE(reader.Next(segment));
    EXPECT_EQ(reader.State().marks, 0);
    reader.ApplyCode();
    EXPECT_EQ(reader.State().marks, MarkBold);
    reader.ApplyCode(); // applies only once
    EXPECT_EQ(reader.State().marks, MarkBold);
    ASSERT_TRUE(reader.Next(segment));
    EXPECT_EQ(segment.text, u"b");
    EXPECT_EQ(reader.State().marks, MarkBold);
}

TEST(MarkUrls, BracketsUrls)
{
    const QStringList schemes = DefaultViewUrlSchemes();
    struct Case
    {
        const char16_t* line;
        const char16_t* marked;
        int count;
    } cases[] = {
        {u"see http://example.com/a<b", u"see \x0Chttp://example.com/a\x0C<b", 1},
        {u"ttp://x.jp/?q=1 next", u"\x0Cttp://x.jp/?q=1\x0C next", 1},
        {u"no scheme here", u"no scheme here", 0},
        {u"http://a https://b", u"\x0Chttp://a\x0C \x0Chttps://b\x0C", 2},
        {u"http://a\x02"
         u"b c",
         u"\x0Chttp://a\x02"
         u"b\x0C c",
         1},
        {u"(http://a.b/\"q\")", u"(\x0Chttp://a.b/\x0C\"q\")", 1},
        {u"mailto:me@example.org.", u"\x0Cmailto:me@example.org.\x0C", 1},
        {u"HTTP://upper", u"HTTP://upper", 0},
        {u"http://日本", u"\x0Chttp://\x0C日本", 1},
        {u"http://", u"\x0Chttp://\x0C", 1},
    };
    for (const Case& c : cases) {
        QString line = Text(c.line);
        EXPECT_EQ(MarkUrls(line, schemes), c.count) << QString(Text(c.line)).toStdString();
        EXPECT_EQ(line, Text(c.marked)) << QString(Text(c.line)).toStdString();
    }
}

TEST(MarkUrls, SchemesAreLiteralAndEmptyOnesAreSkipped)
{
    QString line = QStringLiteral("axb a.b");
    EXPECT_EQ(MarkUrls(line, {QString(), QStringLiteral("a.b")}), 1);
    EXPECT_EQ(line, Text(u"axb \x0C"
                         u"a.b\x0C"));

    line = QStringLiteral("x");
    EXPECT_EQ(MarkUrls(line, {QString()}), 0);
    EXPECT_EQ(line, QStringLiteral("x"));

    // A scheme holding characters that cannot continue a URL is still marked whole.
    line = QStringLiteral("a<<b c");
    EXPECT_EQ(MarkUrls(line, {QStringLiteral("<<")}), 1);
    EXPECT_EQ(line, Text(u"a\x0C<<b\x0C c"));
}

TEST(ColorRef, ConvertsToAndFromQColor)
{
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0xE68000), QColor(0x00, 0x80, 0xE6));
    EXPECT_FALSE(ToQColor(kDefaultColor).isValid());
    EXPECT_EQ(ToColorRef(QColor(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_EQ(ToColorRef(QColor()), kDefaultColor);
    for (ColorRef color : kStandardPalette)
        EXPECT_EQ(ToColorRef(ToQColor(color)), color);
}

TEST(StyleSwitch, WrittenAsTwoDigitsAndReadBack)
{
    EXPECT_EQ(StyleSwitchText(5), QStringLiteral("\r05"));
    EXPECT_EQ(StyleSwitchText(17), QStringLiteral("\r17"));
    EXPECT_EQ(StyleSwitchText(-1), QStringLiteral("\r-1"));
    for (int style : {-1, 0, 9, 30}) {
        const StyleSwitchValue read = ReadStyleSwitch(QStringView(StyleSwitchText(style)).sliced(1));
        EXPECT_EQ(read.length, 2);
        EXPECT_EQ(read.value, style);
    }
}
