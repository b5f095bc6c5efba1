#include "app/frame/commands/frame_command_ids.h"
#include "app/frame/commands/frame_update_rules.h"
#include "app/frame/keys/channel_hot_keys.h"
#include "app/frame/keys/frame_key_filter.h"
#include "app/frame/main_window_state.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/hot_key_settings.h"
#include "core/settings/settings.h"
#include "core/util/key_code.h"

#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using StateChange = std::function<void(CFrameUiState&)>;

struct RuleCase
{
    const char* what;
    std::uint16_t id;
    StateChange change;
    bool enabled;
};

void Registered(CFrameUiState& s)
{
    s.serverState = 2;
    s.itemState = 2;
}

void JoinedChannel(CFrameUiState& s)
{
    s.serverState = 2;
    s.itemState = 6;
}

TEST(FrameUpdateRules, EnabledStates)
{
    const RuleCase cases[] = {
        {"connect with nothing selected", kCmdServerConnect, [](CFrameUiState&) {}, false},
        {"connect to a disconnected server", kCmdServerConnect, [](CFrameUiState& s) { s.serverState = 5; }, true},
        {"connect to the unused state", kCmdServerConnect, [](CFrameUiState& s) { s.serverState = 4; }, true},
        {"connect while connecting", kCmdServerConnect, [](CFrameUiState& s) { s.serverState = 3; }, false},
        {"delete a registered server", kCmdServerDelete, Registered, false},
        {"disconnect while connecting", kCmdServerDisconnect, [](CFrameUiState& s) { s.serverState = 3; }, true},
        {"disconnect when registered", kCmdServerDisconnect, Registered, true},
        {"disconnect a disconnected server", kCmdServerDisconnect, [](CFrameUiState& s) { s.serverState = 5; }, false},
        {"nick while connecting", kCmdServerNickname, [](CFrameUiState& s) { s.serverState = 3; }, false},
        {"nick when registered", kCmdServerNickname, Registered, true},
        {"stop retry without a pending reconnect", kCmdServerStopRetry, Registered, false},
        {"stop retry with a pending reconnect", kCmdServerStopRetry,
         [](CFrameUiState& s) {
             s.serverState = 5;
             s.reconnectPending = true;
         },
         true},
        {"away message while away", kCmdServerAwayMsg,
         [](CFrameUiState& s) {
             Registered(s);
             s.away = true;
         },
         false},
        {"away message when present", kCmdServerAwayMsg, Registered, true},
        {"join all with nothing to join", kCmdServerJoinAll, Registered, false},
        {"join all with a channel left", kCmdServerJoinAll,
         [](CFrameUiState& s) {
             Registered(s);
             s.childChannelOffline = true;
         },
         true},
        {"part all with a joined channel", kCmdServerPartAll,
         [](CFrameUiState& s) {
             Registered(s);
             s.childChannelJoined = true;
         },
         true},
        {"new server with nothing", kCmdServerNewServer, [](CFrameUiState&) {}, true},
        {"new channel with nothing", kCmdChannelNewChannel, [](CFrameUiState&) {}, false},
        {"server setup under a channel", kCmdServerSetup, JoinedChannel, true},
        {"join a not joined channel", kCmdChannelJoin,
         [](CFrameUiState& s) {
             s.serverState = 2;
             s.itemState = 9;
         },
         true},
        {"join a kicked channel", kCmdChannelJoin,
         [](CFrameUiState& s) {
             s.serverState = 2;
             s.itemState = 8;
         },
         true},
        {"join while the server is offline", kCmdChannelJoin,
         [](CFrameUiState& s) {
             s.serverState = 5;
             s.itemState = 9;
         },
         false},
        {"part a pending channel", kCmdChannelPart,
         [](CFrameUiState& s) {
             s.serverState = 2;
             s.itemState = 7;
         },
         false},
        {"topic of a joined channel", kCmdChannelTopic, JoinedChannel, true},
        {"ban list of a joined channel", kCmdChannelBanList, JoinedChannel, true},
        {"ban list of a '+' channel", kCmdChannelBanList,
         [](CFrameUiState& s) {
             JoinedChannel(s);
             s.channelNameIsPlus = true;
         },
         false},
        {"auto-op list of a talk", kCmdChannelAutoOpList,
         [](CFrameUiState& s) {
             s.serverState = 2;
             s.itemState = 10;
         },
         false},
        {"log folder of a talk", kCmdChannelOpenLogFolder,
         [](CFrameUiState& s) {
             s.serverState = 2;
             s.itemState = 10;
         },
         true},
        {"log folder of a server", kCmdChannelOpenLogFolder, Registered, false},
        {"delete a joined channel", kCmdChannelDelete, JoinedChannel, false},
        {"delete under an offline server", kCmdChannelDelete,
         [](CFrameUiState& s) {
             s.serverState = 5;
             s.itemState = 6;
         },
         true},
        {"delete a DCC chat", kCmdChannelDelete,
         [](CFrameUiState& s) {
             s.serverState = 2;
             s.itemState = 12;
         },
         true},
        {"op without rows", kCmdUserGiveOp,
         [](CFrameUiState& s) {
             JoinedChannel(s);
             s.ownLevel = 3;
         },
         false},
        {"op as op", kCmdUserGiveOp,
         [](CFrameUiState& s) {
             JoinedChannel(s);
             s.ownLevel = 3;
             s.userRowsSelected = true;
         },
         true},
        {"ban as half-op", kCmdUserBan,
         [](CFrameUiState& s) {
             JoinedChannel(s);
             s.ownLevel = 2;
             s.userRowsSelected = true;
         },
         false},
        {"whois with rows", 32859,
         [](CFrameUiState& s) {
             JoinedChannel(s);
             s.userRowsSelected = true;
         },
         true},
        {"whois offline", 32859,
         [](CFrameUiState& s) {
             s.serverState = 5;
             s.itemState = 9;
             s.userRowsSelected = true;
         },
         false},
        {"clear an empty edit", kCmdEditClear, [](CFrameUiState&) {}, false},
        {"copy from a log selection", kCmdEditCopy, [](CFrameUiState& s) { s.focusedViewHasSelection = true; }, true},
        {"copy with nothing selected", kCmdEditCopy, [](CFrameUiState&) {}, false},
        {"cut a selection", kCmdEditCut, [](CFrameUiState& s) { s.targetHasSelection = true; }, true},
        {"paste without clipboard text", kCmdEditPaste, [](CFrameUiState&) {}, false},
        {"quote paste with clipboard text", kCmdEditQuotePaste, [](CFrameUiState& s) { s.clipboardHasText = true; },
         true},
        {"undo", kCmdEditUndo, [](CFrameUiState& s) { s.targetCanUndo = true; }, true},
        {"my address unknown", kCmdEditPasteMyIp, Registered, false},
        {"my address known", kCmdEditPasteMyIp,
         [](CFrameUiState& s) {
             Registered(s);
             s.ownHostKnown = true;
         },
         true},
        {"stop effects over a selection", kCmdEditEffectReset, [](CFrameUiState& s) { s.targetHasSelection = true; },
         false},
        {"multi-line in a joined channel", kCmdEditMultiLine, JoinedChannel, true},
        {"multi-line in an open talk", kCmdEditMultiLine, [](CFrameUiState& s) { s.itemState = 10; }, true},
        {"multi-line in a closed chat", kCmdEditMultiLine, [](CFrameUiState& s) { s.itemState = 14; }, false},
        {"menu bar while minimised", kCmdViewMenuBar, [](CFrameUiState& s) { s.minimized = true; }, false},
        {"a command without a rule", kCmdOptionGeneral, [](CFrameUiState&) {}, true},
    };
    for (const RuleCase& c : cases) {
        CFrameUiState state;
        c.change(state);
        EXPECT_EQ(FrameCommandEnabled(c.id, state), c.enabled) << c.what;
    }
}

