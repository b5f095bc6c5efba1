#include "app/util/ddx_error.h"
#include "core/records/items_file.h"
#include "core/server_tree/item_kind.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/connection/irc_socket.h"
#include "irc/dispatcher_test_bed.h"
#include "irc/members/user_list.h"
#include "settings/group/group_dlg.h"
#include "settings/network_dialogs/channel_list_dlg.h"
#include "settings/network_dialogs/invite_dlg.h"
#include "settings/network_dialogs/mode_mask_dlg.h"
#include "settings/network_dialogs/network_dialogs.h"
#include "settings/network_dialogs/whois_dlg.h"

#include "support/event_wait.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/temp_profile.h"
#include "support/test_attachment_maker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

struct RecordingErrors : IDdxErrorPresenter
{
    void ShowBalloon(QWidget*, const QString& title, const QString& message) override { shown << title + u'|' + message; }
    void ShowMessageBox(QWidget*, const QString& title, const QString& message) override
    {
        shown << title + u'|' + message;
    }
    QStringList shown;
};

// A tree with one registered server and a joined channel; lines the dialogs send are recorded.
class OfflineDialogsTest : public ::testing::Test
{
protected:
    OfflineDialogsTest()
    {
        CServerItem net;
        net.name = QStringLiteral("net");
        server = tree.AddItem(kTreeRoot, net.name, kKindServerRegistered, &net);
        CChannelItem room;
        room.name = QStringLiteral("#room");
        channel = tree.AddItem(server, room.name, kKindChannelJoined, &room);
    }
    ~OfflineDialogsTest() override { dialogs.CloseAll(); }
    void SetUp() override
    {
        dialogs.Attach(CNetworkDialogServices{tree, users, settings, errors, [this](ItemId, const QString& line) {
                                                  sent << line;
                                                  return true;
                                              },
                                              nullptr, nullptr, nullptr, {}});
    }

    CSettings settings = DispatcherTestSettings();
    CServerTree tree{settings};
    CUserListModel users{tree, settings, {}};
    RecordingErrors errors;
    QStringList sent;
    ItemId server = kNoItem;
    ItemId channel = kNoItem;
    CNetworkDialogs dialogs;
};

TEST_F(OfflineDialogsTest, InvitationsAreOnePerInviterAndChannelAndJoinOnlyAChannel)
{
    dialogs.OpenInviteDialog(server, QStringLiteral("bob"), QStringLiteral("#one"));
    dialogs.OpenInviteDialog(server, QStringLiteral("bob"), QStringLiteral("#two"));
    dialogs.OpenInviteDialog(server, QStringLiteral("bob"), QStringLiteral("#one"));
    EXPECT_EQ(dialogs.InviteDialogCount(), 2);
    dialogs.OpenInviteDialog(server, QStringLiteral("eve"), QStringLiteral("0"));
    auto invites = QApplication::topLevelWidgets();
    CInviteDlg* zero = nullptr;
    for (QWidget* widget : invites)
        if (auto* dialog = qobject_cast<CInviteDlg*>(widget); dialog && dialog->findChild<QLineEdit*>("1221")->text() == "0")
            zero = dialog;
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->windowTitle(), QStringLiteral("チャンネルへの招待 - net"));
    zero->Join();
    EXPECT_TRUE(sent.isEmpty()); // "0" would leave every channel
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.InviteDialogCount(), 2);

    tree.SetItemKind(server, kKindServerDisconnected);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<CInviteDlg*>(widget)) {
            dialog->UpdateButtons();
            EXPECT_FALSE(dialog->JoinButton()->isEnabled());
        }
}

