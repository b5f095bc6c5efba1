#include "core/records/items_file.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "res/string_table.h"
#include "settings/dialogs/channel_dlg.h"
#include "settings/server_item/channel_page.h"
#include "settings/server_item/server_item_sheet.h"
#include "settings/sheet/integer_edit.h"

#include "support/user_answer_fakes.h"
#include "support/recording_ddx_presenter.h"
#include "support/temp_profile.h"

#include "view/log_view/beeper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class ServerItemSheetTest : public ::testing::Test
{
protected:
    ServerItemSheetTest()
    {
        folder.WriteBytes("servers.txt", "-IRCnet\n-WIDE\nirc.first.jp\nirc.second.jp\n");
        m_context = std::make_unique<CServerSheetContext>(CServerSheetContext{
            tree, settings, errors, beeper, folder.Path("items.ini"), folder.Path("servers.txt"),
            {"alpha", "beta", "gamma"},
            [this](ItemId server, const QString& line) {
                sent << QString::number(server) + u' ' + line;
                return true;
            },
            &importRect});
    }

    ItemId AddServer(const QString& name, int kind = kKindServerDisconnected)
    {
        CServerItem record;
        record.name = name;
        record.host = "irc.example.net";
        return tree.AddItem(kTreeRoot, name, kind, &record);
    }
    std::unique_ptr<CServerItemSheet> Sheet(ItemId server = kNoItem)
    {
        return std::make_unique<CServerItemSheet>(*m_context, server);
    }
    template <typename T> static T* Control(const QWidget& sheet, int id)
    {
        return sheet.findChild<T*>(QString::number(id));
    }
    static void Type(const QWidget& sheet, int id, const QString& text)
    {
        QWidget* control = Control<QWidget>(sheet, id);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setEditText(text);
        else if (auto* integer = qobject_cast<CIntegerEdit*>(control))
            integer->SetText(text);
        else
            qobject_cast<QLineEdit*>(control)->setText(text);
    }

    TempFolder folder;
    CSettings settings;
    CServerTree tree{settings};
    RecordingDdxPresenter errors;
    CountingBeeper beeper;
    QRect importRect;
    QStringList sent;

private:
    std::unique_ptr<CServerSheetContext> m_context;
};

TEST_F(ServerItemSheetTest, NewServerIsAddedDisconnectedWithItsChannelsAndSaved)
{
    auto sheet = Sheet();
    EXPECT_EQ(sheet->windowTitle(), QString::fromUtf8("サーバーアイテムの新規作成"));
    ASSERT_EQ(sheet->Tabs()->count(), 5);
    QStringList tabs;
    for (int i = 0; i < 5; ++i)
        tabs << sheet->Tabs()->tabText(i);
    EXPECT_EQ(tabs, QString::fromUtf8("接続,詳細,プロキシ,チャンネル,マクロ").split(u','));
    // The host list comes from servers.txt; the first host without "-" is offered.
    auto* host = Control<QComboBox>(*sheet, 1001);
    EXPECT_EQ(host->count(), 4);
    EXPECT_EQ(host->currentText(), "irc.first.jp");
    EXPECT_EQ(sheet->ChannelPage()->List()->topLevelItemCount(), 0);

    Type(*sheet, 1000, "MyNet");
    Control<QCheckBox>(*sheet, 1004)->setChecked(true);
    Type(*sheet, 1010, "sha256:" + QString(64, u'b'));
    QDialog* added = sheet->ChannelPage()->AddChannel();
    ASSERT_NE(added, nullptr);
    Type(*added, 1101, "#vesker");
    Control<QCheckBox>(*added, 1108)->setChecked(true);
    added->accept();
    ASSERT_EQ(sheet->ChannelPage()->Rows().Count(), 1);

    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_TRUE(errors.shown.isEmpty()) << errors.shown.join('\n').toStdString();
    const ItemId server = tree.FindChildItem(kTreeRoot, "MyNet");
    ASSERT_NE(server, kNoItem);
    EXPECT_EQ(sheet->Server(), server);
    EXPECT_EQ(tree.GetItemKind(server), kKindServerDisconnected);
    const CServerItem* record = tree.Records().FindServerItem(server);
    EXPECT_EQ(record->host, "irc.first.jp");
    EXPECT_EQ(record->ssl, 1);
    // A pasted fingerprint is kept in the form the connection's error line shows.
    QStringList pairs;
    for (int i = 0; i < 32; ++i)
        pairs << "BB";
    EXPECT_EQ(record->sslFingerprint, pairs.join(u':'));
    const ItemId channel = tree.FindChildItem(server, "#vesker");
    EXPECT_EQ(tree.GetItemKind(channel), kKindChannelJoinPending);

    CServerTree loaded(settings);
    LoadItems(loaded, folder.Path("items.ini"));
    ASSERT_EQ(loaded.GetRootItems().size(), 1u);
    const ItemId saved = loaded.GetRootItems().front();
    EXPECT_EQ(loaded.Records().FindServerItem(saved)->name, "MyNet");
    EXPECT_NE(loaded.FindChildItem(saved, "#vesker"), kNoItem);
}