TEST(FrameUpdateRules, CheckedStates)
{
    const RuleCase cases[] = {
        {"away", kCmdServerAway, [](CFrameUiState& s) { s.away = true; }, true},
        {"public list open", kCmdServerPublicChannelList, [](CFrameUiState& s) { s.publicListOpen = true; }, true},
        {"re-op list open", kCmdChannelReOpList, [](CFrameUiState& s) { s.maskListOpen[3] = true; }, true},
        {"ban list while the re-op list is open", kCmdChannelBanList,
         [](CFrameUiState& s) { s.maskListOpen[3] = true; }, false},
        {"find bar shown", kCmdEditFind, [](CFrameUiState& s) { s.findBarVisible = true; }, true},
        {"effect bar hidden", kCmdEditEffectBar, [](CFrameUiState&) {}, false},
        {"tool bar shown", kCmdViewToolBar, [](CFrameUiState&) {}, true},
        {"status bar hidden", kCmdViewStatusBar, [](CFrameUiState& s) { s.statusBarVisible = false; }, false},
        {"all events", kCmdViewAllLog, [](CFrameUiState& s) { s.eventViewMode = 1; }, true},
        {"all events of a hidden view", kCmdViewAllLog,
         [](CFrameUiState& s) {
             s.eventViewMode = 1;
             s.eventLogVisible = false;
         },
         false},
        {"URL log", kCmdViewUrlLog, [](CFrameUiState& s) { s.eventViewMode = 2; }, true},
        {"traffic of a server", kCmdViewProtocolLog, [](CFrameUiState& s) { s.eventViewMode = 77; }, true},
        {"traffic while the URL log shows", kCmdViewProtocolLog, [](CFrameUiState& s) { s.eventViewMode = 2; }, false},
        {"balloon", kCmdViewBalloon, [](CFrameUiState& s) { s.balloonOn = true; }, true},
        {"top most", kCmdViewTopMost, [](CFrameUiState& s) { s.topMost = true; }, true},
        {"group 4's dialog", kCmdOptionGroup1 + 3, [](CFrameUiState& s) { s.groupDialogOpen[3] = true; }, true},
        {"a command without a check", kCmdServerConnect, [](CFrameUiState&) {}, false},
    };
    for (const RuleCase& c : cases) {
        CFrameUiState state;
        c.change(state);
        EXPECT_EQ(FrameCommandChecked(c.id, state), c.enabled) << c.what;
    }
}