TEST_F(OfflineDialogsTest, TheChannelListSortsCountsAsNumbersAndRefreshWaitsForTheEnd)
{
    CChannelListDlg* list = dialogs.OpenChannelListDialog(server);
    EXPECT_EQ(dialogs.OpenChannelListDialog(server), list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("公開チャンネル一覧(0件) - net"));
    list->Refresh();
    EXPECT_EQ(sent, QStringList{QStringLiteral("LIST")});
    EXPECT_FALSE(list->RefreshButton()->isEnabled());
    list->AddChannel(QStringLiteral("#ten"), QStringLiteral("10"), QString(), QStringLiteral("t"));
    list->AddChannel(QStringLiteral("#nine"), QStringLiteral("9"), QString(), QString());
    list->AddChannel(QString(), QStringLiteral("3"), QString(), QString()); // ignored
    list->UpdateButtons();
    EXPECT_FALSE(list->RefreshButton()->isEnabled());
    list->OnListEnd();
    EXPECT_TRUE(list->RefreshButton()->isEnabled());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("公開チャンネル一覧(2件) - net"));
    list->List()->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(list->List()->topLevelItem(0)->text(0), QStringLiteral("#nine"));
    list->List()->topLevelItem(1)->setSelected(true);
    list->Join();
    EXPECT_EQ(sent.last(), QStringLiteral("JOIN #ten"));

    // A listing nobody asked for replaces the rows.
    list->AddChannel(QStringLiteral("#new"), QStringLiteral("1"), QString(), QString());
    EXPECT_EQ(list->List()->topLevelItemCount(), 1);
    tree.Records().FindServerItem(server)->status.extendedList = 1;
    list->OnListEnd();
    list->Refresh();
    EXPECT_EQ(sent.last(), QStringLiteral("LISTX"));

    list->List()->setColumnWidth(3, 222);
    list->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.FindChannelListDialog(server), nullptr);
    ASSERT_EQ(settings.publicChannelListLayout.columnWidths.size(), 4u);
    EXPECT_EQ(settings.publicChannelListLayout.columnWidths[3], 222);
    EXPECT_EQ(dialogs.OpenChannelListDialog(server)->List()->columnWidth(3), 222);
}

TEST_F(OfflineDialogsTest, TheMaskListWaitsForItsListAndRefusesOverlaps)
{
    tree.Records().FindChannelItem(channel)->status.joinedName = QStringLiteral("#room");
    CModeMaskDlg* masks = dialogs.OpenModeMaskDialog(channel, 0);
    EXPECT_EQ(dialogs.OpenModeMaskDialog(channel, 0), masks);
    EXPECT_EQ(sent, QStringList{QStringLiteral("MODE #room +b")});
    EXPECT_EQ(masks->windowTitle(), QStringLiteral("#roomの入室禁止リスト - net"));
    dialogs.ChangeMask(channel, 0, true, QStringLiteral("a!*@*"));
    masks->MaskEdit()->setText(QStringLiteral("b!*@*"));
    masks->UpdateButtons();
    for (int id : {1, 1282, 1283, 1284, 1285})
        EXPECT_FALSE(masks->Button(id)->isEnabled()) << id;
    dialogs.EndMaskList(channel, 0);
    EXPECT_TRUE(masks->Button(1282)->isEnabled());

    masks->MaskEdit()->setText(QStringLiteral("nick"));
    masks->Add();
    EXPECT_EQ(errors.shown.last(), QStringLiteral("無効なマスク|マスクの形式は *!*@* のようにしなければなりません"));
    masks->MaskEdit()->setText(QStringLiteral("*!*@*"));
    masks->Add();
    EXPECT_EQ(errors.shown.last(), QStringLiteral("重複したマスク|効果が重複するマスク 「a!*@*」 が既に存在します"));
    masks->MaskEdit()->setText(QStringLiteral("b!*@*"));
    masks->Add();
    EXPECT_EQ(masks->Rows()->count(), 2);
    EXPECT_TRUE(masks->MaskEdit()->text().isEmpty());
    dialogs.ChangeMask(channel, 0, false, QStringLiteral("a!*@*")); // someone removed it
    EXPECT_EQ(masks->Rows()->count(), 1);
    masks->SendAndClose();
    EXPECT_EQ(sent.last(), QStringLiteral("MODE #room +b b!*@*"));
}

