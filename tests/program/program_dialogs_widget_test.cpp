// The program's dialogs on a loopback ngircd: the frame's dialog commands are enabled where their state
// allows, their real dialogs open (answered by the test from inside their loop), and the dialogs that
// server replies fill are reached from the frame's commands and from what the user sends.

#include "app/controls/multiline_dlg.h"
#include "app/frame/commands/frame_command_ids.h"
#include "app/frame/main_frame.h"
#include "app/user_list/user_list.h"
#include "app/user_list/user_list_item_model.h"
#include "core/server_tree/item_kind.h"
#include "irc/dispatch/dispatcher.h"
#include "macro/editors/menu_edit_dlg.h"
#include "res/string_table.h"
#include "routing/engine.h"
#include "settings/about/about_dlg.h"
#include "settings/group/group_dlg.h"
#include "settings/network_dialogs/mode_mask_dlg.h"
#include "settings/server_item/server_item_sheet.h"
#include "settings/sheet/property_tree.h"
#include "view/main_view/main_view.h"

#include "program/program_test_bed.h"

#include "support/event_wait.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace {

constexpr std::uint16_t kCmdUserDccChat = 32852;

// Answers the next modal dialog from inside its own loop, once it is shown.
void AnswerNextModal(std::function<void(QWidget* modal)> answer)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start(0);
}

template <typename Window> int CountWindows()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += qobject_cast<Window*>(window) != nullptr && window->isVisible() ? 1 : 0;
    return count;
}

QStringList TreeTexts(const QTreeWidget& tree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        texts.append((*it)->text(0));
    return texts;
}

class ProgramDialogsTest : public ProgramTest
{
protected:
    void SetUp() override { ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString(); }
    void TearDown() override
    {
        if (program)
            program->CloseWithoutAsking();
    }

    // The program on the loopback server with #room joined and selected, and a peer in #room.
    void StartJoined(const QByteArray& general = {})
    {
        if (!general.isEmpty())
            WriteGeneral(general);
        dialogs.answers = CSetupAnswers{QStringLiteral("127.0.0.1:%1").arg(ngircd.Port()), QStringLiteral("vtest"),
                                        QStringLiteral("#room")};
        program.emplace(Options(dialogs));
        ASSERT_TRUE(program->Start());
        tree = &program->Engine().Tree();
        server = tree->GetRootItems().front();
        channel = FindChild(*tree, server, QStringLiteral("#room"));
        ASSERT_TRUE(WaitUntil([&] { return tree->GetItemKind(channel) == kKindChannelJoined; }, 15000));
        tree->SelectItem(channel);
        ASSERT_TRUE(peer.Connect(ngircd.Port(), "peer"));
        peer.Send("JOIN #room");
        ASSERT_TRUE(peer.WaitFor("366"));
    }

    bool Until(const std::function<bool()>& condition, int timeoutMs = 15000)
    {
        return peer.PumpUntil(condition, timeoutMs);
    }

    CMainFrame& Frame() { return *program->Frame(); }
    QString GeneralFile() const { return program->Paths().generalFile; }

    NgircdServer ngircd{NgircdServer::Options{}};
    AnsweringDialogs dialogs;
    std::optional<CProgram> program;
    CServerTree* tree = nullptr;
    ItemId server = kNoItem;
    ItemId channel = kNoItem;
    IrcTestClient peer;
};

