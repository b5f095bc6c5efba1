#include "fake_text_measurer.h"
#include "view/log_view/log_view_model.h"

#include <gtest/gtest.h>

namespace {

constexpr int W = CFakeTextMeasurer::kUnitWidth;
constexpr int H = CFakeTextMeasurer::kHeight;
constexpr int kRowHeight = H + 1;

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// A model with no indents, no spacing and no wrap indent: a text area of `columns` units and `rows`
// rows of one-run lines.
struct ModelBed
{
    explicit ModelBed(int columns = 20, int rows = 5)
    {
        model.SetIndents(0, 0, 0, 0);
        model.SetSpacing(0, 0, 100);
        model.SetClientSize(QSize(columns * W, rows * kRowHeight));
    }

    void AddNumbered(int count)
    {
        for (int i = 0; i < count; ++i)
            model.AddLine(QStringLiteral("line %1").arg(added++));
    }

    CFakeTextMeasurer measurer;
    CLogViewModel model{measurer};
    int added = 0;
};

} // namespace

TEST(LogViewStore, TheLimitDropsTheOldestLinesAndIsAtLeastOne)
{
    for (const int limit : {1, 0, -5}) {
        SCOPED_TRACE(limit);
        ModelBed bed;
        bed.model.SetMaxLines(limit);
        bed.model.AddLine(QStringLiteral("old"));
        EXPECT_EQ(bed.model.AddLine(QStringLiteral("new")), 0);
        ASSERT_EQ(bed.model.LineCount(), 1);
        EXPECT_EQ(bed.model.Line(0), QStringLiteral("new"));
    }
    ModelBed bed;
    bed.model.SetMaxLines(3);
    bed.AddNumbered(5);
    EXPECT_EQ(bed.model.Lines(), (QStringList{u"line 2"_qs, u"line 3"_qs, u"line 4"_qs}));
    bed.model.SetMaxLines(2);
    EXPECT_EQ(bed.model.Lines(), (QStringList{u"line 3"_qs, u"line 4"_qs}));
}

TEST(LogViewStore, AttachLogKeepsTheLastLinesAndShowsTheEnd)
{
    ModelBed bed;
    bed.model.SetMaxLines(10);
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("l%1").arg(i);
    bed.model.SetSelection(0, 0, 1, 0);
    bed.model.AttachLog(lines);
    EXPECT_EQ(bed.model.LineCount(), 10);
    EXPECT_EQ(bed.model.Line(0), QStringLiteral("l20"));
    EXPECT_FALSE(bed.model.HasSelection());
    EXPECT_TRUE(bed.model.IsAtBottom());
    EXPECT_EQ(bed.model.BottomPosition(), (CRowPosition{9, 0}));
}

TEST(LogViewStore, AHiddenOrOffScreenLineIsStoredWithoutBeingMeasured)
{
    ModelBed bed;
    bed.AddNumbered(1000);
    EXPECT_EQ(bed.measurer.calls, 0);
    // A view that follows the end is at its newest line without anything being measured.
    EXPECT_TRUE(bed.model.IsAtBottom());
    EXPECT_EQ(bed.measurer.calls, 0);
    // Showing the end measures one screenful (and the page size walk over the same lines).
    EXPECT_FALSE(bed.model.VisibleRows().empty());
    EXPECT_TRUE(bed.model.IsAtBottom());
    EXPECT_GT(bed.measurer.calls, 0);
    EXPECT_LT(bed.measurer.calls, 200);
}

