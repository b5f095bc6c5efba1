#pragma once

#include <cstdint>

// What the enabled and checked states of the frame's commands are decided from: the selection in the
// server tree, the user list, the edit that edit commands act on, and the windows and bars on show.
struct CFrameUiState
{
    // The tree: the kind of the server that owns the selected item (0: nothing selected) and of the
    // selected item itself.
    int serverState = 0;
    int itemState = 0;
    bool reconnectPending = false;    // the server's connection will try again
    bool away = false;                // the own user modes hold 'a'
    bool publicListOpen = false;      // the server's public channel list dialog
    bool childChannelOffline = false; // a channel of the server is in state 8 or 9
    bool childChannelJoined = false;  // a channel of the server is in state 6
    bool channelNameIsPlus = false;   // the selected channel's name begins with '+'
    bool maskListOpen[4] = {};        // the channel's b, e, I and R list dialogs
    bool ownHostKnown = false;

    // The user list.
    bool userRowsSelected = false;
    int ownLevel = 0; // the own nick's prefix level in the selected channel

    // The edit that edit commands act on, and the logs.
    bool targetHasText = false;
    bool targetHasSelection = false;
    bool targetCanUndo = false;
    bool focusedViewHasSelection = false; // the focus is in the main view's log or the event view, with a selection
    bool clipboardHasText = false;

    // Windows and bars.
    bool minimized = false;
    bool menuBarVisible = true;
    bool toolBarVisible = true;
    bool statusBarVisible = true;
    bool findBarVisible = false;
    bool effectBarVisible = false;
    bool channelListVisible = true;
    bool userListVisible = true;
    bool eventLogVisible = true;
    bool dccTaskVisible = false;
    // What the event view shows: 1 the event log, 2 the URL log, another value a server's traffic.
    unsigned eventViewMode = 1;
    bool balloonOn = false;
    bool reBarLocked = false;
    bool paneGrippers = true;
    bool topMost = false;
    bool popupMenuEditorOpen = false;
    bool macroSelectorOpen = false;
    bool groupDialogOpen[6] = {};

    // What the commands need beyond the state: the dialogs that are not there (FrameDialogBit), whether
    // User.Kick asks for its message, and whether files and chats can be offered.
    std::uint32_t missingDialogs = 0;
    bool kickAsksMessage = false;
    bool dccSendMissing = false;
    bool dccChatMissing = false;
};

// Whether a command is enabled by its rule; commands without a rule are enabled.
bool FrameCommandEnabled(std::uint16_t id, const CFrameUiState& state);
// Whether a command is checked; commands without a check rule are not.
bool FrameCommandChecked(std::uint16_t id, const CFrameUiState& state);
