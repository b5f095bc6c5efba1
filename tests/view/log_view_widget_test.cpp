#include "support/event_wait.h"
#include "view/log_view/log_view_widget.h"
#include "view/log_view/qt_text_measurer.h"
#include "view/log_view/text_fit.h"
#include "view/theme.h"
#include "view/theme_apply.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <vector>

namespace {

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

class RecordingUrlOpener final : public IUrlOpener
{
public:
    bool OpenUrl(const QUrl& url, bool newWindow) override
    {
        opened.emplace_back(url.toString(), newWindow);
        return true;
    }
    std::vector<std::pair<QString, bool>> opened;
};

class RecordingBeeper final : public IBeeper
{
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00AA00;

// Black text on white, links green, the effect red; one font for every style.
CLogViewAppearance PlainAppearance(int effectStyle = 0)
{
    CLogViewAppearance appearance;
    appearance.fonts.fill(MakeThemeFont(12));
    appearance.colors.fill(kBlack);
    appearance.styleBits = ViewMarkUrls | EffectStyleToBits(effectStyle);
    appearance.linkColor = kGreen;
    appearance.backColor = kWhite;
    appearance.effectColor = kRed;
    appearance.leftIndent = 3;
    appearance.topIndent = 2;
    appearance.rightIndent = 3;
    appearance.bottomIndent = 5;
    appearance.wrapIndent = 10;
    appearance.columnWidth = 10;
    appearance.lineLimit = 2000;
    appearance.urlSchemes = DefaultViewUrlSchemes();
    return appearance;
}

struct ViewBed
{
    explicit ViewBed(const CLogViewAppearance& appearance = PlainAppearance(), QSize size = {480, 240})
    {
        view.resize(size);
        view.ApplyAppearance(appearance);
        view.show();
    }