TEST(FrameCommands, GroupsAndNames)
{
    struct Case
    {
        unsigned id;
        FrameCommandGroup group;
    };
    const Case cases[] = {
        {32772, FrameCommandGroup::Server},    {32785, FrameCommandGroup::Server}, {32810, FrameCommandGroup::Channel},
        {32861, FrameCommandGroup::User},      {57632, FrameCommandGroup::Edit},   {32895, FrameCommandGroup::Edit},
        {32958, FrameCommandGroup::Option},    {59393, FrameCommandGroup::View},   {32991, FrameCommandGroup::View},
        {33024, FrameCommandGroup::Misc},      {57665, FrameCommandGroup::Misc},   {57681, FrameCommandGroup::Misc},
        {33768, FrameCommandGroup::PopupMenu}, {32786, FrameCommandGroup::None},   {57666, FrameCommandGroup::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandGroupOf(c.id), c.group) << c.id;
    // Every row of the command table is named by its key name; the others by the frame.
    for (const CCommandKeyRow& row : CommandKeyRows())
        EXPECT_EQ(CommandName(row.commandId), QString::fromUtf16(row.keyName));
    EXPECT_EQ(CommandName(kCmdEditCopy), QStringLiteral("Edit.Copy"));
    EXPECT_TRUE(CommandName(12345).isEmpty());
}

TEST(FrameKeys, FixedKeys)
{
    EXPECT_EQ(FixedKeyCommand(kKeyCtrl | 'C'), kCmdEditCopy);
    EXPECT_EQ(FixedKeyCommand(kKeyShift | 0x2D | kKeyExtended), kCmdEditPaste); // Shift+Insert
    EXPECT_EQ(FixedKeyCommand(kKeyAlt | 0x08), kCmdEditUndo);
    EXPECT_EQ(FixedKeyCommand(kKeyCtrl | kKeyShift | 0x23 | kKeyExtended), kCmdEventLogBottom);
    EXPECT_EQ(FixedKeyCommand(kKeyCtrl | 0x21 | kKeyExtended), kCmdMainLogPageUp);
    EXPECT_EQ(FixedKeyCommand(0x09), kCmdNextPane);
    EXPECT_EQ(FixedKeyCommand(kKeyShift | 0x75), kCmdPrevPane);
    EXPECT_EQ(FixedKeyCommand('C'), 0u);
}

class ChannelHotKeys : public ::testing::Test
{
protected:
    ItemId AddChannel(ItemId server, const QString& name, int hotKey)
    {
        CChannelItem channel;
        channel.name = name;
        channel.hotKey = hotKey;
        return tree.AddItem(server, name, kKindChannelNotJoined, &channel);
    }
    ItemId AddServer(const QString& name)
    {
        CServerItem server;
        server.name = name;
        return tree.AddItem(kTreeRoot, name, kKindServerDisconnected, &server);
    }

    CSettings settings;
    CServerTree tree{settings};
};

TEST_F(ChannelHotKeys, CycleInTreeOrderAcrossServers)
{
    const int key = kKeyAlt | '1';
    const ItemId first = AddServer(QStringLiteral("a"));
    const ItemId second = AddServer(QStringLiteral("b"));
    const ItemId one = AddChannel(first, QStringLiteral("#one"), key);
    AddChannel(first, QStringLiteral("#other"), kKeyAlt | '2');
    const ItemId two = AddChannel(second, QStringLiteral("#two"), key);

    EXPECT_EQ(NextItemForChannelHotKey(tree, key), one); // nothing selected
    tree.SelectItem(one);
    EXPECT_EQ(NextItemForChannelHotKey(tree, key), two);
    tree.SelectItem(two);
    EXPECT_EQ(NextItemForChannelHotKey(tree, key), one); // wraps
    tree.SelectItem(second);
    EXPECT_EQ(NextItemForChannelHotKey(tree, key), two); // the first after the selected server
    EXPECT_EQ(NextItemForChannelHotKey(tree, kKeyAlt | '3'), kNoItem);
    EXPECT_EQ(NextItemForChannelHotKey(tree, 0), kNoItem);
}

TEST(MainWindowState, SectionKeysAndRoundTrip)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("window.ini"));

    CMainWindowState defaults;
    LoadMainWindowState(path, defaults);
    EXPECT_TRUE(defaults.showStatusBar);
    EXPECT_FALSE(defaults.alwaysOnTop);
    EXPECT_FALSE(defaults.placement.has_value());
    EXPECT_EQ(defaults.nickColumnWidth, 120);
    EXPECT_EQ(defaults.addressColumnWidth, 200);

    CMainWindowState state;
    state.showStatusBar = false;
    state.alwaysOnTop = true;
    CWindowPlacement placement;
    placement.showCommand = kShowMaximized;
    placement.normal = CWindowRect{10, 20, 810, 620};
    state.placement = placement;
    state.nickColumnWidth = 90;
    state.addressColumnWidth = 150;
    SaveMainWindowState(path, state);

    const QString text = QString::fromUtf8(folder.ReadBytes(QStringLiteral("window.ini")));
    for (const char* key : {"[MainWindow]", "ShowStatusBar=0", "AlwaysOnTop=1",
                            "Placement=", "UserList.ColumnWidth.00=90", "UserList.ColumnWidth.01=150"})
        EXPECT_TRUE(text.contains(QLatin1String(key))) << key << "\n" << text.toStdString();
    // The placement is the 44-byte structure, its length first, with the checksum byte.
    const qsizetype at = text.indexOf(QStringLiteral("Placement=")) + 10;
    EXPECT_EQ(text.mid(at, 8), QStringLiteral("2C000000"));
    EXPECT_EQ(text.mid(at).section(u'\n', 0, 0).trimmed().size(), 2 * 44 + 2);

    CMainWindowState loaded;
    LoadMainWindowState(path, loaded);
    EXPECT_EQ(loaded, state);
}

TEST(MainWindowState, ShowCommandOfAPlacement)
{
    EXPECT_EQ(PlacementShowCommand(kShowMaximized, kShowNormal), kShowMaximized);
    EXPECT_EQ(PlacementShowCommand(kShowMaximized, kShowDefault), kShowMaximized);
    EXPECT_EQ(PlacementShowCommand(kShowMaximized, kShowMinimized), kShowMinimized);
    EXPECT_EQ(PlacementShowCommand(kShowNormal, kShowMaximized), kShowMaximized);
}

} // namespace
