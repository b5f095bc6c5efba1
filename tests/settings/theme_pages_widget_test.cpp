#include "app/frame/frame_services.h"
#include "core/profile_paths.h"
#include "core/settings/log_settings.h"
#include "core/version.h"
#include "settings/about/about_dlg.h"
#include "settings/theme/format_dlg.h"
#include "settings/theme/format_theme_page.h"
#include "settings/theme/input_theme_page.h"
#include "settings/theme/log_theme_page.h"
#include "settings/theme/server_theme_page.h"
#include "settings/theme/theme_file_page.h"
#include "settings/theme/theme_pickers.h"
#include "settings/theme/theme_sheet_pages.h"
#include "settings/theme/user_theme_page.h"

#include "support/user_answer_fakes.h"
#include "support/temp_profile.h"

#include "view/log_view/beeper.h"
#include "view/log_view/log_view_widget.h"
#include "view/log_view/url_opener.h"
#include "view/theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>

namespace {

class NoUrls : public IUrlOpener
{
public:
    bool OpenUrl(const QUrl&, bool) override { return false; }
};

class AnsweredPickers : public IThemePickers
{
public:
    std::optional<CThemeFont> ChooseFont(QWidget*, const CThemeFont&) override { return font; }
    std::optional<ColorRef> ChooseColor(QWidget*, ColorRef) override { return color; }
    std::optional<CThemeFont> font;
    std::optional<ColorRef> color;
};

class ThemePagesTest : public ::testing::Test
{
protected:
    ThemePagesTest()
        : paths(MakeProfilePaths(folder.Path(QStringLiteral("profile")), folder.Path(QStringLiteral("program"))))
    {
        for (const QString& path : {paths.themeFolder, paths.programThemeFolder, paths.themeImageFolder})
            QDir().mkpath(path);
    }

    TempFolder folder;
    CProfilePaths paths;
    CTheme running = DefaultTheme();
    CLogViewSettings logViewSettings;
    AnsweredPickers pickers;
    AnsweringQuestions questions;
    CountingBeeper beeper;
    NoUrls urls;
    CThemePageServices services{running, paths, logViewSettings, pickers, questions, beeper, urls};
};

// The sheet's theme pages, made as the sheet makes them.
struct ThemeSheet
{
    explicit ThemeSheet(CThemePageServices& services) : sheet(QStringLiteral("設定"))
    {
        for (CSheetPage& page : MakeThemeSheetPages(services))
            sheet.AddPage(std::move(page));
        sheet.SetCurrentPage(0);
    }
    template <typename Page> Page* Get(int index) { return dynamic_cast<Page*>(sheet.Page(index)); }
    CPropertyTree sheet;
};

QStringList SectionsOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList sections;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith('['))
            sections.append(QString::fromUtf8(line.trimmed()));
    return sections;
}

TEST_F(ThemePagesTest, SaveAndDeleteAreEnabledOnlyWhileTheNameIsAFileName)
{
    ThemeSheet sheet(services);
    auto* page = sheet.Get<CThemePage>(0);
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->List()->count(), 1);
    EXPECT_EQ(page->List()->item(0)->text(), QStringLiteral("<デフォルト>"));
    for (const auto& [name, enabled] : {std::pair{QStringLiteral("night"), true}, {QString(), false},
                                        {QStringLiteral("a:b"), false}, {QStringLiteral("<デフォルト>"), false}}) {
        page->NameEdit()->setText(name);
        EXPECT_EQ(page->Button(1752)->isEnabled(), enabled) << name.toStdString();
        EXPECT_EQ(page->Button(1756)->isEnabled(), enabled) << name.toStdString();
    }
    EXPECT_FALSE(page->Button(1753)->isEnabled());
    page->List()->setCurrentRow(0);
    EXPECT_TRUE(page->Button(1753)->isEnabled());
    EXPECT_EQ(page->NameEdit()->text(), QStringLiteral("<デフォルト>"));
}

