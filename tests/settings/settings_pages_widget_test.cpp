#include "settings/pages/settings_sheet.h"

#include "app/keys/hot_key_edit.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "core/util/key_code.h"
#include "macro/plugin_host.h"
#include "platform/sound_service.h"
#include "settings/pages/plugin_buttons.h"
#include "settings/sheet/folder_picker.h"
#include "settings/sheet/integer_edit.h"
#include "settings/sheet/property_page.h"

#include "support/user_answer_fakes.h"
#include "support/recording_ddx_presenter.h"
#include "support/recording_sound_service.h"
#include "support/temp_profile.h"

#include "view/log_view/beeper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// Answers the folder question with the folder it holds (null: the user cancels).
class AnsweringFolderPicker : public IFolderPicker
{
public:
    QString PickFolder(QWidget* /*owner*/, const QString& title, const QString& start) override
    {
        asked << title + QLatin1Char('|') + start;
        return answer;
    }
    QString answer;
    QStringList asked;
};

// Page indexes of the sheet without extra pages.
enum SheetPage : int
{
    kConnect = 0,
    kEvent,
    kUnread,
    kKeyword,
    kSound,
    kAction,
    kOperate,
    kLogView,
    kLogFile,
    kChannelList,
    kUserList,
    kHotKey,
    kDcc,
    kDccRecv,
    kDccSend,
    kDccChat,
    kPlugin,
};

QString TreeText(const QTreeWidgetItem* item, int depth = 0)
{
    QString text = QString(depth * 2, u' ') + item->text(0) + QLatin1Char('\n');
    for (int i = 0; i < item->childCount(); ++i)
        text += TreeText(item->child(i), depth + 1);
    return text;
}

// Whether every section the sheet edits is the same.
bool SameSheetSections(const CSettings& a, const CSettings& b)
{
    return a.connect == b.connect && a.event == b.event && a.unread == b.unread && a.keyword == b.keyword &&
           a.sound == b.sound && a.action == b.action && a.authority == b.authority && a.logView == b.logView &&
           a.logFile == b.logFile && a.channelList == b.channelList && a.userList == b.userList &&
           a.hotKey == b.hotKey && a.dccCtcp == b.dccCtcp && a.dccRecv == b.dccRecv && a.dccSend == b.dccSend &&
           a.dccChat == b.dccChat;
}

class SettingsSheetTest : public ::testing::Test
{
protected:
    SettingsSheetTest()
    {
        LoadGeneralSettings(generalFile, settings, folder.Path("docs/"));
        original = settings;
    }

    CPropertyTree& Sheet()
    {
        if (!sheet)
            sheet = BuildSettingsSheet(context, nullptr, 0);
        return *sheet;
    }
    // Shows the sheet on a page and gives the page's control.
    template <typename T = QWidget> T* Field(int page, int controlId)
    {
        if (!Sheet().isVisible())
            Sheet().show();
        EXPECT_TRUE(Sheet().SetCurrentPage(page));
        return Sheet().Page(page)->findChild<T*>(QString::number(controlId));
    }
    void SetInteger(int page, int controlId, const QString& text)
    {
        Field<CIntegerEdit>(page, controlId)->SetText(text);
    }
    bool Ok()
    {
        Sheet().accept();
        return Sheet().result() == QDialog::Accepted;
    }

    TempFolder folder;
    QString generalFile = folder.Path("general.ini");
    CSettings settings;
    CSettings original;
    RecordingDdxPresenter presenter;
    CountingBeeper beeper;
    AnsweringFolderPicker folders;
    CRecordingSoundService sounds;
    CSettingsSheetContext context{settings, generalFile, folder.Path("sound/"), {presenter, beeper, folders}, sounds};
    std::unique_ptr<CPropertyTree> sheet;
};

