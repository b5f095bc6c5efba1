#pragma once

#include <functional>

class CEngine;
class CEventSoundPlayer;
class CModelessWindows;
class IBeeper;
class IDccTransferWindow;
class IDccChatCommands;
class IDccSendTasks;
class IFrameDialogs;
class IFrameQuestions;
class IFrameTray;
class IInputSender;
class IItemLogWriter;
class IRecentLinesStore;
class ITransferCounts;
class IUrlOpener;
struct CFormatTheme;
struct CProfilePaths;
struct CSettings;

// What the main frame is built from. Everything named must outlive the frame; a null service is a
// part of the program that is not there (no sending, no log files, no transfers, no tray...).
struct CFrameContext
{
    CSettings& settings; // the frame writes [Misc] and reads the rest
    const CProfilePaths& paths;
    CEngine& engine; // the tree, the user list
    const CFormatTheme& formats;
    IUrlOpener& urlOpener;
    IBeeper& beeper;
    IInputSender* inputSender = nullptr;
    IItemLogWriter* logWriter = nullptr;
    IRecentLinesStore* recentLines = nullptr;
    IDccSendTasks* dccSendTasks = nullptr;
    ITransferCounts* transferCounts = nullptr;
    IDccTransferWindow* dccWindow = nullptr; // the transfer window (View.DccTask)
    const CEventSoundPlayer* sounds = nullptr;
    IFrameQuestions* questions = nullptr;        // null: message boxes
    IFrameDialogs* dialogs = nullptr;            // the commands' dialogs; null: none
    IDccChatCommands* dccChats = nullptr;        // null: no DCC chat offers
    IFrameTray* tray = nullptr;                  // null: minimising stays on the task bar
    CModelessWindows* modelessWindows = nullptr; // the frame joins it while it is open
    std::function<void()> stopTransfers = {};    // stops and deletes every DCC transfer at the close
};