TEST(LogViewScroll, AViewAtTheBottomFollowsAndAViewScrolledUpStaysPut)
{
    ModelBed bed;
    bed.AddNumbered(20);
    EXPECT_TRUE(bed.model.IsAtBottom());
    EXPECT_EQ(bed.model.TopPosition(), (CRowPosition{15, 0}));
    bed.AddNumbered(3);
    EXPECT_EQ(bed.model.TopPosition(), (CRowPosition{18, 0}));

    bed.model.ScrollTo(4, 0);
    EXPECT_FALSE(bed.model.IsAtBottom());
    bed.AddNumbered(10);
    EXPECT_EQ(bed.model.TopPosition(), (CRowPosition{4, 0}));
    EXPECT_FALSE(bed.model.IsAtBottom());

    // Lines dropped at the limit move the view with its lines.
    bed.model.SetMaxLines(30);
    EXPECT_EQ(bed.model.LineCount(), 30);
    EXPECT_EQ(bed.model.TopPosition(), (CRowPosition{1, 0}));
    EXPECT_EQ(bed.model.Line(1), QStringLiteral("line 4"));
}

TEST(LogViewScroll, ScrollToNearTheEndFillsTheAreaUpward)
{
    ModelBed bed;
    bed.AddNumbered(20);
    EXPECT_EQ(bed.model.ScrollTo(18, 0), 15);
    EXPECT_TRUE(bed.model.IsAtBottom());
    EXPECT_EQ(bed.model.ScrollTo(-3, 0), 0);
    EXPECT_EQ(bed.model.ScrollTo(500, 0), 15);
}

TEST(LogViewScroll, ScrollByCountsRowsAcrossWrappedLines)
{
    ModelBed bed(10, 4);
    bed.model.AddLine(QStringLiteral("aaaaaaaaaabbbbbbbbbbcccccccccc")); // three rows
    bed.AddNumbered(10);
    bed.model.ScrollTo(0, 0);
    EXPECT_EQ(bed.model.ScrollBy(2), 2);
    EXPECT_EQ(bed.model.TopPosition(), (CRowPosition{0, 2}));
    EXPECT_EQ(bed.model.ScrollBy(1), 1);
    EXPECT_EQ(bed.model.TopPosition(), (CRowPosition{1, 0}));
    EXPECT_EQ(bed.model.ScrollBy(-10), -3);
    EXPECT_EQ(bed.model.TopPosition(), (CRowPosition{0, 0}));
    EXPECT_EQ(bed.model.ScrollTo(0, -1), 0);
    EXPECT_EQ(bed.model.TopPosition(), (CRowPosition{0, 2}));
}

TEST(LogViewScroll, ScrollToBottomRowPutsThatRowAtTheBottom)
{
    ModelBed bed;
    bed.AddNumbered(20);
    EXPECT_EQ(bed.model.ScrollToBottomRow(9, 0), 5);
    EXPECT_EQ(bed.model.BottomPosition(), (CRowPosition{9, 0}));
    EXPECT_FALSE(bed.model.IsAtBottom());
    bed.model.AddLine(QStringLiteral("more"));
    EXPECT_EQ(bed.model.TopPosition(), (CRowPosition{5, 0}));
    EXPECT_EQ(bed.model.ScrollToEnd(), 16);
    EXPECT_TRUE(bed.model.IsAtBottom());
}

TEST(LogViewScroll, ACollapsedAreaShowsNoRowsCountsAsAtTheBottomAndKeepsItsPosition)
{
    ModelBed bed;
    bed.AddNumbered(20);
    bed.model.SetClientSize(QSize(20 * W, 0));
    EXPECT_TRUE(bed.model.VisibleRows().empty());
    EXPECT_TRUE(bed.model.IsAtBottom());
    bed.AddNumbered(5);
    bed.model.SetClientSize(QSize(20 * W, 5 * kRowHeight));
    EXPECT_EQ(bed.model.TopPosition(), (CRowPosition{20, 0}));

    bed.model.ScrollTo(3, 0);
    bed.model.SetClientSize(QSize(20 * W, 0));
    EXPECT_TRUE(bed.model.IsAtBottom());
    bed.AddNumbered(5);
    bed.model.SetClientSize(QSize(20 * W, 5 * kRowHeight));
    EXPECT_EQ(bed.model.TopPosition(), (CRowPosition{3, 0}));
}