TEST_F(ProgramDialogsTest, DialogCommandsAreEnabledWhereTheirStateAllows)
{
    StartJoined();
    struct Case
    {
        const char* name;
        std::uint16_t id;
        bool joined;  // a joined channel of a registered server selected
        bool offline; // the same channel once the server is disconnected
    };
    const Case cases[] = {
        {"Server.DisconMsg", kCmdServerDisconMsg, true, false},
        {"Server.Nickname", kCmdServerNickname, true, false},
        {"Server.AwayMsg", kCmdServerAwayMsg, true, false},
        {"Server.PublicChannelList", kCmdServerPublicChannelList, true, false},
        {"Server.NewServer", kCmdServerNewServer, true, true},
        {"Channel.NewChannel", kCmdChannelNewChannel, true, true},
        {"Server.Setup", kCmdServerSetup, true, true},
        {"Channel.PartMsg", kCmdChannelPartMsg, true, false},
        {"Channel.Topic", kCmdChannelTopic, true, false},
        {"Channel.Mode", kCmdChannelMode, true, false},
        {"Channel.Invite", kCmdChannelInvite, true, false},
        {"Channel.BanList", kCmdChannelBanList, true, false},
        {"Channel.ReOpList", kCmdChannelReOpList, true, false},
        {"Channel.AutoOpList", kCmdChannelAutoOpList, true, true},
        {"Channel.Setup", kCmdChannelSetup, true, true},
        {"Edit.MultiLine", kCmdEditMultiLine, true, false},
        {"Option.General", kCmdOptionGeneral, true, true},
        {"Option.PopupMenu", kCmdOptionPopupMenu, true, true},
        {"Option.Macro", kCmdOptionMacro, true, true},
        {"Option.Group1", kCmdOptionGroup1, true, true},
        {"Option.Group6", kCmdOptionGroup6, true, true},
        {"Help.About", kCmdHelpAbout, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frame().IsCommandEnabled(c.id), c.joined) << c.name << " joined";

    ASSERT_TRUE(Frame().ExecuteCommand(kCmdServerDisconnect));
    ASSERT_TRUE(Until([&] { return tree->GetItemKind(server) == kKindServerDisconnected; }));
    tree->SelectItem(channel);
    for (const Case& c : cases)
        EXPECT_EQ(Frame().IsCommandEnabled(c.id), c.offline) << c.name << " offline";
}

TEST_F(ProgramDialogsTest, TheSettingsSheetHoldsTheThemePagesAndWritesOnlyOnOk)
{
    StartJoined();
    const bool existed = QFile::exists(GeneralFile());
    const QString before = ReadText(GeneralFile());
    QString title;
    QStringList pages;
    AnswerNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        if (auto* sheet = qobject_cast<CPropertyTree*>(modal))
            pages = TreeTexts(*sheet->Tree());
        modal->close();
    });
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdOptionGeneral));
    EXPECT_EQ(title, LoadResourceString(61410));
    for (const char16_t* page :
         {u"表示テーマ", u"ログ表示", u"入力バー", u"チャンネルリスト", u"ユーザーリスト", u"メッセージ"})
        EXPECT_TRUE(pages.contains(QString::fromUtf16(page))) << QString::fromUtf16(page).toStdString();
    EXPECT_EQ(pages.value(pages.size() - 1), QStringLiteral("プラグイン"));
    EXPECT_EQ(QFile::exists(GeneralFile()), existed) << "Cancel wrote nothing";
    EXPECT_EQ(ReadText(GeneralFile()), before);

    AnswerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdOptionGeneral));
    const QString written = ReadText(GeneralFile());
    for (const char* section : {"[Connect]", "[DccChat]", "[Theme.LogView]", "[Theme.Format]"})
        EXPECT_TRUE(written.contains(QLatin1String(section))) << section;
}