TEST_F(ServerItemSheetTest, ANameInUseIsRefusedNamingTheExistingItem)
{
    AddServer("Existing");
    auto sheet = Sheet();
    Type(*sheet, 1000, "existing");
    sheet->accept();
    EXPECT_NE(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(errors.shown, QStringList({QString::fromUtf8(
                                "balloon 1000 使用された名前 同名扱いとなるアイテム 「Existing」 が既に存在します")}));
    EXPECT_EQ(tree.GetRootItems().size(), 1u);
}

TEST_F(ServerItemSheetTest, ConnectionFieldErrorsShowOnTheirFields)
{
    struct Case
    {
        int control;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {1000, "", "balloon 1000 無効なデータ 必要な情報が入力されていません"},
        {1000, "a b", "balloon 1000 無効なデータ 使用できない文字が含まれています"},
        {1001, "bad_host", "balloon 1001.edit 無効なデータ 使用できない文字が含まれています"},
        {1002, "0", "balloon 1002.edit 無効なデータ 1 から 65535 までの整数値を入力してください"},
        {1005, "a@b", "balloon 1005 無効なデータ 使用できない文字が含まれています"},
        {1007, "9nick", "balloon 1007 無効なデータ 使用できない文字が含まれています"},
        {1010, "zz", "balloon 1010 無効なデータ 使用できない文字が含まれています"},
    };
    for (const Case& c : cases) {
        errors.shown.clear();
        auto sheet = Sheet();
        Type(*sheet, 1000, "Fine");
        Type(*sheet, c.control, QString::fromUtf8(c.text));
        sheet->accept();
        EXPECT_NE(sheet->result(), QDialog::Accepted) << c.control;
        EXPECT_EQ(errors.shown, QStringList({QString::fromUtf8(c.shown)})) << c.control;
        EXPECT_TRUE(tree.GetRootItems().empty());
    }
}

TEST_F(ServerItemSheetTest, ConnectedServerKeepsItsNameAndLabel)
{
    const ItemId server = AddServer("Live", kKindServerRegistered);
    auto sheet = Sheet(server);
    EXPECT_EQ(sheet->windowTitle(), QString::fromUtf8("サーバーアイテムの設定"));
    EXPECT_TRUE(Control<QLineEdit>(*sheet, 1000)->isReadOnly());
    Type(*sheet, 1007, "renick");
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(tree.Records().FindServerItem(server)->nickname, "renick");

    const ItemId idle = AddServer("Idle");
    auto second = Sheet(idle);
    EXPECT_FALSE(Control<QLineEdit>(*second, 1000)->isReadOnly());
    Type(*second, 1000, "Renamed");
    second->accept();
    EXPECT_EQ(second->result(), QDialog::Accepted);
    EXPECT_EQ(tree.GetItemText(idle), "Renamed");
}

TEST_F(ServerItemSheetTest, CancelLeavesTheRecordAsItWas)
{
    const ItemId server = AddServer("Net");
    auto sheet = Sheet(server);
    Type(*sheet, 1007, "changed");
    sheet->ShowTab(CServerItemSheet::kProxyTab);
    Control<QCheckBox>(*sheet, 1040)->setChecked(true);
    sheet->reject();
    const CServerItem* record = tree.Records().FindServerItem(server);
    EXPECT_EQ(record->nickname, "MyNick");
    EXPECT_EQ(record->useProxy, 0);
    EXPECT_FALSE(QFile::exists(folder.Path("items.ini")));
}

TEST_F(ServerItemSheetTest, AnInvalidTabCannotBeLeft)
{
    auto sheet = Sheet();
    Type(*sheet, 1000, "");
    EXPECT_FALSE(sheet->ShowTab(CServerItemSheet::kDetailTab));
    EXPECT_EQ(sheet->Tabs()->currentIndex(), CServerItemSheet::kServerTab);
    EXPECT_EQ(sheet->Page(CServerItemSheet::kDetailTab), nullptr);
    Type(*sheet, 1000, "Fine");
    EXPECT_TRUE(sheet->ShowTab(CServerItemSheet::kDetailTab));
    EXPECT_NE(sheet->Page(CServerItemSheet::kDetailTab), nullptr);
}

TEST_F(ServerItemSheetTest, EveryFieldHasTheToolTipOfItsNumber)
{
    auto sheet = Sheet();
    Type(*sheet, 1000, "Net");
    for (int tab = 0; tab < CServerItemSheet::kTabCount; ++tab)
        ASSERT_TRUE(sheet->ShowTab(tab)) << tab;
    for (int id : {1000, 1001, 1002, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1020, 1021, 1022, 1023, 1024, 1025,
                   1026, 1027, 1040, 1041, 1042, 1044, 1045, 1046, 1047, 1048, 1060, 1061, 1062, 1063, 1064, 1065,
                   1080}) {
        QWidget* control = Control<QWidget>(*sheet, id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_EQ(control->toolTip(), LoadResourceString(static_cast<unsigned>(id))) << id;
        EXPECT_FALSE(control->toolTip().isEmpty()) << id;
    }
    EXPECT_FALSE(Control<QComboBox>(*sheet, 1001)->lineEdit()->toolTip().isEmpty());
}

TEST_F(ServerItemSheetTest, PasswordsNeverShow)
{
    auto sheet = Sheet();
    Type(*sheet, 1000, "Net");
    ASSERT_TRUE(sheet->ShowTab(CServerItemSheet::kProxyTab));
    for (int id : {1006, 1047}) {
        auto* field = Control<QLineEdit>(*sheet, id);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_EQ(field->echoMode(), QLineEdit::Password) << id;
    }
}

TEST_F(ServerItemSheetTest, ProxyPortIsCheckedEvenWithTheProxyOff)
{
    const ItemId server = AddServer("Net");
    auto sheet = Sheet(server);
    sheet->ShowTab(CServerItemSheet::kProxyTab);
    EXPECT_FALSE(Control<QCheckBox>(*sheet, 1040)->isChecked());
    EXPECT_FALSE(Control<QWidget>(*sheet, 1041)->isEnabled());
    Type(*sheet, 1041, "bad host!");
    Type(*sheet, 1042, "70000");
    sheet->accept();
    EXPECT_EQ(errors.shown, QStringList({QString::fromUtf8(
                                "balloon 1042.edit 無効なデータ 1 から 65535 までの整数値を入力してください")}));
    errors.shown.clear();
    Type(*sheet, 1042, "8080");
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(tree.Records().FindServerItem(server)->proxyPort, 8080);
    EXPECT_EQ(tree.Records().FindServerItem(server)->proxyHost, "bad host!");
}

TEST_F(ServerItemSheetTest, ProxyTypesAndTheirEnableRules)
{
    CServerItem http;
    http.name = "Http";
    http.proxyType = kItemProxyHttpConnect;
    http.useProxy = 1;
    http.proxyHost = "proxy.local";
    const ItemId server = tree.AddItem(kTreeRoot, http.name, kKindServerDisconnected, &http);
    auto sheet = Sheet(server);
    ASSERT_TRUE(sheet->ShowTab(CServerItemSheet::kProxyTab));
    EXPECT_TRUE(Control<QRadioButton>(*sheet, 1048)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(*sheet, 1044)->isChecked());
    EXPECT_FALSE(Control<QWidget>(*sheet, 1046)->isEnabled());
    // Visiting the page keeps HTTP CONNECT.
    sheet->accept();
    EXPECT_EQ(tree.Records().FindServerItem(server)->proxyType, kItemProxyHttpConnect);

    auto again = Sheet(server);
    again->ShowTab(CServerItemSheet::kProxyTab);
    Control<QRadioButton>(*again, 1045)->click();
    EXPECT_TRUE(Control<QWidget>(*again, 1046)->isEnabled());
    EXPECT_TRUE(Control<QWidget>(*again, 1047)->isEnabled());
    Type(*again, 1046, QString::fromUtf8("名前"));
    again->accept();
    EXPECT_EQ(errors.shown, QStringList({QString::fromUtf8("balloon 1046 無効なデータ 使用できない文字が含まれています")}));
    Type(*again, 1046, "user");
    again->accept();
    EXPECT_EQ(again->result(), QDialog::Accepted);
    EXPECT_EQ(tree.Records().FindServerItem(server)->proxyType, kItemProxySocks5);

    auto off = Sheet(server);
    off->ShowTab(CServerItemSheet::kProxyTab);
    Control<QCheckBox>(*off, 1040)->click();
    for (int id : {1041, 1042, 1044, 1045, 1046, 1047, 1048})
        EXPECT_FALSE(Control<QWidget>(*off, id)->isEnabled()) << id;
}

TEST_F(ServerItemSheetTest, DetailTabCodePageAndStartupCommands)
{
    CServerItem record;
    record.name = "Net";
    record.codePage = 65001;
    record.startupCommands = QStringList{"MODE n +w", "JOIN #x"};
    const ItemId server = tree.AddItem(kTreeRoot, record.name, kKindServerDisconnected, &record);
    auto sheet = Sheet(server);
    sheet->ShowTab(CServerItemSheet::kDetailTab);
    auto* codePage = Control<QComboBox>(*sheet, 1024);
    EXPECT_EQ(codePage->count(), 8);
    EXPECT_EQ(codePage->currentText(), "UTF-8");
    auto* commands = Control<QPlainTextEdit>(*sheet, 1027);
    commands->setPlainText("PRIVMSG a :b\n\nAWAY :x\n");
    codePage->setCurrentIndex(2);
    sheet->accept();
    const CServerItem* saved = tree.Records().FindServerItem(server);
    EXPECT_EQ(saved->codePage, 949);
    EXPECT_EQ(saved->startupCommands, QStringList({"PRIVMSG a :b", "AWAY :x"}));

    // A code page the list does not hold selects nothing and stays as it was.
    tree.Records().FindServerItem(server)->codePage = 932;
    auto other = Sheet(server);
    other->ShowTab(CServerItemSheet::kDetailTab);
    EXPECT_EQ(Control<QComboBox>(*other, 1024)->currentIndex(), -1);
    other->accept();
    EXPECT_EQ(tree.Records().FindServerItem(server)->codePage, 932);
}

TEST_F(ServerItemSheetTest, MacroTabListsTheSetsLastFirst)
{
    CServerItem record;
    record.name = "Net";
    record.macroSets = {"beta", "gone"};
    const ItemId server = tree.AddItem(kTreeRoot, record.name, kKindServerDisconnected, &record);
    auto sheet = Sheet(server);
    sheet->ShowTab(CServerItemSheet::kMacroTab);
    auto* list = Control<QListWidget>(*sheet, 1080);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "gamma");
    EXPECT_EQ(list->item(2)->text(), "alpha");
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    list->item(0)->setCheckState(Qt::Checked);
    sheet->accept();
    EXPECT_EQ(tree.Records().FindServerItem(server)->macroSets, (std::set<QString>{"beta", "gamma"}));
}

TEST_F(ServerItemSheetTest, ChannelTabRowsMarksAndDuplicates)
{
    settings.channelList.sortType = 3;
    const ItemId server = AddServer("Net");
    CChannelItem channel;
    channel.name = "#Room";
    channel.autoJoin = 1;
    tree.AddItem(server, channel.name, kKindChannelJoinPending, &channel);
    auto sheet = Sheet(server);
    CChannelPage* page = sheet->ChannelPage();
    QTreeWidget* list = page->List();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(0), "#Room");
    EXPECT_EQ(row->text(2), "+sn");
    EXPECT_EQ(row->text(4), QString::fromUtf8("○"));
    EXPECT_EQ(row->checkState(0), Qt::Checked);
    EXPECT_EQ(list->headerItem()->text(6), QString::fromUtf8("キーワード"));

    // A right click on the 全体 column turns EventNotify off.
    sheet->resize(600, 400);
    sheet->show();
    const QRect cell = list->visualItemRect(row);
    const int x = list->columnViewportPosition(4) + 5;
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(x, cell.center().y()));
    EXPECT_EQ(page->Rows().Row(0).eventNotify, 0);
    EXPECT_TRUE(list->topLevelItem(0)->text(4).isEmpty());
    row->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(page->Rows().Row(0).autoJoin, 0);

    QDialog* added = page->AddChannel();
    Type(*added, 1101, "#ROOM");
    added->accept();
    EXPECT_EQ(page->Rows().Count(), 1);
    EXPECT_EQ(errors.shown, QStringList({QString::fromUtf8(
                                "box 206 使用された名前 同名扱いとなるアイテム 「#Room」 が既に存在します")}));

    // Space edits the selected row's copy; the tree is not touched before OK.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(page->findChild<CChannelDlg*>(), nullptr);
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Space);
    auto* edit = page->findChild<CChannelDlg*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(Control<QLineEdit>(*edit, 1101)->isReadOnly());
    Type(*edit, 1106, "topic");
    edit->accept();
    EXPECT_EQ(list->topLevelItem(0)->text(3), "topic");
    EXPECT_TRUE(tree.Records().FindChannelItem(tree.FindChildItem(server, "#Room"))->topic.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(page->Rows().Count(), 0);
    sheet->accept();
    EXPECT_TRUE(tree.GetChildItems(server).empty());
    sheet->close();
}

} // namespace