TEST_F(ThemePagesTest, SavingWritesTheFiveSectionsInOrderAndAsksBeforeOverwriting)
{
    ThemeSheet sheet(services);
    auto* page = sheet.Get<CThemePage>(0);
    page->NameEdit()->setText(QStringLiteral("night"));
    page->Save();
    const QString file = paths.themeFolder + QStringLiteral("night.theme");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(SectionsOf(file), (QStringList{QStringLiteral("[Theme.LogView]"), QStringLiteral("[Theme.InputBar]"),
                                             QStringLiteral("[Theme.ChannelList]"), QStringLiteral("[Theme.UserList]"),
                                             QStringLiteral("[Theme.Format]")}));
    EXPECT_EQ(page->List()->currentItem()->text(), QStringLiteral("night"));

    const QByteArray before = folder.ReadBytes(QStringLiteral("profile/theme/night.theme"));
    sheet.Get<CInputThemePage>(2)->WorkingCopy().textColor = 0x0000FF;
    questions.answers = {false};
    page->Save();
    EXPECT_EQ(questions.asked, QStringList{QStringLiteral("同名のファイルに上書きしますか？")});
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("profile/theme/night.theme")), before);
    questions.answers = {true};
    page->NameEdit()->setText(QStringLiteral("night"));
    page->Save();
    EXPECT_NE(folder.ReadBytes(QStringLiteral("profile/theme/night.theme")), before);
    EXPECT_EQ(page->List()->count(), 2); // found again, not added twice
    // File names differ by case here: another file, another entry.
    page->NameEdit()->setText(QStringLiteral("NIGHT"));
    page->Save();
    EXPECT_EQ(page->List()->count(), 3);
    EXPECT_EQ(page->List()->currentItem()->text(), QStringLiteral("NIGHT"));
}

TEST_F(ThemePagesTest, LoadingAThemeRefreshesTheOtherPagesAtOnce)
{
    CTheme saved = DefaultTheme();
    saved.inputBar.backColor = 0x00FF00;
    saved.userList.showNaruto = 1;
    saved.channelList.formatUnread = QStringLiteral("%c [%u]");
    saved.format.records[RecordPrivmsg].format = QStringLiteral("<%n> %m");
    SaveTheme(paths.programThemeFolder + QStringLiteral("green.theme"), saved);

    ThemeSheet sheet(services);
    auto* page = sheet.Get<CThemePage>(0);
    page->Initialize();
    ASSERT_EQ(page->List()->count(), 2);
    EXPECT_EQ(page->List()->item(1)->text(), QStringLiteral("*green"));

    page->List()->setCurrentRow(1);
    page->Load(EThemeLoadPart::FontsAndColours);
    EXPECT_EQ(sheet.Get<CInputThemePage>(2)->Preview()->BackColor(), 0x00FF00u);
    EXPECT_TRUE(sheet.Get<CUserThemePage>(4)->OtherStripBox()->isChecked());
    EXPECT_EQ(sheet.Get<CServerThemePage>(3)->PreviewLabel(2), QStringLiteral("未読 [8]"));
    auto* formats = sheet.Get<CFormatThemePage>(5);
    EXPECT_EQ(formats->List()->topLevelItem(RecordPrivmsg)->text(3), DefaultEventFormatText(RecordPrivmsg));
    EXPECT_EQ(beeper.beeps, 1);

    page->Load(EThemeLoadPart::FormatsOnly);
    EXPECT_EQ(formats->List()->topLevelItem(RecordPrivmsg)->text(3), QStringLiteral("<%n> %m"));

    // The default entry resets to the built-in values rather than reading a file of its name.
    page->List()->setCurrentRow(0);
    page->Load(EThemeLoadPart::Everything);
    EXPECT_EQ(sheet.Get<CInputThemePage>(2)->Preview()->BackColor(), DefaultInputBarTheme().backColor);
    EXPECT_FALSE(sheet.Get<CUserThemePage>(4)->OtherStripBox()->isChecked());
    EXPECT_EQ(formats->List()->topLevelItem(RecordPrivmsg)->text(3), DefaultEventFormatText(RecordPrivmsg));
    EXPECT_EQ(running, DefaultTheme()); // nothing applied before OK
}

TEST_F(ThemePagesTest, DeleteAsksAndRefusesTheDefaultAndTheProgramsThemes)
{
    SaveTheme(paths.programThemeFolder + QStringLiteral("classic.theme"), DefaultTheme());
    SaveTheme(paths.themeFolder + QStringLiteral("mine.theme"), DefaultTheme());
    ThemeSheet sheet(services);
    auto* page = sheet.Get<CThemePage>(0);
    page->Initialize();
    ASSERT_EQ(page->List()->count(), 3);

    for (int row : {0, 1}) {
        page->List()->setCurrentRow(row);
        page->NameEdit()->setText(QStringLiteral("mine")); // whatever the name field says
        page->Delete();
    }
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(page->List()->count(), 3);
    EXPECT_TRUE(QFile::exists(paths.programThemeFolder + QStringLiteral("classic.theme")));

    page->List()->setCurrentRow(2);
    questions.answers = {false};
    page->Delete();
    EXPECT_TRUE(QFile::exists(paths.themeFolder + QStringLiteral("mine.theme")));
    questions.answers = {true};
    page->Delete();
    EXPECT_EQ(questions.asked.last(), QStringLiteral("ファイルを削除します。よろしいですか？"));
    EXPECT_FALSE(QFile::exists(paths.themeFolder + QStringLiteral("mine.theme")));
    EXPECT_EQ(page->List()->count(), 2);
}