TEST(LogViewScroll, TheScrollRangeIsDisabledUntilTheLinesOverflow)
{
    ModelBed bed;
    bed.model.AddLine(QStringLiteral("one"));
    EXPECT_FALSE(bed.model.VerticalRange().enabled);
    bed.AddNumbered(3);
    EXPECT_FALSE(bed.model.VerticalRange().enabled);

    bed.AddNumbered(16);
    const CScrollRange range = bed.model.VerticalRange();
    EXPECT_TRUE(range.enabled);
    EXPECT_EQ(range.maximum, 19);
    EXPECT_EQ(range.page, 4); // five lines after the line that overflows, less one
    EXPECT_EQ(range.position, 15);

    // One very tall line alone never enables the bar.
    ModelBed tall(2, 2);
    tall.model.AddLine(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_FALSE(tall.model.VerticalRange().enabled);
}

TEST(LogViewScroll, LineSpacingCountsBetweenRows)
{
    ModelBed bed(20, 3);
    bed.model.SetSpacing(kRowHeight, 0, 100); // each row takes two row heights but the last
    bed.AddNumbered(5);
    ASSERT_EQ(bed.model.VisibleRows().size(), 2u);
    EXPECT_EQ(bed.model.VisibleRows()[1].top, 2 * kRowHeight);
}

TEST(LogViewErase, ShiftsTheSelectionAndMovesAnchorsOutOfTheErasedLines)
{
    ModelBed bed;
    bed.AddNumbered(10);
    bed.model.SetSelection(2, 3, 4, 8);
    EXPECT_TRUE(bed.model.EraseLines(2, 3));
    EXPECT_EQ(bed.model.Anchor(), (CTextPosition{0, 2}));
    EXPECT_EQ(bed.model.Caret(), (CTextPosition{4, 5}));
    EXPECT_FALSE(bed.model.EraseLines(0, 0));
    EXPECT_EQ(bed.model.LineCount(), 7);
}

TEST(LogViewErase, AnAnchorPastTheEndIsClampedToTheLastLine)
{
    ModelBed bed;
    bed.AddNumbered(6);
    bed.model.SetSelection(1, 4, 3, 5);
    bed.model.EraseLines(4, 2);
    EXPECT_EQ(bed.model.Anchor(), (CTextPosition{6, 3}));
    EXPECT_EQ(bed.model.Caret(), (CTextPosition{6, 3}));
    EXPECT_EQ(bed.model.GetSelectedText(), QString());
    bed.model.EraseLines(0, 100);
    EXPECT_EQ(bed.model.Anchor(), (CTextPosition{}));
}

TEST(LogViewSelection, SelectedTextIsPlainWithLinesJoinedByCrLf)
{
    ModelBed bed;
    bed.model.AddLine(Text(u"\r00ab\x02" u"cd"));
    bed.model.AddLine(Text(u"\x03" u"4middle"));
    bed.model.AddLine(QStringLiteral("end line"));
    bed.model.SetSelection(1, 0, 3, 2);
    EXPECT_EQ(bed.model.GetSelectedText(), QStringLiteral("bcd\r\nmiddle\r\nend"));
    bed.model.SetSelection(3, 2, 1, 0); // either order
    EXPECT_EQ(bed.model.GetSelectedText(), QStringLiteral("bcd\r\nmiddle\r\nend"));
    bed.model.SetSelection(1, 1, 4, 1);
    EXPECT_EQ(bed.model.GetSelectedText(), QStringLiteral("idd"));
    bed.model.SetSelection(2, 1, 2, 1);
    EXPECT_EQ(bed.model.GetSelectedText(), QString());
    // Clamped into the lines.
    bed.model.SetSelection(-4, -1, 99, 99);
    EXPECT_EQ(bed.model.Anchor(), (CTextPosition{0, 0}));
    EXPECT_EQ(bed.model.Caret(), (CTextPosition{8, 2}));
}

TEST(LogViewHitTest, FindsCharactersRowsAndMarks)
{
    ModelBed bed(10, 5);
    bed.model.SetSpacing(0, 2 * W, 100);
    bed.model.AddLine(Text(u"ab\x0C" u"cd\x0C" u"efghijklmnop")); // rows "abcdefghij", "klmnop"
    bed.model.AddLine(QStringLiteral("xyz"));
    CTextPosition position;
    struct Case
    {
        QPoint point;
        CTextPosition position;
        int marks;
    };
    const Case cases[] = {
        {{0, 1}, {0, 0}, 0},
        {{W + 4, 1}, {2, 0}, 0},                  // right half of "b": after it
        {{2 * W + 1, 1}, {2, 0}, MarkLink},       // "c", a link
        {{4 * W + 1, 1}, {4, 0}, 0},
        {{1, kRowHeight + 1}, {10, 0}, 0},        // left of the wrap indent
        {{2 * W + 1, kRowHeight + 1}, {10, 0}, 0},
        {{60 * W, kRowHeight + 1}, {16, 0}, 0},   // right of the row's end
        {{5, 2 * kRowHeight + 1}, {1, 1}, 0},
        {{5, 40 * kRowHeight}, {3, 1}, 0},        // below the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.x());
        SCOPED_TRACE(c.point.y());
        EXPECT_EQ(bed.model.HitTest(c.point, position), c.marks);
        EXPECT_EQ(position, c.position);
    }
}

TEST(LogViewHitTest, TheSpacingBandAboveARowGivesItsFirstCharacter)
{
    ModelBed bed(10, 5);
    bed.model.SetSpacing(4, 0, 100);
    bed.AddNumbered(2); // "line 0" and "line 1", the second row at kRowHeight + 4
    CTextPosition position;
    for (const int x : {1, 3 * W + 1, 60 * W}) {
        SCOPED_TRACE(x);
        bed.model.HitTest({x, kRowHeight + 2}, position);
        EXPECT_EQ(position, (CTextPosition{0, 1}));
    }
    bed.model.HitTest({60 * W, kRowHeight + 5}, position);
    EXPECT_EQ(position, (CTextPosition{6, 1}));
}

TEST(LogViewSpans, ASpanIsFoundWholeAcrossRowsAndSelected)
{
    ModelBed bed(10, 5);
    bed.model.AddLine(Text(u"<\x0Bnickname\x0B> see http://example.org/page"));
    EXPECT_EQ(bed.model.GetRunTextAt({3, 0}, MarkNickSpan), QStringLiteral("nickname"));
    EXPECT_EQ(bed.model.GetRunTextAt({9, 0}, MarkNickSpan), QStringLiteral("nickname")); // right after it
    EXPECT_EQ(bed.model.GetRunTextAt({12, 0}, MarkNickSpan), QString());
    EXPECT_EQ(bed.model.GetRunTextAt({20, 0}, MarkLink), QStringLiteral("http://example.org/page"));
    EXPECT_EQ(bed.model.SelectSpan({3, 0}, MarkNickSpan), 8);
    EXPECT_EQ(bed.model.GetSelectedText(), QStringLiteral("nickname"));
}

TEST(LogViewFind, IgnoresCaseAndCodesSelectsTheHitAndWraps)
{
    ModelBed bed;
    bed.model.AddLine(QStringLiteral("nothing here"));
    bed.model.AddLine(Text(u"a Wo\x03" u"4rd split by a colour"));
    bed.model.AddLine(QStringLiteral("filler"));
    bed.model.AddLine(QStringLiteral("another WORD and a word"));
    bed.AddNumbered(20);

    ASSERT_TRUE(bed.model.FindNext(QStringLiteral("word"), false));
    EXPECT_EQ(bed.model.Anchor(), (CTextPosition{2, 1}));
    EXPECT_EQ(bed.model.Caret(), (CTextPosition{6, 1}));
    EXPECT_EQ(bed.model.TopPosition(), (CRowPosition{1, 0}));
    ASSERT_TRUE(bed.model.FindNext(QStringLiteral("word"), false));
    EXPECT_EQ(bed.model.Anchor(), (CTextPosition{8, 3}));
    ASSERT_TRUE(bed.model.FindNext(QStringLiteral("word"), false));
    EXPECT_EQ(bed.model.Anchor(), (CTextPosition{19, 3}));
    EXPECT_FALSE(bed.model.FindNext(QStringLiteral("word"), false));
    ASSERT_TRUE(bed.model.FindWrapping(QStringLiteral("word"), true));
    EXPECT_EQ(bed.model.Anchor(), (CTextPosition{2, 1}));

    // Backward: the last hit before the anchor, then earlier lines, then from the end.
    bed.model.SetSelection(19, 3, 23, 3);
    ASSERT_TRUE(bed.model.FindPrevious(QStringLiteral("WoRd"), false));
    EXPECT_EQ(bed.model.Anchor(), (CTextPosition{8, 3}));
    ASSERT_TRUE(bed.model.FindPrevious(QStringLiteral("word"), false));
    EXPECT_EQ(bed.model.Anchor(), (CTextPosition{2, 1}));
    EXPECT_FALSE(bed.model.FindPrevious(QStringLiteral("word"), false));
    ASSERT_TRUE(bed.model.FindWrapping(QStringLiteral("word"), false));
    EXPECT_EQ(bed.model.Anchor(), (CTextPosition{19, 3}));

    EXPECT_FALSE(bed.model.FindWrapping(QStringLiteral("absent"), true));
    EXPECT_FALSE(bed.model.FindWrapping(QString(), true));
}

TEST(LogViewFind, FindsFullWidthLettersWithoutRegardToCase)
{
    ModelBed bed;
    bed.model.AddLine(QStringLiteral("日本語のＡＢＣテキスト"));
    ASSERT_TRUE(bed.model.FindNext(QStringLiteral("ａｂｃ"), true));
    EXPECT_EQ(bed.model.Anchor(), (CTextPosition{4, 0}));
}

TEST(LogViewStyles, SetStyleReplacesOrAppends)
{
    ModelBed bed;
    EXPECT_EQ(bed.model.SetStyle(5, MakeThemeFont(10), 0x123456), 0);
    EXPECT_EQ(bed.model.SetStyle(0, MakeThemeFont(12), 0x654321), 0);
    EXPECT_EQ(bed.model.StyleColor(0), 0x654321u);
    EXPECT_EQ(bed.model.StyleColor(3), kDefaultColor);
}

TEST(LogViewStyles, AnAppearanceSetsTheLayoutValues)
{
    ModelBed bed;
    CLogViewAppearance appearance;
    appearance.colors[StyleSystem] = 0x00FF00;
    appearance.styleBits = ViewColumnMode | ViewOutlineOne;
    appearance.leftIndent = 4;
    appearance.topIndent = 6;
    appearance.rightIndent = 8;
    appearance.bottomIndent = 10;
    appearance.columnWidth = 120;
    appearance.lineLimit = 50;
    appearance.urlSchemes = {QStringLiteral("http://")};
    bed.model.SetClientSize(QSize(300, 200));
    bed.model.ApplyAppearance(appearance);
    EXPECT_EQ(bed.model.Styles().size(), size_t(kEventStyleCount));
    EXPECT_EQ(bed.model.StyleColor(StyleSystem), 0x00FF00u);
    EXPECT_EQ(bed.model.TextArea(), QRect(4, 6, 288, 184));
    EXPECT_TRUE(bed.model.LayoutOptions().columnMode);
    EXPECT_TRUE(bed.model.LayoutOptions().wrap); // the view's own bit stays
    EXPECT_EQ(bed.model.LayoutOptions().urlSchemes, nullptr);
    EXPECT_EQ(bed.model.MaxLines(), 50);
}
