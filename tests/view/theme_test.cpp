#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "support/temp_profile.h"
#include "view/theme.h"
#include "view/theme_page.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QString kLogView = QStringLiteral("Theme.LogView");

class RecordingPage : public IThemePage
{
public:
    void UpdatePreview() override { ++refreshes; }
    int refreshes = 0;
};

CProfilePaths PathsIn(const TempFolder& folder)
{
    return MakeProfilePaths(folder.Path("profile"), folder.Path("program"));
}

// A theme with something changed in every section.
CTheme ChangedTheme()
{
    CTheme theme = DefaultTheme();
    theme.logView.fonts[StyleTime] = {QStringLiteral("IPAGothic"), 12, 128, true, true, false, true};
    theme.logView.fonts[StyleKeyword].bold = false;
    theme.logView.colors[StyleSelf] = 0x00ff0000;
    theme.logView.colors[kEffectColorSlot] = 0x010203;
    theme.logView.mainBackStyle = 2;
    theme.logView.mainBackImage = QStringLiteral("*sky.jpg");
    theme.logView.eventBackImage = QStringLiteral("sub\\night.png");
    theme.logView.effectStyle = 3;
    theme.inputBar.font.pointSize = 14;
    theme.inputBar.backColor = 0x202020;
    theme.channelList.colors[ChannelListUnread].text = 0x0000FF;
    theme.channelList.formatUnread = QStringLiteral(" %c [%u] ");
    theme.userList.colors[UserListGroup1 + 5].back = 0x00FF00;
    theme.userList.showNaruto = 1;
    theme.format.records[RecordNick].format = QStringLiteral("*%n は %t に");
    theme.format.records[RecordNotice].showEventLog = 0;
    return theme;
}

} // namespace