TEST_F(OfflineDialogsTest, TheGroupDialogKeepsMasksOnceAndWritesThemToTheItems)
{
    TempFolder folder;
    int changed = 0;
    CGroupDialogs groups([&](int group) {
        return new CGroupDlg(tree, settings, group, [&] { ++changed; });
    });
    CGroupDlg* second = groups.OpenGroupDlg(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(groups.OpenGroupDlg(1), second);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("グループ2の設定"));
    EXPECT_FALSE(second->NameEdit()->isReadOnly());

    CGroupDlg* first = groups.OpenGroupDlg(0);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("グループ1の設定"));
    EXPECT_TRUE(first->NameEdit()->isReadOnly());
    EXPECT_FALSE(first->PolicyBox(kPolicyIgnore)->isEnabled());
    first->SelectTarget(channel);
    first->MaskEdit()->setPlainText(QStringLiteral("Foo!*@*\nfoo!*@*"));
    first->AddMasks();
    EXPECT_EQ(first->Masks()->count(), 1);
    EXPECT_EQ(first->Targets()->currentItem()->text(0), QStringLiteral("#room (1)"));
    first->Accept();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(tree.Records().FindChannelItem(channel)->groupMasks[0], QStringList{QStringLiteral("Foo!*@*")});
    ASSERT_TRUE(SaveItems(tree, folder.Path(QStringLiteral("items.ini"))));
    EXPECT_TRUE(folder.ReadBytes(QStringLiteral("items.ini")).contains("Channel.00.Group.00.Mask.00=\"Foo!*@*\""));

    second->PolicyBox(kPolicyAcceptInvite)->click();
    second->PolicyBox(kPolicyAcceptDcc)->click();
    second->PolicyBox(kPolicyIgnore)->click();
    EXPECT_FALSE(second->PolicyBox(kPolicyAcceptInvite)->isChecked());
    EXPECT_FALSE(second->PolicyBox(kPolicyAcceptDcc)->isChecked());
    second->MaskEdit()->setPlainText(QStringLiteral("x!*@*\ny!*@*"));
    second->AddMasks();
    second->Masks()->selectAll();
    second->DeleteMasks();
    EXPECT_EQ(second->Masks()->count(), 0);
    EXPECT_EQ(second->MaskEdit()->toPlainText(), QStringLiteral("x!*@*\ny!*@*\n"));
    second->NameEdit()->setText(QStringLiteral("friends"));
    second->Accept();
    EXPECT_EQ(settings.userGroups[1].name, QStringLiteral("friends"));
    EXPECT_EQ(settings.userGroups[1].policy, kPolicyIgnore);
}

// The dialogs as the dispatcher fills them on a real connection.
class NetworkDialogsOnNgircd : public ::testing::Test
{
protected:
    NetworkDialogsOnNgircd()
    {
        maker.connection = [this](ItemId item) {
            return std::make_unique<CIrcSocket>(item, tree, settings.connect, engine.ConnectionServices());
        };
        dialogs.Attach(CNetworkDialogServices{tree, engine.Users(), settings, errors, [this](ItemId item, const QString& line) {
                                                  sent << line;
                                                  return SendOnServerConnection(tree, item, line);
                                              },
                                              nullptr, nullptr, nullptr, {}});
    }
    ~NetworkDialogsOnNgircd() override
    {
        dialogs.CloseAll();
        if (CIrcSocket* socket = FindIrcSocket(tree, server); socket && tree.GetItemKind(server) == kKindServerRegistered)
            socket->Send(u"QUIT :done");
        tree.DeleteAllItems();
    }

    bool Until(const std::function<bool()>& condition)
    {
        return peer.PumpUntil(condition);
    }

    CDispatcherServices Services()
    {
        CDispatcherServices services;
        services.output = &output;
        services.ui = &dialogs;
        services.maskLists = &dialogs;
        return services;
    }

