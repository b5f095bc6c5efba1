#include "support/temp_profile.h"
#include "view/theme_apply.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class RecordingMainView : public IThemedMainView
{
public:
    void ApplyAppearance(const CLogViewAppearance& appearance) override { appearances.push_back(appearance); }
    void ApplyInputBarTheme(const CInputBarTheme& theme) override { inputBar = theme; }

    std::vector<CLogViewAppearance> appearances;
    std::optional<CInputBarTheme> inputBar;
};

class RecordingEventView : public IThemedLogView
{
public:
    void ApplyAppearance(const CLogViewAppearance& appearance) override { appearances.push_back(appearance); }
    std::vector<CLogViewAppearance> appearances;
};

CLogViewSettings LogViewDefaults()
{
    CLogViewSettings settings;
    settings.link = 1;
    settings.channelLogMaxLines = 2000;
    settings.eventLogMaxLines = 1500;
    settings.wrapIndent = 8;
    settings.topIndent = 2;
    settings.leftIndent = 3;
    settings.rightIndent = 4;
    settings.bottomIndent = 5;
    settings.lineSpacing = 1;
    settings.schemes = {QStringLiteral("http://"), QStringLiteral("ftp://")};
    return settings;
}

} // namespace

TEST(ApplyTheme, PushesStylesColoursAndLayoutValues)
{
    TempFolder folder;
    const CProfilePaths paths = MakeProfilePaths(folder.Path("profile"), folder.Path("program"));
    CTheme theme = DefaultTheme();
    theme.logView.colors[StyleLink] = 0x00AA00;
    theme.logView.colors[kMainBackColorSlot] = 0x111111;
    theme.logView.colors[kEventBackColorSlot] = 0x222222;
    theme.logView.mainBackImage = QStringLiteral("*sky.jpg");
    theme.logView.mainBackStyle = 8;
    theme.logView.eventBackStyle = 3;
    theme.logView.effectStyle = 1;
    theme.inputBar.textColor = 0x333333;

    RecordingMainView mainView;
    RecordingEventView eventView;
    ApplyMainViewTheme(mainView, theme, LogViewDefaults(), paths);
    ApplyEventViewTheme(eventView, theme, LogViewDefaults(), paths);
    ASSERT_EQ(mainView.appearances.size(), 1u);
    ASSERT_EQ(eventView.appearances.size(), 1u);
    ASSERT_TRUE(mainView.inputBar.has_value());
    EXPECT_EQ(mainView.inputBar->textColor, 0x333333u);

    const CLogViewAppearance& main = mainView.appearances[0];
    EXPECT_EQ(main.fonts, theme.logView.fonts);
    EXPECT_EQ(main.colors[StyleSelf], 0xE68000u);
    EXPECT_EQ(main.styleBits, ViewMarkUrls | ViewOutlineOne);
    EXPECT_EQ(main.linkColor, 0x00AA00u);
    EXPECT_EQ(main.backColor, 0x111111u);
    EXPECT_EQ(main.effectColor, 0xC0C0C0u);
    EXPECT_EQ(main.wrapIndent, 8);
    EXPECT_EQ(main.columnWidth, 8);
    EXPECT_EQ(main.lineSpacing, 1);
    EXPECT_EQ(main.rightIndent, 4);
    EXPECT_EQ(main.lineLimit, 2000);
    EXPECT_EQ(main.urlSchemes, LogViewDefaults().schemes);
    EXPECT_EQ(main.backImagePath, paths.programThemeImageFolder + "sky.jpg");
    EXPECT_EQ(main.backPlacement, PlaceTop | PlaceLeft);

    const CLogViewAppearance& event = eventView.appearances[0];
    EXPECT_EQ(event.backColor, 0x222222u);
    EXPECT_EQ(event.lineLimit, 1500);
    EXPECT_EQ(event.backImagePath, QString());
    EXPECT_EQ(event.backPlacement, PlaceStretch);
}

TEST(ApplyTheme, WideWrapIndentPutsOnlyTheMainViewInColumnMode)
{
    TempFolder folder;
    const CProfilePaths paths = MakeProfilePaths(folder.Path("profile"), folder.Path("program"));
    CLogViewSettings settings = LogViewDefaults();
    settings.wrapIndent = 120;
    settings.link = 0;
    settings.openNewWindow = 1;
    const CLogViewTheme theme = DefaultLogViewTheme();

    const CLogViewAppearance main = MakeLogViewAppearance(LogViewKind::Main, theme, settings, paths);
    EXPECT_EQ(main.styleBits, ViewOpenNewWindow | ViewColumnMode);
    EXPECT_EQ(main.columnWidth, 120);
    EXPECT_EQ(main.wrapIndent, 0);

    const CLogViewAppearance event = MakeLogViewAppearance(LogViewKind::Event, theme, settings, paths);
    EXPECT_EQ(event.styleBits, ViewOpenNewWindow);
    EXPECT_EQ(event.wrapIndent, 0);

    settings.wrapIndent = 99;
    EXPECT_EQ(MakeLogViewAppearance(LogViewKind::Main, theme, settings, paths).styleBits & ViewColumnMode, 0);
}

TEST(ApplyTheme, BackStyleAndEffectMappings)
{
    const int placements[] = {0, 16, 32, 64, 4, 8, 1, 2, 5, 6, 9, 10};
    for (int style = 0; style < 12; ++style)
        EXPECT_EQ(BackStyleToPlacement(style), placements[style]) << style;
    EXPECT_EQ(BackStyleToPlacement(12), 0);
    EXPECT_EQ(BackStyleToPlacement(-1), 0);

    const int effects[][2] = {{0, 0}, {1, 4}, {2, 8}, {3, 12}, {5, 4}, {-1, 12}};
    for (const auto& effect : effects)
        EXPECT_EQ(EffectStyleToBits(effect[0]), effect[1]) << effect[0];
}
