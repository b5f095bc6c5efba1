#include "fake_text_measurer.h"
#include "view/log_view/log_layout.h"
#include "view/log_view/text_fit.h"
#include "view/url_marking.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int W = CFakeTextMeasurer::kUnitWidth;
constexpr int H = CFakeTextMeasurer::kHeight;

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

CLayoutOptions Options(int areaWidth)
{
    CLayoutOptions options;
    options.areaWidth = areaWidth;
    return options;
}

// The rows as (first character, character count) pairs.
std::vector<std::pair<int, int>> Spans(const CLineLayout& rows)
{
    std::vector<std::pair<int, int>> spans;
    for (const CLineRow& row : rows)
        spans.emplace_back(row.firstChar, row.charCount);
    return spans;
}

QString RowText(const CLineRow& row)
{
    QString text;
    for (const CLineRun& run : row.runs)
        text += run.text;
    return text;
}

} // namespace

TEST(LogLayout, WrapsByCharactersWithTheWrapIndentOnContinuationRows)
{
    CFakeTextMeasurer measurer;
    CLayoutOptions options = Options(10 * W);
    options.wrapIndent = 2 * W;
    // A word longer than the area breaks where it fits: 10 units, then 8 per continuation row.
    const CLineLayout rows = LayOutLine(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), options, measurer);
    EXPECT_EQ(Spans(rows), (std::vector<std::pair<int, int>>{{0, 10}, {10, 8}, {18, 8}}));
    EXPECT_EQ(rows[0].width, 10 * W);
    EXPECT_EQ(RowText(rows[1]), QStringLiteral("klmnopqr"));
    EXPECT_EQ(RowIndent(rows[0], 0, options), 0);
    EXPECT_EQ(RowIndent(rows[1], 1, options), 2 * W);
}

TEST(LogLayout, AnAreaNarrowerThanOneCharacterHoldsOnePerRow)
{
    CFakeTextMeasurer measurer;
    for (const int width : {0, 3, W - 1}) {
        SCOPED_TRACE(width);
        const CLineLayout rows = LayOutLine(QStringLiteral("abc"), Options(width), measurer);
        EXPECT_EQ(Spans(rows), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}}));
    }
}

TEST(LogLayout, WithoutWrappingALineIsOneRow)
{
    CFakeTextMeasurer measurer;
    CLayoutOptions options = Options(3 * W);
    options.wrap = false;
    const CLineLayout rows = LayOutLine(QStringLiteral("abcdefgh"), options, measurer);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].width, 8 * W);
}

TEST(LogLayout, ClustersStayWholeAtAWrapPoint)
{
    CFakeTextMeasurer measurer;
    struct Case
    {
        const char16_t* text;
        int areaWidth;
        std::vector<std::pair<int, int>> rows;
    };
    const Case cases[] = {
        // "abc" then a surrogate pair (two units, 14 px) that does not fit after it.
        {u"abc\U0001F600", 4 * W, {{0, 3}, {3, 2}}},
        // Narrower than one character: the pair is still one row of two units.
        {u"a\U0001F600b", 1, {{0, 1}, {1, 2}, {3, 1}}},
        // A combining acute accent stays with its letter.
        {u"abce\u0301f", 4 * W, {{0, 3}, {3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        CLayoutOptions options = Options(c.areaWidth);
        options.wrapIndent = 0;
        EXPECT_EQ(Spans(LayOutLine(Text(c.text), options, measurer)), c.rows);
    }
}

TEST(LogLayout, ColumnModePadsTheTextBeforeThePadCodeWhenThereIsRoom)
{
    CFakeTextMeasurer measurer;
    CLayoutOptions options = Options(40 * W);
    options.columnMode = true;
    options.columnWidth = 10 * W;
    const CLineLayout rows = LayOutLine(Text(u"\x0Bnick\x0B\x10\r14message text"), options, measurer);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].runs.size(), 2u);
    EXPECT_EQ(rows[0].runs[0].width, 10 * W); // "nick" padded to the column
    EXPECT_EQ(rows[0].runs[1].marks & MarkColumnPad, MarkColumnPad);
    EXPECT_EQ(rows[0].runs[1].style, 14);
    EXPECT_EQ(rows[0].width, 10 * W + 12 * W);
}

TEST(LogLayout, ColumnModeWithoutRoomStartsContinuationRowsAtTheColumn)
{
    CFakeTextMeasurer measurer;
    CLayoutOptions options = Options(20 * W);
    options.columnMode = true;
    options.columnWidth = 5 * W;
    options.wrapIndent = 0;
    // "longnickname" (12 units) is wider than the column: no padding.
    const CLineLayout rows = LayOutLine(Text(u"longnickname\x10" u"abcdefghijklmnopqrstuvwxyz"), options, measurer);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].runs[0].width, 12 * W);
    EXPECT_EQ(Spans(rows)[0], std::make_pair(0, 20));
    // Continuation rows carry the pad mark, start at the column and have the area less the column.
    EXPECT_TRUE(rows[1].marks & MarkColumnPad);
    EXPECT_EQ(RowIndent(rows[1], 1, options), 5 * W);
    EXPECT_EQ(rows[1].charCount, 15);
}