    CSettings settings = DispatcherTestSettings();
    NgircdServer ngircd{NgircdServer::Options{}};
    RecordingErrors errors;
    QStringList sent;
    CFormatTheme formats = DefaultFormatTheme();
    RecordingViews views;
    RecordingNotifications notifications;
    DispatchOutput output;
    CTestAttachmentMaker maker;
    CNetworkDialogs dialogs;
    CEngine engine{settings, formats, views, notifications, Services(), &maker};
    CServerTree& tree = engine.Tree();
    IrcTestClient peer;
    ItemId server = kNoItem;
};


TEST_F(NetworkDialogsOnNgircd, WhoisAndMaskListsFollowTheServersReplies)
{
    ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString();
    CServerItem net;
    net.name = QStringLiteral("local");
    net.host = QStringLiteral("127.0.0.1");
    net.port = ngircd.Port();
    net.nickname = QStringLiteral("vesk");
    net.codePage = 65001;
    server = tree.AddItem(kTreeRoot, net.name, kKindServerDisconnected, &net);
    CChannelItem room;
    room.name = QStringLiteral("#c");
    room.autoJoin = 1;
    const ItemId channel = tree.AddItem(server, room.name, kKindChannelJoinPending, &room);
    FindIrcSocket(tree, server)->Connect();
    ASSERT_TRUE(Until([&] { return tree.GetItemKind(channel) == kKindChannelJoined; }));
    ASSERT_TRUE(peer.Connect(ngircd.Port(), "peer"));
    peer.Send("JOIN #c");
    ASSERT_TRUE(Until([&] { return engine.Users().HasUser(channel, QStringLiteral("peer")); }));

    // Whois of the own nick: the channel list shows "@#c"; Join sends the bare name.
    FindIrcSocket(tree, server)->Send(u"WHOIS vesk");
    IWhoisDialog* whois = nullptr;
    ASSERT_TRUE(Until([&] {
        whois = dialogs.FindWhoisDialog(server, QStringLiteral("vesk"));
        return whois != nullptr && static_cast<CWhoisDlg*>(whois)->Channels()->count() > 0;
    }));
    auto* whoisDialog = static_cast<CWhoisDlg*>(whois);
    EXPECT_EQ(whoisDialog->Channels()->currentText(), QStringLiteral("@#c"));
    EXPECT_EQ(whoisDialog->windowTitle(), QStringLiteral("veskの詳細情報 - local"));
    whoisDialog->Join();
    EXPECT_EQ(sent.last(), QStringLiteral("JOIN #c"));

    // Four bans set, then on a fresh list: all four removed and one added, in two lines.
    CModeMaskDlg* masks = dialogs.OpenModeMaskDialog(channel, 0);
    ASSERT_TRUE(Until([&] { return masks->IsComplete(); }));
    for (const char* mask : {"m1!*@a", "m2!*@b", "m3!*@c", "m4!*@d"}) {
        masks->MaskEdit()->setText(QString::fromUtf8(mask));
        masks->Add();
    }
    masks->SendAndClose();
    ASSERT_TRUE(peer.WaitFor("m4!*@d"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    masks = dialogs.OpenModeMaskDialog(channel, 0);
    ASSERT_TRUE(Until([&] { return masks->IsComplete() && masks->Rows()->count() == 4; }));
    masks->Rows()->selectAll();
    masks->Delete();
    masks->MaskEdit()->setText(QStringLiteral("new!*@e"));
    masks->Add();
    masks->SendAndClose();
    EXPECT_EQ(sent.mid(sent.size() - 2), (QStringList{QStringLiteral("MODE #c -bbb m1!*@a m2!*@b m3!*@c"),
                                                      QStringLiteral("MODE #c -b+b m4!*@d new!*@e")}));
    EXPECT_TRUE(peer.WaitFor("new!*@e"));
}

} // namespace