TEST_F(ProgramDialogsTest, TheBanListAsksTheServerAndFillsFromItsReplies)
{
    StartJoined();
    ASSERT_TRUE(SendOnServerConnection(*tree, server, QStringLiteral("MODE #room +b bad!*@*")));
    ASSERT_TRUE(peer.WaitFor("MODE #room +b bad!*@*", 15000));

    ASSERT_TRUE(Frame().ExecuteCommand(kCmdChannelBanList));
    CModeMaskDlg* list = program->Dialogs().Network().FindModeMaskDialog(channel, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(Frame().IsCommandChecked(kCmdChannelBanList));
    ASSERT_TRUE(Until([&] { return list->IsComplete(); }));
    ASSERT_EQ(list->Rows()->count(), 1);
    EXPECT_TRUE(list->Rows()->item(0)->text().contains(QStringLiteral("bad!*@*")));

    ASSERT_TRUE(Frame().ExecuteCommand(kCmdChannelBanList));
    EXPECT_EQ(program->Dialogs().Network().FindModeMaskDialog(channel, 0), list) << "found, not made again";
    EXPECT_EQ(CountWindows<CModeMaskDlg>(), 1);
}

TEST_F(ProgramDialogsTest, AWhoisTypedByTheUserOpensTheWhoisDialog)
{
    StartJoined();
    QLineEdit* input = Frame().MainView()->InputEdit();
    input->setText(QStringLiteral("/whois peer"));
    QTest::keyClick(input, Qt::Key_Return);
    ASSERT_TRUE(Until([&] { return program->Dialogs().Network().FindWhoisDialog(server, QStringLiteral("peer")); }));
    bool shown = false;
    for (QWidget* window : QApplication::topLevelWidgets())
        shown |= window->objectName() == QStringLiteral("213") && window->isVisible();
    EXPECT_TRUE(shown);
}

TEST_F(ProgramDialogsTest, AnswersOfTheModalDialogsGoOnTheWire)
{
    StartJoined();
    AnswerNextModal([](QWidget* modal) {
        if (auto* nick = modal->findChild<QLineEdit*>(QStringLiteral("1160")))
            nick->setText(QStringLiteral("vtest2"));
        qobject_cast<QDialog*>(modal)->accept();
    });
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdServerNickname));
    EXPECT_TRUE(peer.WaitFor("NICK :vtest2", 15000));

    AnswerNextModal([](QWidget* modal) {
        if (auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("1180")))
            edit->setText(QStringLiteral("set in the dialog"));
        qobject_cast<QDialog*>(modal)->accept();
    });
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdChannelTopic));
    EXPECT_TRUE(peer.WaitFor("TOPIC #room :set in the dialog", 15000));

    AnswerNextModal([](QWidget* modal) {
        if (auto* moderated = modal->findChild<QCheckBox*>(QStringLiteral("1132")))
            moderated->setChecked(true);
        qobject_cast<QDialog*>(modal)->accept();
    });
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdChannelMode));
    EXPECT_TRUE(peer.WaitFor("MODE #room +m", 15000));

    AnswerNextModal([](QWidget* modal) { modal->close(); });
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdChannelTopic));
    // The program's lines go out in order: any topic would come before this one.
    ASSERT_TRUE(SendOnServerConnection(*tree, server, QStringLiteral("PRIVMSG #room :after")));
    EXPECT_TRUE(peer.WaitFor("PRIVMSG #room :after", 15000));
    EXPECT_EQ(peer.lines.filter(QStringLiteral(" TOPIC #room :")).size(), 1) << "a cancelled topic sends nothing";
}

TEST_F(ProgramDialogsTest, TheMultiLineEditorSendsItsLinesToTheChannel)
{
    StartJoined("[Misc]\r\nTextEditor.SendNotice=0\r\n");
    QLineEdit* input = Frame().MainView()->InputEdit();
    input->setText(QStringLiteral("typed"));
    QString opened;
    AnswerNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<CMultilineDlg*>(modal);
        if (!editor) {
            modal->close();
            return;
        }
        opened = editor->Edit()->toPlainText();
        editor->Edit()->setPlainText(QStringLiteral("first\n\nsecond"));
        editor->OnCommand(1);
    });
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdEditMultiLine));
    EXPECT_EQ(opened, QStringLiteral("typed"));
    EXPECT_TRUE(peer.WaitFor("PRIVMSG #room :first", 15000));
    EXPECT_TRUE(peer.WaitFor("PRIVMSG #room :second", 15000));
    EXPECT_TRUE(input->text().isEmpty());
}

TEST_F(ProgramDialogsTest, HelpAboutOpensTheAboutBox)
{
    StartJoined();
    QString title;
    AnswerNextModal([&](QWidget* modal) {
        EXPECT_NE(qobject_cast<CAboutDlg*>(modal), nullptr);
        title = modal->windowTitle();
        modal->close();
    });
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdHelpAbout));
    EXPECT_EQ(title, QStringLiteral("About"));
}

// OK on the sheet; a sheet that stays open (a field refused) is cancelled, and false is returned.
bool AcceptServerSheet(QWidget* modal, const std::function<void(QDialog& sheet)>& fill = {})
{
    auto* sheet = qobject_cast<CServerItemSheet*>(modal);
    if (!sheet) {
        modal->close();
        return false;
    }
    if (fill)
        fill(*sheet);
    sheet->accept();
    if (!sheet->isVisible())
        return true;
    sheet->reject();
    return false;
}