TEST(LogLayout, APadCodeBeforeAnyRunPadsNothing)
{
    CFakeTextMeasurer measurer;
    CLayoutOptions options = Options(40 * W);
    options.columnMode = true;
    options.columnWidth = 10 * W;
    const CLineLayout rows = LayOutLine(Text(u"\x10" u"abc"), options, measurer);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].runs.size(), 1u);
    EXPECT_EQ(rows[0].runs[0].width, 3 * W);
    EXPECT_TRUE(rows[0].marks & MarkColumnPad);
    EXPECT_EQ(RowIndent(rows[0], 0, options), 10 * W);
}

TEST(LogLayout, APadCodeOutsideColumnModeChangesNothing)
{
    CFakeTextMeasurer measurer;
    CLayoutOptions options = Options(40 * W);
    const CLineLayout rows = LayOutLine(Text(u"ab\x10" u"cd"), options, measurer);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].width, 4 * W);
    EXPECT_EQ(rows[0].runs[1].marks, 0);
}

TEST(LogLayout, EmptyLinesAndLinesOfCodesOnlyAreOneEmptyRowOfTheFontsHeight)
{
    CFakeTextMeasurer measurer;
    for (const char16_t* text : {u"", u"\x02\x03" u"4,5\r17\x0F\x12"}) {
        const CLineLayout rows = LayOutLine(Text(text), Options(100), measurer);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(rows[0].runs.empty());
        EXPECT_EQ(rows[0].charCount, 0);
        EXPECT_EQ(rows[0].height, H);
    }
}

TEST(LogLayout, RunsCarryTheRunningStateAndTheRowTakesTheTallestRun)
{
    CFakeTextMeasurer measurer;
    measurer.styleHeights[17] = 20;
    const CLineLayout rows =
        LayOutLine(Text(u"a\x02" u"b\x03" u"4,1c\r17d\r-1e"), Options(100 * W), measurer);
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<CLineRun>& runs = rows[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1].marks, MarkBold);
    EXPECT_EQ(runs[2].foreground, kStandardPalette[4]);
    EXPECT_EQ(runs[2].background, kStandardPalette[1]);
    EXPECT_EQ(runs[3].style, 17);
    EXPECT_EQ(runs[4].style, 0);
    EXPECT_EQ(runs[4].firstChar, 4); // codes are not counted
    EXPECT_EQ(runs[0].height, H + 1);
    EXPECT_EQ(rows[0].height, 21);
}

TEST(LogLayout, MarksUrlsOnlyWhenAskedAndLeavesTheLineAsItIs)
{
    CFakeTextMeasurer measurer;
    const QString line = QStringLiteral("see http://example.com/x now");
    const CUrlSchemes schemes(DefaultViewUrlSchemes());
    CLayoutOptions options = Options(100 * W);
    options.urlSchemes = &schemes;
    const CLineLayout rows = LayOutLine(line, options, measurer);
    ASSERT_EQ(rows[0].runs.size(), 3u);
    EXPECT_EQ(rows[0].runs[1].text, QStringLiteral("http://example.com/x"));
    EXPECT_EQ(rows[0].runs[1].marks, MarkLink);
    EXPECT_EQ(rows[0].runs[2].firstChar, 24);
    EXPECT_EQ(line, QStringLiteral("see http://example.com/x now"));

    options.urlSchemes = nullptr;
    EXPECT_EQ(LayOutLine(line, options, measurer)[0].runs.size(), 1u);
}

TEST(TextFit, PositionsFallBeforeOrAfterTheNearestCluster)
{
    CFakeTextMeasurer measurer;
    const CRunFont font;
    EXPECT_EQ(PositionAtX(measurer, font, u"abc", 0), 0);
    EXPECT_EQ(PositionAtX(measurer, font, u"abc", 3), 0);  // left half of "a"
    EXPECT_EQ(PositionAtX(measurer, font, u"abc", 4), 1);  // right half of "a"
    EXPECT_EQ(PositionAtX(measurer, font, u"abc", 100), 3);
    EXPECT_EQ(PositionAtX(measurer, font, u"\U0001F600b", 8), 2); // never inside a pair
}
