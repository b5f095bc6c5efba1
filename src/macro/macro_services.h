#pragma once

#include "platform/item_id.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class IIrcEventOutput;
class INotifications;
class ISoundService;

// One item of a menu as the main window has it: a command item with its id, a separator, or a pop-up
// item that opens the items below it. Positions count every item, separators included.
struct CMenuTreeItem
{
    QString title;
    int commandId = 0;
    bool separator = false;
    bool popup = false;
    std::vector<CMenuTreeItem> items; // of a pop-up item
};

// The main window as the macros reach it. The program implements it over its main frame; tests record
// what they are given. UI thread only.
class IMacroFrame
{
public:
    virtual ~IMacroFrame() = default;
    // The text selected now in the main view's log pane; empty when none.
    virtual QString SelectedLogText() const = 0;
    // The main window's menu bar as it was made (its top-level menus are the pop-up items of the root).
    virtual CMenuTreeItem MenuBar() const = 0;
    // Runs a main-menu command later, as a click on its item would.
    virtual void PostMenuCommand(int commandId) = 0;
    // Shows the main window maximised (3), minimised (6) or restored (9).
    virtual void ShowMainWindow(int showState) = 0;
    // Closes the main window the way its close box does, later.
    virtual void CloseMainWindow() = 0;
};

// The DCC side: a send task to a nick on a server for a file.
class IMacroDccSend
{
public:
    virtual ~IMacroDccSend() = default;
    virtual void AddSendTask(ItemId server, const QString& nick, const QString& path) = 0;
};

// Show states of an opened program.
enum MacroShowState
{
    kShowHide = 0,
    kShowNormal = 1,
    kShowMaximized = 3,
    kShowMinimized = 6,
    kShowRestored = 9,
};

// Opens the programs and web pages that rules name: never through a shell.
class IMacroLauncher
{
public:
    virtual ~IMacroLauncher() = default;
    virtual void StartProgram(const QString& program, const QStringList& arguments, int showState) = 0;
    // An http or https URL, in the desktop's browser.
    virtual void OpenUrl(const QString& url) = 0;
};

// Starts programs with QProcess::startDetached (the show state is not used) and opens URLs with the
// desktop's xdg-open, the URL being its one argument.
class CDetachedProgramLauncher : public IMacroLauncher
{
public:
    void StartProgram(const QString& program, const QStringList& arguments, int showState) override;
    void OpenUrl(const QString& url) override;
};

// What the command words act through. Any pointer may be null: its words then do nothing.
struct CMacroServices
{
    // Puts one line on a server's connection (the connection's send path: plugins, state gate, echo,
    // pacing); false when refused. Unset: the server's CIrcSocket.
    std::function<bool(ItemId server, const QString& line)> send;
    IIrcEventOutput* output = nullptr;       // PRINT
    INotifications* notifications = nullptr; // BALLOON (the balloon plays its own sound)
    ISoundService* sound = nullptr;          // SOUND
    IMacroFrame* frame = nullptr;            // MENU, WINDOW, the selected text
    IMacroDccSend* dcc = nullptr;            // DCCSEND
    IMacroLauncher* launcher = nullptr;      // OPEN
    // Milliseconds, wrapping modulo 2^32 (the CTCP PING query). Unset: GetTickCount.
    std::function<std::uint32_t()> tickCount;
};