TEST_F(ThemePagesTest, AColourOnTheSpeakerGroupReachesAllEightSpeakerStyles)
{
    CLogThemePage page(services);
    page.Initialize();
    int speakers = -1;
    for (size_t n = 0; n < page.Nodes().size(); ++n)
        if (page.Nodes()[n].text == QStringLiteral("発言者"))
            speakers = static_cast<int>(n);
    ASSERT_TRUE(page.SelectNode(speakers));
    pickers.color = 0x3366CC;
    page.ChooseColor();
    for (int style = StyleSpeaker; style < StylePrivmsg; ++style)
        EXPECT_EQ(page.WorkingCopy().colors[static_cast<size_t>(style)], 0x3366CCu) << style;
    EXPECT_NE(page.WorkingCopy().colors[StylePrivmsg], 0x3366CCu);
    EXPECT_NE(running.logView.colors[StyleSpeaker], 0x3366CCu);
    page.Apply();
    EXPECT_EQ(running.logView.colors[StyleSpeaker], 0x3366CCu);
}

TEST_F(ThemePagesTest, TheBackgroundCombosWriteOnlyTheNodeTheyShow)
{
    QFile image(paths.themeImageFolder + QStringLiteral("sky.jpg"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.close();
    CLogThemePage page(services);
    page.Initialize();
    auto leaf = [&](int index) {
        for (size_t n = 0; n < page.Nodes().size(); ++n)
            if (page.Nodes()[n].IsLeaf() && page.Nodes()[n].index == index)
                return static_cast<int>(n);
        return -1;
    };
    page.SelectNode(leaf(kEventBackColorSlot));
    EXPECT_EQ(page.PreviewTabs()->currentIndex(), 1);
    EXPECT_FALSE(page.EffectCombo()->isVisibleTo(&page));
    ASSERT_EQ(page.ImageCombo()->count(), 2);
    EXPECT_EQ(page.ImageCombo()->currentIndex(), 1); // none yet
    page.ImageCombo()->setCurrentIndex(0); // an image with colour only: centred
    EXPECT_EQ(page.PlacementCombo()->currentIndex(), 1);
    page.PlacementCombo()->setCurrentIndex(2); // tile
    page.ImageCombo()->setCurrentIndex(1);     // the empty entry: back to colour only
    EXPECT_EQ(page.PlacementCombo()->currentIndex(), 0);
    page.ImageCombo()->setCurrentIndex(0);
    EXPECT_EQ(page.PlacementCombo()->currentIndex(), 1);
    EXPECT_EQ(page.WorkingCopy().eventBackImage, QStringLiteral("sky.jpg"));
    EXPECT_EQ(page.WorkingCopy().eventBackStyle, 1);

    page.SelectNode(leaf(kMainBackColorSlot));
    EXPECT_EQ(page.PreviewTabs()->currentIndex(), 0);
    EXPECT_EQ(page.ImageCombo()->currentIndex(), 1); // the main log has none
    page.SelectNode(leaf(kEffectColorSlot));
    page.EffectCombo()->setCurrentIndex(3);
    EXPECT_EQ(page.WorkingCopy().effectStyle, 3);
    EXPECT_EQ(page.WorkingCopy().mainBackImage, QString());
    EXPECT_EQ(page.WorkingCopy().eventBackImage, QStringLiteral("sky.jpg"));
    page.Apply();
    EXPECT_EQ(running.logView.effectStyle, 3);
    EXPECT_EQ(running.logView.eventBackStyle, 1);
}

TEST_F(ThemePagesTest, TheLinkStyleNeverTakesAFont)
{
    CLogThemePage page(services);
    page.Initialize();
    pickers.font = MakeThemeFont(20, u"B");
    page.SelectNode(0); // the root of the fonts
    page.ChooseFont();
    EXPECT_EQ(page.WorkingCopy().fonts[StyleTime].pointSize, 20);
    EXPECT_EQ(page.WorkingCopy().fonts[StyleLink], DefaultLogViewTheme().fonts[StyleLink]);
}

TEST_F(ThemePagesTest, TheListPreviewsShowTheLabelsAndIcons)
{
    CServerThemePage servers(services);
    servers.Initialize();
    EXPECT_EQ(servers.PreviewLabel(0), QStringLiteral("通常"));
    EXPECT_EQ(servers.PreviewLabel(2), QStringLiteral("未読 (8)"));
    EXPECT_EQ(servers.Preview()->topLevelItem(3)->text(0), QStringLiteral("キーワード (8)"));

    CUserThemePage users(services);
    users.Initialize();
    EXPECT_EQ(users.Preview()->count(), 9);
    EXPECT_EQ(users.Preview()->item(8)->text(), QStringLiteral("グループ6"));
    const QImage plain = users.PreviewIcon().toImage();
    users.OtherStripBox()->click();
    EXPECT_NE(users.PreviewIcon().toImage(), plain);
    users.Apply();
    EXPECT_EQ(running.userList.showNaruto, 1);
}

TEST_F(ThemePagesTest, TheFormatPageTogglesMarksAndEditsRows)
{
    CFormatThemePage page(services);
    page.Initialize();
    QTreeWidget* list = page.List();
    ASSERT_EQ(list->topLevelItemCount(), 29);
    EXPECT_EQ(list->topLevelItem(RecordPrivmsg)->text(0), QStringLiteral("Privmsg"));
    EXPECT_EQ(list->topLevelItem(RecordPrivmsg)->text(1), QStringLiteral("○"));
    EXPECT_EQ(list->topLevelItem(RecordCaption)->text(1), QString());
    EXPECT_EQ(list->topLevelItem(RecordPlace1)->text(1), QString());
    page.ToggleCell(RecordPlace1, 1);
    EXPECT_EQ(list->topLevelItem(RecordPlace1)->text(1), QString());
    page.ToggleCell(RecordPrivmsg, 1);
    EXPECT_EQ(list->topLevelItem(RecordPrivmsg)->text(1), QString());

    EXPECT_FALSE(page.EditButton()->isEnabled());
    list->setCurrentItem(list->topLevelItem(RecordJoin));
    EXPECT_TRUE(page.EditButton()->isEnabled());
    QString caption;
    QTimer::singleShot(0, [&caption] {
        auto* dialog = qobject_cast<CFormatDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        dialog->FormatEdit()->setText(QStringLiteral("*%n が来た"));
        dialog->EventLogBox()->setChecked(false);
        dialog->accept();
    });
    page.EditSelectedRow();
    EXPECT_EQ(caption, QStringLiteral("メッセージ書式 - Join"));
    EXPECT_EQ(list->topLevelItem(RecordJoin)->text(3), QStringLiteral("*%n が来た"));
    EXPECT_EQ(list->topLevelItem(RecordJoin)->text(2), QString());
    page.Apply();
    EXPECT_EQ(running.format.records[RecordJoin].format, QStringLiteral("*%n が来た"));
    EXPECT_EQ(running.format.records[RecordJoin].showEventLog, 0);
    EXPECT_EQ(running.format.records[RecordPrivmsg].showMainLog, 0);
}

TEST(FormatDialog, LimitsTheTextAndDisablesAMissingColumn)
{
    CFormatDlg dialog(RecordPlace1, 3, 1, QString(300, u'a'));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("メッセージ書式 - 場所1"));
    EXPECT_EQ(dialog.FormatEdit()->text().size(), 255);
    EXPECT_EQ(dialog.FormatEdit()->maxLength(), 255);
    EXPECT_FALSE(dialog.MainLogBox()->isEnabled());
    EXPECT_TRUE(dialog.EventLogBox()->isEnabled());
    EXPECT_TRUE(dialog.EventLogBox()->isChecked());
}

TEST(AboutDialog, ShowsTheVersionAndKeepsEmptyLicenceLines)
{
    EXPECT_EQ(AboutTextLines("a\r\n\r\nb\n\nc\n"), (QStringList{"a", "", "b", "", "c"}));
    EXPECT_EQ(AboutTextLines(QByteArray("a\nb\0hidden", 10)), (QStringList{"a", "b"}));

    CountingBeeper beeper;
    NoUrls urls;
    CAboutDlg dialog(urls, beeper);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About"));
    EXPECT_TRUE(dialog.BuildLine()->text().contains(GetFileVersionString()));
    EXPECT_FALSE(GetFileVersionString().isEmpty());
    const QStringList lines = dialog.TextView()->Lines();
    EXPECT_GT(lines.size(), 100);
    EXPECT_TRUE(lines.contains(QString()));
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("Apache License")));
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE")));
}


} // namespace