    QImage Grab() { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The first row's rectangle of a line's run, in viewport coordinates.
    QRect RunRect(int line, int runIndex)
    {
        for (const CVisibleRow& row : Model().VisibleRows()) {
            if (row.line != line)
                continue;
            int x = Model().RowLeft(row);
            for (int i = 0; i < runIndex; ++i)
                x += row.Row().runs[size_t(i)].width;
            return QRect(x, Model().TextArea().top() + row.top, row.Row().runs[size_t(runIndex)].width, row.Row().height);
        }
        return {};
    }

    CLogViewModel& Model() { return const_cast<CLogViewModel&>(view.Model()); }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent event(type, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }

    RecordingUrlOpener opener;
    RecordingBeeper beeper;
    CIrcView view{opener, beeper};
};

int CountPixels(const QImage& image, const QRect& rect, const std::function<bool(QColor)>& match)
{
    int count = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += match(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool IsRed(QColor c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

bool IsGreen(QColor c)
{
    return c.green() > 120 && c.red() < 60 && c.blue() < 60;
}

bool IsDark(QColor c)
{
    return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}

} // namespace

TEST(LogViewWidget, OutlinesTextInTheEffectColourExceptRunsWithABackground)
{
    ViewBed plain;
    plain.view.AddLine(QStringLiteral("WWWW MMMM"));
    QApplication::processEvents();
    const QRect plainRun = plain.RunRect(0, 0);
    EXPECT_EQ(CountPixels(plain.Grab(), plainRun, IsRed), 0);

    ViewBed outlined(PlainAppearance(2));
    outlined.view.AddLine(Text(u"WWWW MMMM\x03" u"1,8WWWW MMMM"));
    QApplication::processEvents();
    const QImage image = outlined.Grab();
    const QRect run = outlined.RunRect(0, 0);
    const QRect withBackground = outlined.RunRect(0, 1);
    EXPECT_GT(CountPixels(image, run, IsRed), 20);
    EXPECT_GT(CountPixels(image, run, IsDark), 20);
    EXPECT_EQ(CountPixels(image, withBackground, IsRed), 0);
    EXPECT_EQ(image.pixelColor(withBackground.left() + 1, withBackground.top() + 1), ToQColor(kStandardPalette[8]));
}

TEST(LogViewWidget, WithoutABackColourOrImageTheViewPaintsInTheWindowColour)
{
    CLogViewAppearance appearance = PlainAppearance();
    appearance.backColor = kDefaultColor;
    ViewBed bed(appearance);
    QPalette palette = bed.view.palette();
    palette.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    bed.view.setPalette(palette);
    bed.view.AddLine(QStringLiteral("text"));
    QApplication::processEvents();
    const QImage image = bed.Grab();
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), QColor(0x12, 0x34, 0x56));
}

TEST(LogViewWidget, ShadowAndThickOutlineDrawOneAndTwelveCopies)
{
    EXPECT_EQ(OutlineOffsets(EffectStyleToBits(0)).size(), 0u);
    EXPECT_EQ(OutlineOffsets(EffectStyleToBits(1)).size(), 1u);
    EXPECT_EQ(OutlineOffsets(EffectStyleToBits(2)).size(), 4u);
    EXPECT_EQ(OutlineOffsets(EffectStyleToBits(3)).size(), 12u);
    EXPECT_EQ(OutlineOffsets(EffectStyleToBits(1))[0], QPoint(1, 1));
}

TEST(LogViewWidget, LinksTakeTheLinkColourAndReverseAndSelectionInvert)
{
    ViewBed bed;
    bed.view.AddLine(Text(u"\x03" u"4see http://example.com/ here"));
    bed.view.AddLine(Text(u"\x16reversed\x16 plain"));
    bed.view.AddLine(QStringLiteral("selected line"));
    QApplication::processEvents();
    QImage image = bed.Grab();

    const QRect link = bed.RunRect(0, 1);
    EXPECT_GT(CountPixels(image, link, IsGreen), 10);
    EXPECT_EQ(CountPixels(image, link, IsRed), 0);
    EXPECT_GT(CountPixels(image, bed.RunRect(0, 0), IsRed), 10);

    const QRect reversed = bed.RunRect(1, 0);
    EXPECT_EQ(image.pixelColor(reversed.left() + 1, reversed.top() + 1), QColor(Qt::black));
    const QRect plain = bed.RunRect(1, 1);
    EXPECT_EQ(image.pixelColor(plain.right() - 1, plain.top() + 1), QColor(Qt::white));

    const QRect selected = bed.RunRect(2, 0);
    EXPECT_EQ(image.pixelColor(selected.left() + 1, selected.top() + 1), QColor(Qt::white));
    bed.view.SetSelection(0, 2, 8, 2);
    QApplication::processEvents();
    image = bed.Grab();
    EXPECT_EQ(image.pixelColor(selected.left() + 1, selected.top() + 1), QColor(Qt::black));
    // "line" after the selection's end stays as it was.
    EXPECT_EQ(image.pixelColor(selected.right() - 1, selected.top() + 1), QColor(Qt::white));
    EXPECT_EQ(bed.view.GetSelectedText(), QStringLiteral("selected"));
}

TEST(LogViewWidget, DoubleClickOpensTheLinkAndSelectsANickSpan)
{
    ViewBed bed;
    bed.view.AddLine(QStringLiteral("at ttp://b.example.jp/page?x=1 and mailto:me@example.jp"));
    bed.view.AddLine(Text(u"<\x0Bsomeone\x0B> hello"));
    QApplication::processEvents();

    const QRect link = bed.RunRect(0, 1);
    bed.Mouse(QEvent::MouseButtonDblClick, link.center());
    ASSERT_EQ(bed.opener.opened.size(), 1u);
    EXPECT_EQ(bed.opener.opened[0].first, QStringLiteral("http://b.example.jp/page?x=1"));
    EXPECT_FALSE(bed.opener.opened[0].second);

    // A link of a scheme that is marked but not opened.
    bed.Mouse(QEvent::MouseButtonDblClick, bed.RunRect(0, 3).center());
    EXPECT_EQ(bed.opener.opened.size(), 1u);

    bed.Mouse(QEvent::MouseButtonDblClick, bed.RunRect(1, 1).center());
    EXPECT_EQ(bed.view.GetSelectedText(), QStringLiteral("someone"));
}

TEST(LogViewWidget, OpensOnlyHttpHttpsAndFtpAddresses)
{
    ViewBed bed;
    struct Case
    {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"http://example.com/", true},
        {"https://example.com/a?b=c", true},
        {"ftp://files.example.com/x", true},
        {"ttp://example.com/", false},
        {"mailto:me@example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"http://exa mple.com/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        bed.opener.opened.clear();
        EXPECT_EQ(bed.view.OpenUrl(QString::fromLatin1(c.url), 0), c.opened);
        EXPECT_EQ(bed.opener.opened.size(), c.opened ? 1u : 0u);
    }
    bed.opener.opened.clear();
    bed.view.OpenUrl(QStringLiteral("http://example.com/"), 2);
    CLogViewAppearance newWindow = PlainAppearance();
    newWindow.styleBits |= ViewOpenNewWindow;
    bed.view.ApplyAppearance(newWindow);
    bed.view.OpenUrl(QStringLiteral("http://example.com/"), 0);
    bed.view.OpenUrl(QStringLiteral("http://example.com/"), 1);
    ASSERT_EQ(bed.opener.opened.size(), 3u);
    EXPECT_TRUE(bed.opener.opened[0].second);
    EXPECT_TRUE(bed.opener.opened[1].second);
    EXPECT_FALSE(bed.opener.opened[2].second);
}

TEST(LogViewWidget, TheScrollBarShowsLinesWithThePageAsItsStep)
{
    ViewBed bed;
    EXPECT_FALSE(bed.view.verticalScrollBar()->isEnabled());
    for (int i = 0; i < 100; ++i)
        bed.view.AddLine(QStringLiteral("line %1").arg(i));
    QScrollBar* bar = bed.view.verticalScrollBar();
    ASSERT_TRUE(WaitUntil([&] { return bar->isEnabled(); }));
    const int page = bed.Model().PageSize();
    EXPECT_GT(page, 1);
    EXPECT_EQ(bar->maximum(), 100 - page);
    EXPECT_EQ(bar->pageStep(), page);
    EXPECT_EQ(bar->value(), bed.view.GetTopPosition().line);

    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(bed.view.GetTopPosition(), (CRowPosition{0, 0}));
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bed.view.GetTopPosition(), (CRowPosition{1, 0}));
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_TRUE(bed.view.IsAtBottom());
}

TEST(LogViewWidget, WithoutWrappingTheHorizontalRangeFollowsTheRowsScrolledTo)
{
    ViewBed bed;
    bed.view.SetWrap(false);
    for (int i = 0; i < 100; ++i)
        bed.view.AddLine(QStringLiteral("line %1").arg(i));
    bed.view.AddLine(QString(300, u'x'));
    QScrollBar* horizontal = bed.view.horizontalScrollBar();
    bed.view.ScrollTo(0, 0);
    EXPECT_EQ(horizontal->maximum(), 0);
    bed.view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_GT(horizontal->maximum(), 0);
    bed.view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(horizontal->maximum(), 0);
}

TEST(LogViewWidget, OneWheelNotchUpScrollsThreeRows)
{
    ViewBed bed;
    for (int i = 0; i < 100; ++i)
        bed.view.AddLine(QStringLiteral("line %1").arg(i));
    const int top = bed.view.GetTopPosition().line;
    const QPointF at(20, 20);
    QWheelEvent wheel(at, bed.view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    ASSERT_EQ(QApplication::wheelScrollLines(), 3);
    QApplication::sendEvent(bed.view.viewport(), &wheel);
    EXPECT_EQ(bed.view.GetTopPosition().line, top - 3);
    EXPECT_FALSE(bed.view.IsAtBottom());
}

TEST(LogViewWidget, DraggingAboveTheViewScrollsAndExtendsTheSelection)
{
    ViewBed bed;
    for (int i = 0; i < 100; ++i)
        bed.view.AddLine(QStringLiteral("line %1").arg(i));
    QApplication::processEvents();
    const CRowPosition top = bed.view.GetTopPosition();
    const QRect row = bed.RunRect(top.line + 2, 0);
    bed.Mouse(QEvent::MouseButtonPress, row.center());
    bed.Mouse(QEvent::MouseMove, QPoint(row.center().x(), -20));
    ASSERT_TRUE(WaitUntil([&] { return bed.view.GetTopPosition().line <= top.line - 2; }));
    bed.Mouse(QEvent::MouseButtonRelease, QPoint(row.center().x(), -20), Qt::NoButton);
    EXPECT_LT(bed.Model().SelectionStart().line, top.line);
    EXPECT_EQ(bed.Model().SelectionEnd().line, top.line + 2);
}

TEST(LogViewWidget, FindBeepsWhenNothingIsFound)
{
    ViewBed bed;
    bed.view.AddLine(QStringLiteral("Hello there"));
    EXPECT_TRUE(bed.view.Find(QStringLiteral("hello"), true));
    EXPECT_TRUE(bed.view.Find(QStringLiteral("hello"), true)); // wraps to the same hit
    EXPECT_EQ(bed.beeper.beeps, 0);
    EXPECT_FALSE(bed.view.Find(QStringLiteral("absent"), false));
    EXPECT_EQ(bed.beeper.beeps, 1);
}

TEST(LogViewWidget, CharacterWidthsAddUpToTheDrawnWidthOfJapaneseAndLatinText)
{
    CQtTextMeasurer measurer;
    const std::vector<CThemeFont> fonts = {MakeThemeFont(10), MakeThemeFont(10, u"B")};
    measurer.SetStyleFonts(fonts);
    const QString text = QStringLiteral("日本語のテキスト、「かぎ括弧」とＡＢＣ and Latin text 123 ー。");
    for (const CRunFont font : {CRunFont{0, false, false}, CRunFont{1, false, false}, CRunFont{0, true, true}}) {
        const double sum = TextWidth(measurer, font, text);
        const double drawn = QFontMetricsF(measurer.Font(font)).horizontalAdvance(text);
        EXPECT_NEAR(sum, drawn, 1.0);
    }
}

TEST(LogViewWidget, ALoneSurrogateWithAMarkDoesNotTakeTheWidthOfAnotherCharacter)
{
    CQtTextMeasurer measurer;
    const CRunFont font;
    // A lone high surrogate and the mark U+0C42 read as a pair would be U+3042.
    const QString lone = QString::fromUtf16(u"\xD800\u0C42");
    const QString hiragana = QString::fromUtf16(u"\u3042");
    const QFontMetricsF metrics(measurer.Font(font));
    if (qFuzzyCompare(metrics.horizontalAdvance(lone), metrics.horizontalAdvance(hiragana)))
        GTEST_SKIP() << "the font draws both at one width";
    EXPECT_DOUBLE_EQ(measurer.ClusterWidth(font, lone), metrics.horizontalAdvance(lone));
    EXPECT_DOUBLE_EQ(measurer.ClusterWidth(font, hiragana), metrics.horizontalAdvance(hiragana));
}

TEST(LogViewWidget, ScreenshotOfAThemedView)
{
    const QByteArray path = qgetenv("VESKER_LOG_VIEW_SHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "set VESKER_LOG_VIEW_SHOT to a PNG path";
    CTheme theme = DefaultTheme();
    theme.logView.effectStyle = 1;
    theme.logView.colors[kEffectColorSlot] = 0xD8D8D8;
    CLogViewSettings settings;
    settings.link = 1;
    settings.channelLogMaxLines = 2000;
    settings.wrapIndent = 100;
    settings.leftIndent = 3;
    settings.topIndent = 2;
    settings.rightIndent = 3;
    settings.bottomIndent = 5;
    settings.schemes = DefaultViewUrlSchemes();
    CLogViewAppearance appearance = MakeLogViewAppearance(LogViewKind::Main, theme.logView, settings, CProfilePaths());
    ViewBed bed(appearance, {640, 260});
    const char16_t* lines[] = {
        u"\r0012:34 \r02*** 接続しました: irc.example.jp (6667)",
        u"\r0012:35 \r06\x0Bたろう\x0B > \x10\r14こんにちは、今日はいい天気ですね。",
        u"\r0012:35 \r07\x0Bme\x0B > \x10\r14\x02太字\x02と\x1F下線\x1Fと\x16反転\x16と\x03"
        u"4,8色付き\x0Fの文字です",
        u"\r0012:36 \r08\x0Bはなこ\x0B > \x10\r14資料は http://example.jp/docs/page.html?id=42 にあります",
        u"\r0012:36 \r06\x0Bじろう\x0B > \x10\r14とても長い行は折り返されて、続きの行は列の幅だけ字下げされます。"
        u"日本語の文章がきちんと表示されるか確かめます。",
        u"\r0012:37 \r18*さぶろう Join (~saburo@host.example.ne.jp)",
        u"\r0012:37 \r06\x0Bたろう\x0B > \x10\r14\r17キーワード\r-1を含む行",
    };
    for (const char16_t* line : lines)
        bed.view.AddLine(Text(line));
    QApplication::processEvents();
    bed.view.SetSelection(4, 1, 14, 2);
    QApplication::processEvents();
    const QImage shot = bed.view.grab().toImage();
    const QString file = QString::fromLocal8Bit(path);
    ASSERT_TRUE(shot.save(file));
    // Two crops at three times the size, to look at the pixels.
    QString zoomed = file;
    zoomed.replace(QStringLiteral(".png"), QStringLiteral("-zoom%1.png"));
    shot.copy(0, 0, 330, 90).scaled(990, 270, Qt::KeepAspectRatio, Qt::FastTransformation).save(zoomed.arg(1));
    shot.copy(300, 30, 340, 90).scaled(1020, 270, Qt::KeepAspectRatio, Qt::FastTransformation).save(zoomed.arg(2));

    // Light text with a thick dark outline on a dark back.
    theme.logView.effectStyle = 3;
    theme.logView.colors[kEffectColorSlot] = 0x202020;
    theme.logView.colors[kMainBackColorSlot] = 0x604030;
    for (int style = 0; style < kEventStyleCount; ++style)
        theme.logView.colors[size_t(style)] = 0xF0F0F0;
    bed.view.ApplyAppearance(MakeLogViewAppearance(LogViewKind::Main, theme.logView, settings, CProfilePaths()));
    QApplication::processEvents();
    const QImage dark = bed.view.grab().toImage();
    QString darkFile = file;
    darkFile.replace(QStringLiteral(".png"), QStringLiteral("-outline.png"));
    ASSERT_TRUE(dark.save(darkFile));
    dark.copy(0, 0, 330, 90).scaled(990, 270, Qt::KeepAspectRatio, Qt::FastTransformation).save(zoomed.arg(3));
}