TEST_F(SettingsSheetTest, TreeOfEveryPageWithTheExtraPagesBeforeThePlugins)
{
    context.extraPages.push_back(
        {QStringLiteral("表示テーマ"), [] { return std::make_unique<CPropertyPage>(256, "表示テーマ"); }});
    context.extraPages.push_back({QStringLiteral("表示テーマ\\ログ表示"),
                                  [] { return std::make_unique<CPropertyPage>(257, "表示テーマ\\ログ表示"); }});
    CPropertyTree& tree = Sheet();
    EXPECT_EQ(tree.windowTitle(), QStringLiteral("設定"));
    ASSERT_EQ(tree.PageCount(), 19);
    QString text;
    for (int i = 0; i < tree.Tree()->topLevelItemCount(); ++i)
        text += TreeText(tree.Tree()->topLevelItem(i));
    EXPECT_EQ(
        text,
        QStringLiteral(
            "接続\n"
            "イベント\n  未読\n  キーワード\n  サウンド\n"
            "動作\n  権限管理\n  ログ画面\n  ログ保存\n  チャンネルリスト\n  ユーザーリスト\n  ショートカットキー\n"
            "DCC/CTCP\n  ファイル受信\n  ファイル送信\n  チャット\n"
            "表示テーマ\n  ログ表示\n"
            "プラグイン\n"));
    tree.show();
    EXPECT_EQ(tree.CurrentPage(), 0);
    EXPECT_EQ(tree.CaptionText(), QStringLiteral(" 接続"));
    EXPECT_EQ(tree.Page(0)->objectName(), "240");
    // Only the page shown has been made.
    for (int page = 1; page < tree.PageCount(); ++page)
        EXPECT_EQ(tree.Page(page), nullptr) << page;
    tree.Tree()->setCurrentItem(tree.Tree()->topLevelItem(2)); // 動作
    EXPECT_EQ(tree.CurrentPage(), kAction);
    EXPECT_EQ(tree.CaptionText(), QStringLiteral(" 動作"));
}

TEST_F(SettingsSheetTest, IntegerFieldsReportWhatTheyCannotTake)
{
    const struct
    {
        int page;
        int control;
        const char* text;
        const char* shown; // empty: taken
        int beeps;
    } cases[] = {
        {kConnect, 1342, "abc", "balloon 1342.edit 無効なデータ 変換できない無効な文字列です", 0},
        {kConnect, 1342, "301", "balloon 1342.edit 無効なデータ 30 から 300 までの整数値を入力してください", 0},
        {kConnect, 1342, "29", "balloon 1342.edit 無効なデータ 30 から 300 までの整数値を入力してください", 0},
        {kConnect, 1347, "0", "", 0},
        {kEvent, 1375, "101", "balloon 1375.edit 無効なデータ 0 から 100 までの整数値を入力してください", 0},
        {kUnread, 1412, "-32767", "", 0},
        {kUnread, 1412, "-32768", "balloon 1412.edit 無効なデータ -32767 から 32767 までの整数値を入力してください", 0},
        {kOperate, 1506, "61", "balloon 1506.edit 無効なデータ 0 から 60 までの整数値を入力してください", 0},
        {kAction, 1481, "0", "", 1},
        {kAction, 1481, "x", "", 1},
        {kLogView, 1541, "301", "balloon 1541.edit 無効なデータ 0 から 300 までの整数値を入力してください", 0},
        {kDcc, 1642, "1023", "balloon 1642.edit 無効なデータ 1024 から 65535 までの整数値を入力してください", 0},
        {kDccRecv, 1679, "0", "balloon 1679.edit 無効なデータ 1 から 120 までの整数値を入力してください", 0},
        {kDccSend, 1700, "101", "balloon 1700.edit 無効なデータ 0 から 100 までの整数値を入力してください", 0},
        {kDccChat, 1720, "-1", "balloon 1720.edit 無効なデータ 0 から 100 までの整数値を入力してください", 0},
    };
    for (const auto& c : cases) {
        sheet.reset();
        settings = original;
        presenter.shown.clear();
        beeper.beeps = 0;
        SetInteger(c.page, c.control, QString::fromUtf8(c.text));
        Sheet().SetCurrentPage(kConnect);
        const bool refused = QString::fromUtf8(c.shown) != "" || c.beeps > 0;
        EXPECT_EQ(Ok(), !refused) << c.control << " " << c.text;
        EXPECT_EQ(presenter.shown,
                  QString::fromUtf8(c.shown).isEmpty() ? QStringList() : QStringList{QString::fromUtf8(c.shown)})
            << c.control << " " << c.text;
        EXPECT_EQ(beeper.beeps, c.beeps) << c.control;
        if (refused) {
            // The failing page is shown with its field focused, and nothing was written back.
            EXPECT_EQ(Sheet().CurrentPage(), c.page) << c.control;
            EXPECT_EQ(Sheet().focusWidget(), Field<CIntegerEdit>(c.page, c.control)->Edit()) << c.control;
            EXPECT_TRUE(SameSheetSections(settings, original)) << c.control;
        }
    }
}