TEST(Theme, MissingFileGivesEveryDefault)
{
    TempFolder folder;
    CTheme theme = ChangedTheme();
    LoadTheme(folder.Path("general.ini"), theme);
    EXPECT_EQ(theme, DefaultTheme());

    const CLogViewTheme& log = theme.logView;
    EXPECT_EQ(log.fonts[StyleTime].family, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(log.fonts[StyleTime].pointSize, 10);
    EXPECT_EQ(log.fonts[StyleTime].charset, 1);
    EXPECT_EQ(log.colors[StyleTime], 0x5D5D5Du);
    EXPECT_TRUE(log.fonts[StyleError].bold);
    EXPECT_TRUE(log.fonts[StyleLink].underline);
    EXPECT_FALSE(log.fonts[StyleLink].bold);
    EXPECT_EQ(log.colors[StyleRecv], 0x000000u);
    EXPECT_EQ(log.colors[kMainBackColorSlot], 0xFFFFFFu);
    EXPECT_EQ(log.colors[kEffectColorSlot], 0xC0C0C0u);
    EXPECT_EQ(theme.inputBar.font.pointSize, 11);
    EXPECT_EQ(theme.channelList.font.pointSize, 9);
    EXPECT_EQ(theme.channelList.colors[ChannelListKeyword].back, 0x77CCFFu);
    EXPECT_EQ(theme.channelList.formatNormal, QStringLiteral("%c"));
    EXPECT_EQ(theme.userList.colors[UserListMyself].back, 0xFFE0B0u);
    EXPECT_EQ(theme.userList.colors[UserListSelect].text, 0xFFFFFFu);
}

TEST(Theme, StyleKeysHaveNoDotBeforeFont)
{
    TempFolder folder;
    const QString path = folder.Path("general.ini");
    folder.WriteBytes("general.ini", "[Theme.LogView]\n"
                                     "TimeFont.Color=0x00ff0000\n"
                                     "Time.Font.Color=0x123\n"
                                     "PrivmsgFont.Size=14\n"
                                     "Privmsg.Font.Size=20\n"
                                     "ErrorFont.Color=255\n"
                                     "errorfont.style=\"bu\"\n"
                                     "SelfFont.Family=\"  Sans  \"\n");
    CLogViewTheme theme;
    LoadLogViewTheme(path, theme);
    EXPECT_EQ(theme.colors[StyleTime], 0xFF0000u);
    EXPECT_EQ(theme.fonts[StylePrivmsg].pointSize, 14);
    EXPECT_EQ(theme.colors[StyleError], 0x0000FFu); // a decimal colour is accepted
    EXPECT_FALSE(theme.fonts[StyleError].bold);     // lower-case letters set nothing
    EXPECT_EQ(theme.fonts[StyleSelf].family, QStringLiteral("  Sans  "));

    SaveLogViewTheme(path, DefaultLogViewTheme());
    const QStringList keys = IniKeyNames(kLogView, path);
    EXPECT_EQ(keys.mid(0, 5), (QStringList{"TimeFont.Family", "TimeFont.Size", "TimeFont.Charset", "TimeFont.Style",
                                           "TimeFont.Color"}));
    EXPECT_FALSE(keys.contains("Time.Font.Color"));
    EXPECT_EQ(keys.mid(keys.size() - 8),
              (QStringList{"MainBack.Color", "MainBack.Style", "MainBack.Image", "EventBack.Color", "EventBack.Style",
                           "EventBack.Image", "Effect.Color", "Effect.Style"}));
    EXPECT_EQ(IniReadString(kLogView, "SelfFont.Color", QString(), path), QStringLiteral("0x00e68000"));
    EXPECT_EQ(IniReadString(kLogView, "ErrorFont.Style", QString(), path), QStringLiteral("B"));
}

TEST(Theme, LinkStyleKeepsOnlyItsColour)
{
    TempFolder folder;
    const QString path = folder.Path("general.ini");
    CLogViewTheme theme = DefaultLogViewTheme();
    theme.fonts[StyleLink] = {QStringLiteral("Other"), 20, 0, true, false, false, false};
    theme.colors[StyleLink] = 0x00AA00;
    SaveLogViewTheme(path, theme);

    const QStringList keys = IniKeyNames(kLogView, path);
    EXPECT_TRUE(keys.contains("LinkFont.Color"));
    for (const char* key : {"LinkFont.Family", "LinkFont.Size", "LinkFont.Charset", "LinkFont.Style"})
        EXPECT_FALSE(keys.contains(key)) << key;
    EXPECT_EQ(keys.size(), 30 * 5 + 1 + 8);

    CLogViewTheme loaded;
    LoadLogViewTheme(path, loaded);
    EXPECT_EQ(loaded.fonts[StyleLink], DefaultLogViewTheme().fonts[StyleLink]);
    EXPECT_EQ(loaded.colors[StyleLink], 0x00AA00u);
}

TEST(Theme, FontStyleLetters)
{
    struct Case
    {
        const char16_t* letters;
        bool bold, italic, underline, strikeOut;
        const char16_t* written;
    } cases[] = {
        {u"BU", true, false, true, false, u"BU"},   {u"bu", false, false, false, false, u""},
        {u"SUIB", true, true, true, true, u"BIUS"}, {u"xIx", false, true, false, false, u"I"},
        {u"", false, false, false, false, u""},
    };
    for (const Case& c : cases) {
        CThemeFont font;
        SetFontStyleLetters(font, QStringView(c.letters));
        EXPECT_EQ(font.bold, c.bold) << QString::fromUtf16(c.letters).toStdString();
        EXPECT_EQ(font.Weight(), c.bold ? 700 : 400);
        EXPECT_EQ(font.italic, c.italic);
        EXPECT_EQ(font.underline, c.underline);
        EXPECT_EQ(font.strikeOut, c.strikeOut);
        EXPECT_EQ(FontStyleLetters(font), QString::fromUtf16(c.written));
    }
}

TEST(Theme, SavedThemeFileLoadsBackEqual)
{
    TempFolder folder;
    const CProfilePaths paths = PathsIn(folder);
    ASSERT_TRUE(QDir().mkpath(paths.themeFolder));
    const QString file = ThemeFilePath(QStringLiteral("mine"), paths);
    EXPECT_EQ(file, paths.themeFolder + "mine.theme");

    const CTheme theme = ChangedTheme();
    SaveTheme(file, theme);
    EXPECT_EQ(IniSectionNames(file),
              (QStringList{"Theme.LogView", "Theme.InputBar", "Theme.ChannelList", "Theme.UserList", "Theme.Format"}));
    CTheme loaded;
    LoadTheme(file, loaded);
    EXPECT_EQ(loaded, theme);

    // Saving again over it replaces every section whole.
    SaveTheme(file, DefaultTheme());
    LoadTheme(file, loaded);
    EXPECT_EQ(loaded, DefaultTheme());
}

TEST(Theme, PageCopiesAreRefreshed)
{
    TempFolder folder;
    const QString file = folder.Path("a.theme");
    SaveTheme(file, ChangedTheme());
    RecordingPage page;
    CUserListTheme users;
    LoadUserListTheme(file, users, &page);
    CLogViewTheme log;
    LoadLogViewTheme(file, log, &page);
    EXPECT_EQ(page.refreshes, 2);
    EXPECT_EQ(users, ChangedTheme().userList);
    EXPECT_EQ(log, ChangedTheme().logView);
}

TEST(Theme, WindowsThemeFileLoads)
{
    TempFolder folder;
    const QString text = QStringLiteral("[Theme.LogView]\n"
                                        "TimeFont.Family=\"ＭＳ ゴシック\"\n"
                                        "TimeFont.Size=9\n"
                                        "TimeFont.Charset=128\n"
                                        "TimeFont.Style=\"BI\"\n"
                                        "TimeFont.Color=0x00808080\n"
                                        "MainBack.Image=\"*和室.bmp\"\n"
                                        "MainBack.Style=1\n"
                                        "[Theme.Format]\n"
                                        "Join.Format=\"*%n さんが入室 (%l@%h)\"\n"
                                        "Join.ShowMainLog=0\n"
                                        "[Theme.ChannelList]\n"
                                        "Format.Unread=\"%c（%u）\"\n"
                                        "Select.BackColor=16711680\n");
    QByteArray bytes = EncodeWithCodePage(932, text);
    ASSERT_FALSE(IsValidUtf8(bytes));
    bytes.replace("\n", "\r\n");
    folder.WriteBytes("windows.theme", bytes);

    CTheme theme;
    LoadTheme(folder.Path("windows.theme"), theme);
    EXPECT_EQ(theme.logView.fonts[StyleTime],
              (CThemeFont{QStringLiteral("ＭＳ ゴシック"), 9, 128, true, true, false, false}));
    EXPECT_EQ(theme.logView.colors[StyleTime], 0x808080u);
    EXPECT_EQ(theme.logView.mainBackImage, QStringLiteral("*和室.bmp"));
    EXPECT_EQ(theme.logView.mainBackStyle, 1);
    EXPECT_EQ(theme.format.records[RecordJoin].format, QStringLiteral("*%n さんが入室 (%l@%h)"));
    EXPECT_EQ(theme.format.records[RecordJoin].showMainLog, 0);
    EXPECT_EQ(theme.format.records[RecordJoin].showEventLog, 1);
    EXPECT_EQ(theme.channelList.formatUnread, QStringLiteral("%c（%u）"));
    EXPECT_EQ(theme.channelList.colors[ChannelListSelect].back, 0xFF0000u);
    EXPECT_EQ(theme.channelList.colors[ChannelListSelect].text, 0xFFFFFFu);
    EXPECT_EQ(theme.inputBar, DefaultInputBarTheme());
}

TEST(Theme, FilePathsOfThemesAndImages)
{
    TempFolder folder;
    const CProfilePaths paths = PathsIn(folder);
    EXPECT_EQ(ThemeFilePath(QStringLiteral("*builtin"), paths), paths.programThemeFolder + "builtin.theme");
    EXPECT_EQ(ThemeImagePath(QStringLiteral("*sky.jpg"), paths), paths.programThemeImageFolder + "sky.jpg");
    EXPECT_EQ(ThemeImagePath(QStringLiteral("sub\\night.png"), paths), paths.themeImageFolder + "sub/night.png");
    EXPECT_EQ(ThemeImagePath(QString(), paths), QString());
    EXPECT_EQ(ThemeImagePath(QStringLiteral("sub\\..\\night.png"), paths), paths.themeImageFolder + "night.png");
    EXPECT_EQ(ThemeFilePath(QStringLiteral("sub/../mine"), paths), paths.themeFolder + "mine.theme");
    // Names that climb out of their folder name no file.
    EXPECT_EQ(ThemeImagePath(QStringLiteral("..\\..\\..\\..\\etc\\passwd"), paths), QString());
    EXPECT_EQ(ThemeImagePath(QStringLiteral("*..\\..\\x.png"), paths), QString());
    EXPECT_EQ(ThemeFilePath(QStringLiteral("../../general"), paths), QString());
    EXPECT_EQ(ThemeFilePath(QStringLiteral("*../../general"), paths), QString());
    EXPECT_EQ(ThemeFilePath(QString(), paths), QString());
}