TEST_F(ProgramDialogsTest, TheServerSheetAddsOrEditsOneServerItem)
{
    StartJoined();
    tree->SelectItem(server);
    QString title;
    bool accepted = false;
    AnswerNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        accepted = AcceptServerSheet(modal);
    });
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdServerSetup));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(title, ServerSheetTitle(false));
    EXPECT_EQ(tree->GetRootItems(), std::vector<ItemId>{server});
    EXPECT_EQ(tree->GetChildItems(server), std::vector<ItemId>{channel});
    EXPECT_EQ(tree->GetItemKind(channel), kKindChannelJoined);
    EXPECT_EQ(ReadText(program->Paths().itemsFile).count(QStringLiteral("[Server.")), 1);

    AnswerNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        accepted = AcceptServerSheet(modal, [](QDialog& sheet) {
            sheet.findChild<QLineEdit*>(QStringLiteral("1000"))->setText(QStringLiteral("Second"));
            sheet.findChild<QComboBox*>(QStringLiteral("1001"))->setEditText(QStringLiteral("127.0.0.1"));
            sheet.findChild<QLineEdit*>(QStringLiteral("1005"))->setText(QStringLiteral("user"));
            sheet.findChild<QLineEdit*>(QStringLiteral("1007"))->setText(QStringLiteral("second"));
        });
    });
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdServerNewServer));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(title, ServerSheetTitle(true));
    ASSERT_EQ(tree->GetRootItems().size(), 2u) << "the new server is added once";
    const ItemId added = tree->GetRootItems().back();
    EXPECT_EQ(tree->GetItemText(added), QStringLiteral("Second"));
    EXPECT_EQ(tree->GetItemKind(added), kKindServerDisconnected);
    EXPECT_EQ(ReadText(program->Paths().itemsFile).count(QStringLiteral("[Server.")), 2);
}

TEST_F(ProgramDialogsTest, ModelessWindowsAreFoundOrMadeAndGoWithTheProgram)
{
    StartJoined();
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdChannelAutoOpList));
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdChannelAutoOpList));
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdOptionGroup1));
    EXPECT_EQ(CountWindows<CGroupDlg>(), 1) << "one dialog per group";
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdOptionGroup6));
    EXPECT_EQ(CountWindows<CGroupDlg>(), 2);
    // OK on a group dialog has the frame save the items.
    QFile::remove(program->Paths().itemsFile);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* group = qobject_cast<CGroupDlg*>(window); group && group->Group() == 5)
            group->Accept();
    EXPECT_TRUE(QFile::exists(program->Paths().itemsFile));
    EXPECT_EQ(CountWindows<CGroupDlg>(), 1);
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdOptionPopupMenu));
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdOptionPopupMenu));
    EXPECT_EQ(CountWindows<CMenuEditDlg>(), 1);
    ASSERT_TRUE(Frame().ExecuteCommand(kCmdServerPublicChannelList));
    EXPECT_TRUE(Frame().IsCommandChecked(kCmdServerPublicChannelList));
    // The program closes with them open.
    program->CloseWithoutAsking();
    program.reset();
    EXPECT_EQ(CountWindows<CGroupDlg>() + CountWindows<CMenuEditDlg>(), 0);
}

TEST_F(ProgramDialogsTest, UserDccChatOffersAChatToTheSelectedUser)
{
    StartJoined("[DccCtcp]\r\nMyAddress=127.0.0.1\r\n");
    CUserList& users = *Frame().UserList();
    ASSERT_TRUE(Until([&] { return users.ItemModel().RowOf(QStringLiteral("peer")) >= 0; }));
    QAbstractItemView& view = *users.CurrentView();
    const QModelIndex row = view.model()->index(users.ItemModel().RowOf(QStringLiteral("peer")), 0);
    view.selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_EQ(users.SelectedNicks(), QStringList{QStringLiteral("peer")});

    ASSERT_TRUE(Frame().ExecuteCommand(kCmdUserDccChat));
    EXPECT_TRUE(peer.WaitFor("\x01"
                             "DCC CHAT chat 2130706433 ",
                             15000));
    ItemId chat = kNoItem;
    for (ItemId child : tree->GetChildItems(server))
        if (IsDccChatKind(tree->GetItemKind(child)))
            chat = child;
    ASSERT_NE(chat, kNoItem);
    EXPECT_EQ(tree->GetItemKind(chat), kKindDccChatConnecting) << "waiting for the peer";
}

} // namespace