TEST_F(SettingsSheetTest, AFailingPageKeepsEveryOtherPageUnapplied)
{
    Field<QCheckBox>(kConnect, 1341)->setChecked(!original.connect.forcePong);
    SetInteger(kEvent, 1375, "7");
    SetInteger(kDcc, 1648, "31");
    Sheet().SetCurrentPage(kEvent);
    EXPECT_FALSE(Ok());
    EXPECT_EQ(Sheet().CurrentPage(), kDcc);
    EXPECT_EQ(settings.connect, original.connect);
    EXPECT_EQ(settings.event, original.event);

    SetInteger(kDcc, 1648, "30");
    EXPECT_TRUE(Ok());
    EXPECT_EQ(settings.connect.forcePong, original.connect.forcePong ? 0 : 1);
    EXPECT_EQ(settings.event.inviteDialogLimit, 7);
    EXPECT_EQ(settings.dccCtcp.blockCtcpSpan, 30);
}

TEST_F(SettingsSheetTest, PagesNeverOpenedAreNotAppliedAndCancelChangesNothing)
{
    // Stored out of order: applying the DCC page would put them in order.
    settings.dccCtcp.portBegin = 6000;
    settings.dccCtcp.portEnd = 5000;
    settings.unread.balloonPosition = 9;
    SetInteger(kConnect, 1345, "77");
    EXPECT_TRUE(Ok());
    EXPECT_EQ(settings.connect.reconnectInterval, 77);
    EXPECT_EQ(settings.dccCtcp.portBegin, 6000);
    EXPECT_EQ(settings.unread.balloonPosition, 9);

    const CSettings before = settings;
    sheet.reset();
    SetInteger(kConnect, 1345, "78");
    Field<QCheckBox>(kUserList, 1612)->setChecked(!before.userList.showAddress);
    Field<QPlainTextEdit>(kKeyword, 1445)->setPlainText("new");
    Sheet().reject();
    EXPECT_TRUE(SameSheetSections(settings, before));
}

TEST_F(SettingsSheetTest, PortsAreShownAndStoredLowToHigh)
{
    settings.dccCtcp.portBegin = 6000;
    settings.dccCtcp.portEnd = 5000;
    EXPECT_EQ(Field<CIntegerEdit>(kDcc, 1642)->Text(), "5000");
    EXPECT_EQ(Field<CIntegerEdit>(kDcc, 1644)->Text(), "6000");
    SetInteger(kDcc, 1642, "7000");
    SetInteger(kDcc, 1644, "6500");
    EXPECT_TRUE(Ok());
    EXPECT_EQ(settings.dccCtcp.portBegin, 6500);
    EXPECT_EQ(settings.dccCtcp.portEnd, 7000);
}

TEST_F(SettingsSheetTest, ListsDropBlankLinesAndFoldersComeFromThePicker)
{
    Field<QPlainTextEdit>(kKeyword, 1445)->setPlainText("\n\n  \n");
    Field<QPlainTextEdit>(kKeyword, 1446)->setPlainText("spam\r\n\r\negg\n");
    Field<QPlainTextEdit>(kLogFile, 1964)->setPlainText("\n\n");
    Field<QRadioButton>(kLogFile, 1963)->setChecked(true);
    Field<QPlainTextEdit>(kLogView, 1545)->setPlainText("http\nirc\n");

    auto* savePath = Field<QLineEdit>(kLogFile, 1950);
    savePath->setText("/old");
    folders.answer = folder.Path("logs");
    QTest::mouseClick(Field<QPushButton>(kLogFile, 1951), Qt::LeftButton);
    EXPECT_EQ(savePath->text(), folder.Path("logs"));
    EXPECT_EQ(folders.asked, QStringList{QStringLiteral("保存先フォルダを選択してください|/old")});
    folders.answer = QString();
    QTest::mouseClick(Field<QPushButton>(kDccRecv, 1671), Qt::LeftButton);
    EXPECT_EQ(Field<QLineEdit>(kDccRecv, 1670)->text(), original.dccRecv.savePath);

    EXPECT_TRUE(Ok());
    EXPECT_EQ(settings.keyword.validKeys, QStringList{"  "});
    EXPECT_EQ(settings.keyword.invalidKeys, QStringList({"spam", "egg"}));
    EXPECT_TRUE(settings.logFile.channels.isEmpty());
    EXPECT_EQ(settings.logFile.listType, 1);
    EXPECT_EQ(settings.logFile.savePath, folder.Path("logs"));
    EXPECT_EQ(settings.logView.schemes, QStringList({"http", "irc"}));
    EXPECT_EQ(settings.dccRecv.savePath, original.dccRecv.savePath);
}

