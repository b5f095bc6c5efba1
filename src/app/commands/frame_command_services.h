#pragma once

#include "app/commands/frame_dialogs.h"
#include "platform/item_id.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class CIrcMessage;
class CIrcView;
class CServerTree;
class CUserListModel;
class IBeeper;
class IDccSendTasks;
class IFrameQuestions;
class IUrlOpener;
class QLineEdit;
class QWidget;
struct CMacroAction;
struct CProfilePaths;
struct CSettings;
struct CTheme;

// The DCC chats as the user commands and the multi-line editor reach them; the DCC side implements it.
class IDccChatCommands
{
public:
    virtual ~IDccChatCommands() = default;
    // A new offer from a waiting or closed chat item.
    virtual bool Offer(ItemId chat) = 0;
    // Ends a waiting chat's offer or connection before it is made again.
    virtual void Close(ItemId chat) = 0;
    // One line to a connected chat.
    virtual bool SendLine(ItemId chat, const QString& text) = 0;
};

// What the frame's commands do to its window: the edits and logs they act on, the user rows they
// walk, the panes they refresh. The frame's registration implements it; tests may use a stand-in.
class IFrameCommandWindow
{
public:
    virtual ~IFrameCommandWindow() = default;
    // The owner of message boxes.
    virtual QWidget* Owner() = 0;
    // The nicks of the selected user-list rows, in row order.
    virtual QStringList SelectedNicks() = 0;
    virtual void UpdateCaption() = 0;

    // The edit of the find bar when it holds the focus, else the input edit; null when there is none.
    virtual QLineEdit* TargetEdit() = 0;
    virtual QLineEdit* InputEdit() = 0;
    virtual bool FocusInFindBar() = 0;
    // The main view's log, the event view, and whichever of them holds the focus (null: neither).
    virtual CIrcView* MainLog() = 0;
    virtual CIrcView* EventLog() = 0;
    virtual CIrcView* FocusedLog() = 0;
    // Drops the main view's log of an item, and the log the event view shows.
    virtual void DropMainLog(ItemId item) = 0;
    virtual void DropShownEventLog() = 0;

    // After the settings sheet's OK: the theme into the views and lists, the keys built again.
    virtual void ApplyTheme(const CTheme& theme) = 0;
    virtual void RebuildKeys() = 0;
    // The bars' grippers: locked bars have none.
    virtual bool BarsLocked() = 0;
    virtual void LockBars(bool lock) = 0;
};

// What the command groups act through. References and pointers must outlive the commands; a null
// pointer is a part of the program that is not there.
struct CFrameCommandServices
{
    CServerTree& tree;
    CUserListModel& users;
    CSettings& settings;
    const CProfilePaths& paths;
    IFrameQuestions& questions;
    IFrameDialogs& dialogs;
    IBeeper& beeper;
    IUrlOpener& urlOpener; // folders and files; links go through the views' checks
    // One line on a server's connection; unset: the server's CIrcSocket.
    std::function<bool(ItemId server, const QString& line)> send = {};
    IDccSendTasks* dccSendTasks = nullptr;
    IDccChatCommands* dccChats = nullptr;
    CTheme* theme = nullptr; // what the settings sheet edits; null: no theme to apply
    // The path of an item's current log file (empty when none is open); unset: none.
    std::function<QString(ItemId item)> logFilePath = {};
    // Runs a popup-menu entry's action for a "MENU" message of a server; unset: nothing runs.
    std::function<void(const CIrcMessage& message, const CMacroAction& action)> runMenuAction = {};
    // Milliseconds for the CTCP PING query; unset: GetTickCount.
    std::function<std::uint32_t()> tickCount = {};
    // The address text of a host name, empty when it does not resolve; unset: a blocking lookup.
    std::function<QString(const QString& host)> resolveHost = {};
};

// Sends a line on the server's connection through the services; false when refused.
bool SendCommandLine(const CFrameCommandServices& services, ItemId server, const QString& line);
// Writes items.ini.
void SaveCommandItems(const CFrameCommandServices& services);
// The Yes/No question of a string-table text.
bool AskCommandQuestion(const CFrameCommandServices& services, IFrameCommandWindow& window, unsigned stringId);
