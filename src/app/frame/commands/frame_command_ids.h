#pragma once

#include <QString>

#include <cstdint>

// The frame's command ids that the frame itself refers to by name.
enum FrameCommandId : std::uint16_t
{
    kCmdServerConnect = 32772,
    kCmdServerDisconnect = 32773,
    kCmdServerDisconMsg = 32774,
    kCmdServerStopRetry = 32775,
    kCmdServerNickname = 32776,
    kCmdServerAway = 32777,
    kCmdServerAwayMsg = 32778,
    kCmdServerPublicChannelList = 32779,
    kCmdServerJoinAll = 32780,
    kCmdServerPartAll = 32781,
    kCmdServerNewServer = 32782,
    kCmdChannelNewChannel = 32783,
    kCmdServerDelete = 32784,
    kCmdServerSetup = 32785,

    kCmdChannelJoin = 32810,
    kCmdChannelPart = 32811,
    kCmdChannelPartMsg = 32812,
    kCmdChannelTopic = 32813,
    kCmdChannelMode = 32814,
    kCmdChannelInvite = 32815,
    kCmdChannelBanList = 32816,
    kCmdChannelExceptList = 32817,
    kCmdChannelInviteList = 32818,
    kCmdChannelReOpList = 32819,
    kCmdChannelAutoOpList = 32820,
    kCmdChannelOpenLogFolder = 32821,
    kCmdChannelDelete = 32822,
    kCmdChannelSetup = 32823,

    kCmdUserGiveOp = 32840,
    kCmdUserBan = 32845,
    kCmdUserCtcpPing = 32846,
    kCmdUserAddGroup1 = 32853,
    kCmdUserCopyIp = 32861,

    kCmdEditClear = 57632,
    kCmdEditCopy = 57634,
    kCmdEditCut = 57635,
    kCmdEditFind = 57636,
    kCmdEditPaste = 57637,
    kCmdEditUndo = 57643,
    kCmdEditQuotePaste = 32880,
    kCmdEditPasteMyIp = 32881,
    kCmdEditEffectBold = 32882,
    kCmdEditEffectUnderline = 32883,
    kCmdEditEffectRebirth = 32884,
    kCmdEditEffectReset = 32885,
    kCmdEditEffectBar = 32887,
    kCmdEditFindNext = 32891,
    kCmdEditFindPrev = 32892,
    kCmdEditClearMainLog = 32893,
    kCmdEditClearEventLog = 32894,
    kCmdEditMultiLine = 32895,

    kCmdOptionGeneral = 32950,
    kCmdOptionPopupMenu = 32951,
    kCmdOptionMacro = 32952,
    kCmdOptionGroup1 = 32953,
    kCmdOptionGroup6 = 32958,

    kCmdViewToolBar = 59392,
    kCmdViewStatusBar = 59393,
    kCmdViewMenuBar = 32980,
    kCmdViewChannelList = 32981,
    kCmdViewUserList = 32982,
    kCmdViewEventLog = 32983,
    kCmdViewDccTask = 32984,
    kCmdViewAllLog = 32985,
    kCmdViewUrlLog = 32986,
    kCmdViewProtocolLog = 32987,
    kCmdViewBalloon = 32988,
    kCmdViewLockReBar = 32989,
    kCmdViewGripper = 32990,
    kCmdViewTopMost = 32991,

    kCmdHelpWebSite = 33010,
    kCmdMiscPrevItem = 33011,
    kCmdMiscNextItem = 33012,
    kCmdMiscPrevUnread = 33013,
    kCmdMiscNextUnread = 33014,
    kCmdMainLogPageUp = 33015,
    kCmdMainLogPageDown = 33016,
    kCmdEventLogPageUp = 33017,
    kCmdEventLogPageDown = 33018,
    kCmdMainLogTop = 33019,
    kCmdMainLogBottom = 33020,
    kCmdEventLogTop = 33021,
    kCmdEventLogBottom = 33022,
    kCmdOpenLink = 33023,
    kCmdOpenLinkNew = 33024,
    kCmdHelpAbout = 57664,
    kCmdAppExit = 57665,
    kCmdMiscHelp = 57670,
    kCmdNextPane = 57680,
    kCmdPrevPane = 57681,

    kCmdPopupMenuFirst = 33768, // the user popup menu's entry n is this plus n
    kCmdPopupMenuEnd = 57344,   // where the standard commands begin
};

// The groups of commands, each with one handler of the frame.
enum class FrameCommandGroup
{
    None,
    Server,    // 32772-32785
    Channel,   // 32810-32823
    User,      // 32840-32861
    Edit,      // 57632-57643, 32880-32895
    Option,    // 32950-32958
    View,      // 59392-59393, 32980-32991
    Misc,      // 33010-33024, 57664, 57665, 57670, 57680, 57681
    PopupMenu, // 33768 and on
};

// The group of a command id; PopupMenu for every id from kCmdPopupMenuFirst below kCmdPopupMenuEnd
// (the handler checks the index against the popup menu).
FrameCommandGroup CommandGroupOf(unsigned id);

// The name of a command: its key name in the command table ("Server.Connect"), else the frame's own
// name for it ("Edit.Copy"); empty for an id the frame does not know.
QString CommandName(unsigned id);