TEST_F(SettingsSheetTest, CombosAreFilledInTheirStoredOrder)
{
    settings.channelList.actionOnOnlineChannel = 1;
    auto* combo = Field<QComboBox>(kChannelList, 1584);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "退室");
    EXPECT_EQ(combo->currentText(), "設定");
    Field<QComboBox>(kEvent, 1374)->setCurrentIndex(3);
    Field<QComboBox>(kAction, 1478)->setCurrentIndex(2);
    EXPECT_EQ(Field<QComboBox>(kAction, 1478)->currentText(), "再度入力を求める");
    EXPECT_TRUE(Ok());
    EXPECT_EQ(settings.event.actionOnInvite, 3);
    EXPECT_EQ(settings.action.actionOnNickUsed, 2);
}

TEST_F(SettingsSheetTest, ThePositionPickerFillsTheFieldsAndChoosesTheFreePosition)
{
    settings.unread.balloonPosition = 1;
    QWidget* picker = Field(kUnread, 1416);
    ASSERT_NE(picker, nullptr);
    QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseRelease(picker, Qt::LeftButton, {}, QPoint(40, 50));
    const QPoint screen = picker->mapToGlobal(QPoint(40, 50));
    EXPECT_EQ(Field<CIntegerEdit>(kUnread, 1412)->Text(), QString::number(screen.x()));
    EXPECT_EQ(Field<CIntegerEdit>(kUnread, 1414)->Text(), QString::number(screen.y()));
    EXPECT_TRUE(Field<QRadioButton>(kUnread, 1411)->isChecked());
    EXPECT_FALSE(Field<QRadioButton>(kUnread, 1408)->isChecked());
    EXPECT_EQ(settings.unread.balloonPosition, 1); // nothing stored before OK

    // Escape and the right button end without a position.
    Field<CIntegerEdit>(kUnread, 1412)->SetText("5");
    QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::keyClick(picker, Qt::Key_Escape);
    QTest::mouseRelease(picker, Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mousePress(picker, Qt::RightButton, {}, QPoint(60, 60));
    EXPECT_EQ(Field<CIntegerEdit>(kUnread, 1412)->Text(), "5");

    EXPECT_TRUE(Ok());
    EXPECT_EQ(settings.unread.balloonPosition, 4);
    EXPECT_EQ(settings.unread.balloonX, 5);
    EXPECT_EQ(settings.unread.balloonY, screen.y());
}

TEST_F(SettingsSheetTest, TheActionPageTakesEnterAsTheHotKey)
{
    auto* key = Field<CHotKeyEdit>(kAction, 1473);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->KeyCode(), original.action.hotKey);
    key->setFocus();
    QTest::keyClick(key, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(Ok());
    EXPECT_EQ(settings.action.hotKey, kKeyCtrl | 0x0D);
}

class HotKeyPageTest : public SettingsSheetTest
{
protected:
    QTreeWidgetItem* Row(int index) { return Field<QTreeWidget>(kHotKey, 1630)->topLevelItem(index); }
    void Change(int index, int key)
    {
        Field<QTreeWidget>(kHotKey, 1630)->setCurrentItem(Row(index));
        Field<CHotKeyEdit>(kHotKey, 1631)->SetKeyCode(key);
        QTest::mouseClick(Field<QPushButton>(kHotKey, 1632), Qt::LeftButton);
    }
};

TEST_F(HotKeyPageTest, RowsFollowTheCommandTableAndADuplicateIsRefused)
{
    auto* list = Field<QTreeWidget>(kHotKey, 1630);
    ASSERT_EQ(list->topLevelItemCount(), kCommandKeyCount);
    EXPECT_EQ(list->headerItem()->text(0), "動作");
    EXPECT_EQ(list->headerItem()->text(1), "割り当てキー");
    EXPECT_EQ(Row(0)->text(0), "接続");
    EXPECT_EQ(Row(0)->text(1), "Alt + C");
    EXPECT_FALSE(Field<QPushButton>(kHotKey, 1632)->isEnabled());
    list->setCurrentItem(Row(1));
    EXPECT_TRUE(Field<QPushButton>(kHotKey, 1632)->isEnabled());
    EXPECT_EQ(Field<CHotKeyEdit>(kHotKey, 1631)->KeyCode(), settings.hotKey.keys[1]);

    const int connectKey = settings.hotKey.keys[0];
    const int disconnectKey = settings.hotKey.keys[1];
    Change(1, connectKey);
    EXPECT_EQ(presenter.shown, QStringList{"box 251 重複した設定 同じ設定が既に存在します"});
    EXPECT_EQ(Row(0)->text(1), "Alt + C");
    EXPECT_EQ(Row(1)->text(1), "Alt + Q");

    // Clearing is always taken; then the freed key can go elsewhere.
    Change(0, 0);
    EXPECT_EQ(Row(0)->text(1), "");
    Change(1, connectKey);
    EXPECT_EQ(Row(1)->text(1), "Alt + C");
    EXPECT_EQ(presenter.shown.size(), 1);

    // Sorting the list does not mix up which command a row is.
    list->sortItems(1, Qt::DescendingOrder);
    EXPECT_TRUE(Ok());
    EXPECT_EQ(settings.hotKey.keys[0], 0);
    EXPECT_EQ(settings.hotKey.keys[1], connectKey);
    EXPECT_NE(disconnectKey, connectKey);
    EXPECT_EQ(settings.hotKey.keys[2], original.hotKey.keys[2]);
}

TEST_F(HotKeyPageTest, ADoubleClickOrSpaceOverARowGoesToTheKeyField)
{
    auto* list = Field<QTreeWidget>(kHotKey, 1630);
    auto* key = Field<CHotKeyEdit>(kHotKey, 1631);
    const QRect row = list->visualItemRect(Row(3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(Sheet().focusWidget(), key);
    EXPECT_EQ(key->KeyCode(), settings.hotKey.keys[3]);

    list->setFocus();
    QCursor::setPos(list->viewport()->mapToGlobal(row.center()));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(Sheet().focusWidget(), key);
}

class SoundPageTest : public SettingsSheetTest
{
protected:
    SoundPageTest()
    {
        QDir().mkpath(folder.Path("sound/folder.wav"));
        for (const char* name : {"b.wav", "A.wav", "c.WAV", "notes.txt"})
            folder.WriteBytes(QStringLiteral("sound/") + name, "RIFF");
    }
    QTreeWidget* List() { return Field<QTreeWidget>(kSound, 1930); }
    QComboBox* OpenCombo(int row)
    {
        List()->setCurrentItem(List()->topLevelItem(row));
        QTest::mouseClick(Field<QPushButton>(kSound, 1933), Qt::LeftButton);
        return List()->viewport()->findChild<QComboBox*>("InPlaceCombo");
    }
    static void LoseFocus(QComboBox* combo)
    {
        combo->hidePopup();
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(combo, &out);
    }
};

TEST_F(SoundPageTest, TheComboOffersWavesThenSystemSoundsThenNothing)
{
    EXPECT_EQ(List()->topLevelItemCount(), 16);
    EXPECT_EQ(List()->topLevelItem(0)->text(0), "接続成功");
    EXPECT_EQ(List()->topLevelItem(15)->text(0), "ファイル送信失敗");
    QComboBox* combo = OpenCombo(kSoundInvited);
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    ASSERT_GE(items.size(), 6);
    EXPECT_EQ(items.mid(0, 3), QStringList({"A.wav", "b.wav", "c.WAV"}));
    EXPECT_EQ(items[3], "*一般の警告音");
    EXPECT_EQ(items.indexOf("*情報"), 5);
    EXPECT_EQ(items.last(), "");
    EXPECT_EQ(items.size(), 3 + static_cast<int>(SystemSounds().size()) + 1);

    combo->setCurrentIndex(items.indexOf("*情報"));
    LoseFocus(combo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(List()->viewport()->findChild<QComboBox*>("InPlaceCombo"), nullptr);
    EXPECT_EQ(List()->topLevelItem(kSoundInvited)->text(1), "*情報");

    combo = OpenCombo(kSoundKicked);
    combo->setCurrentIndex(1);
    LoseFocus(combo);
    EXPECT_TRUE(Ok());
    EXPECT_EQ(settings.sound.files[kSoundInvited], "*SystemAsterisk");
    EXPECT_EQ(settings.sound.files[kSoundKicked], "b.wav");

    // Opened again, the stored alias shows its label.
    sheet.reset();
    EXPECT_EQ(List()->topLevelItem(kSoundInvited)->text(1), "*情報");
}

TEST_F(SoundPageTest, SpaceOrADoubleClickOpensTheComboAndEscapeKeepsTheCell)
{
    settings.sound.files[kSoundKeyword] = "A.wav";
    List()->setCurrentItem(List()->topLevelItem(kSoundKeyword));
    QTest::keyClick(List(), Qt::Key_Space);
    auto* combo = List()->viewport()->findChild<QComboBox*>("InPlaceCombo");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "A.wav");
    const QRect cell = List()->visualItemRect(List()->topLevelItem(kSoundKeyword));
    EXPECT_EQ(combo->geometry().top(), cell.top());
    EXPECT_EQ(combo->geometry().left(), List()->columnViewportPosition(1));
    combo->hidePopup();
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(List()->topLevelItem(kSoundKeyword)->text(1), "A.wav");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, cell.center());
    combo = List()->viewport()->findChild<QComboBox*>("InPlaceCombo");
    ASSERT_NE(combo, nullptr);
    combo->hidePopup();
    combo->setCurrentIndex(combo->count() - 1);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(List()->topLevelItem(kSoundKeyword)->text(1), "");
    EXPECT_FALSE(Field<QPushButton>(kSound, 1932)->isEnabled());
}

TEST_F(SoundPageTest, PlayingGoesThroughTheSoundService)
{
    settings.sound.files[kSoundConnected] = "*SystemHand";
    settings.sound.files[kSoundDisconnect] = "A.wav";
    settings.sound.files[kSoundMessage] = "";
    settings.sound.files[kSoundNewTalk] = "*NoSuchAlias";
    auto* play = Field<QPushButton>(kSound, 1932);
    const struct
    {
        int row;
        bool enabled;
        std::vector<CRecordingSoundService::Played> played;
    } cases[] = {
        {kSoundConnected, true, {{true, "SystemHand"}}},
        {kSoundDisconnect, true, {{false, folder.Path("sound/A.wav")}}},
        {kSoundMessage, false, {}},
        {kSoundNewTalk, true, {}},
    };
    for (const auto& c : cases) {
        sounds.played.clear();
        List()->setCurrentItem(List()->topLevelItem(c.row));
        EXPECT_EQ(play->isEnabled(), c.enabled) << c.row;
        QTest::mouseClick(play, Qt::LeftButton);
        EXPECT_EQ(sounds.played, c.played) << c.row;
    }
    // A right click on a row plays that row.
    sounds.played.clear();
    const QRect row = List()->visualItemRect(List()->topLevelItem(kSoundConnected));
    QTest::mousePress(List()->viewport(), Qt::RightButton, {}, row.center());
    EXPECT_EQ(sounds.played, (std::vector<CRecordingSoundService::Played>{{true, "SystemHand"}}));
}

TEST_F(SettingsSheetTest, OkWritesTheSectionsInOrderAndAReloadHasTheNewValues)
{
    QTimer::singleShot(0, [this] {
        auto* shown = qobject_cast<CPropertyTree*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->CaptionText(), QStringLiteral(" 接続"));
        shown->findChild<CIntegerEdit*>("1342")->SetText("250");
        shown->SetCurrentPage(kDcc);
        shown->findChild<CIntegerEdit*>("1642")->SetText("6000");
        shown->findChild<CIntegerEdit*>("1644")->SetText("5000");
        shown->SetCurrentPage(kLogView);
        shown->findChild<QCheckBox*>("1530")->setChecked(!original.logView.autoCopy);
        QTest::mouseClick(shown->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    bool extraWritten = false;
    context.writeExtraSections = [&] { extraWritten = QFile::exists(generalFile); };
    ASSERT_TRUE(RunSettingsSheet(context, nullptr, 0));
    EXPECT_TRUE(extraWritten);

    QStringList sections;
    for (const QByteArray& line : folder.ReadBytes("general.ini").split('\n'))
        if (line.startsWith('['))
            sections << QString::fromUtf8(line.trimmed());
    EXPECT_EQ(sections, QStringList({"[Connect]", "[Event]", "[Unread]", "[Keyword]", "[Sound]", "[Action]",
                                     "[Authority]", "[LogView]", "[LogFile]", "[ChannelList]", "[UserList]", "[HotKey]",
                                     "[DccCtcp]", "[DccRecv]", "[DccSend]", "[DccChat]"}));

    CSettings reloaded;
    LoadGeneralSettings(generalFile, reloaded, folder.Path("docs/"));
    EXPECT_EQ(reloaded.connect.pongInterval, 250);
    EXPECT_EQ(reloaded.dccCtcp.portBegin, 5000);
    EXPECT_EQ(reloaded.dccCtcp.portEnd, 6000);
    EXPECT_EQ(reloaded.logView.autoCopy, original.logView.autoCopy ? 0 : 1);
    EXPECT_EQ(reloaded.connect, settings.connect);
    EXPECT_EQ(reloaded.hotKey, settings.hotKey);
    EXPECT_EQ(reloaded.sound, settings.sound);
}

TEST_F(SettingsSheetTest, CancelOfTheModalRunWritesNothing)
{
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<CPropertyTree*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        shown->findChild<CIntegerEdit*>("1342")->SetText("250");
        QTest::mouseClick(shown->findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    EXPECT_FALSE(RunSettingsSheet(context, nullptr, 0));
    EXPECT_FALSE(QFile::exists(generalFile));
    EXPECT_TRUE(SameSheetSections(settings, original));
}

class PluginPageTest : public SettingsSheetTest
{
protected:
    // The calls the loaded recorder plugin has seen.
    QString RecorderLog() const
    {
        void* module =
            ::dlopen(QFile::encodeName(folder.Path("plugins/recorder.so")).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (module == nullptr)
            return QStringLiteral("(not loaded)");
        const auto log = reinterpret_cast<const char* (*)()>(::dlsym(module, "TestPluginLog"));
        QString text = QString::fromUtf8(log());
        ::dlclose(module);
        return text;
    }

    CServerTree tree{settings};
    CPluginHost host{tree};
    CHostPluginButtons buttons{host};
};

TEST_F(PluginPageTest, WithoutPluginsTheListIsEmptyAndTheButtonsOff)
{
    EXPECT_EQ(Field<QListWidget>(kPlugin, 1980)->count(), 0);
    EXPECT_FALSE(Field<QPushButton>(kPlugin, 1981)->isEnabled());
    EXPECT_FALSE(Field<QPushButton>(kPlugin, 1982)->isEnabled());
}

TEST_F(PluginPageTest, TheButtonsCallThePluginWithTheSheetWindow)
{
    struct NoLog : IPluginHostLog
    {
        void AddEventLogLine(const QString&) override {}
    } log;
    QDir().mkpath(folder.Path("plugins"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VESKER_TEST_PLUGIN_DIR "/test_plugin_recorder.so"),
                            folder.Path("plugins/recorder.so")));
    host.LoadPlugins(folder.Path("plugins"), log);
    ASSERT_EQ(host.PluginCount(), 1u);
    context.plugins = &buttons;

    auto* list = Field<QListWidget>(kPlugin, 1980);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Recorder 記録    [recorder.so]");
    list->setCurrentRow(0);
    EXPECT_TRUE(Field<QPushButton>(kPlugin, 1981)->isEnabled());
    QTest::mouseClick(Field<QPushButton>(kPlugin, 1981), Qt::LeftButton);
    QTest::mouseClick(Field<QPushButton>(kPlugin, 1982), Qt::LeftButton);
    EXPECT_EQ(RecorderLog(), "button 10\nbutton 11\n");

    // A click below the last line chooses none.
    const QRect line = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(line.center().x(), line.bottom() + 20));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_FALSE(Field<QPushButton>(kPlugin, 1982)->isEnabled());
    host.UnloadPlugins();
}

} // namespace
