#pragma once

#include "platform/item_id.h"

#include <QString>

#include <cstdint>
#include <functional>

class CIrcMessage;
class CMainFrame;
struct CMacroAction;
struct CTheme;

// What the frame's commands need beyond what the frame was built from. Unset parts are not there.
struct CFrameCommandExtras
{
    CTheme* theme = nullptr; // the theme the settings sheet edits
    std::function<QString(ItemId item)> logFilePath = {};
    std::function<void(const CIrcMessage& message, const CMacroAction& action)> runMenuAction = {};
    std::function<std::uint32_t()> tickCount = {};
    std::function<QString(const QString& host)> resolveHost = {};
    std::function<bool(ItemId server, const QString& line)> send = {};
};

// Gives the frame its handlers of the server, channel, user, edit, option, view, navigation and
// popup-menu commands, over what the frame was built from (its context) and the extras. The handlers
// live as long as the frame keeps them; each runs only when the frame's rule enables its command.
void RegisterFrameCommands(CMainFrame& frame, CFrameCommandExtras extras = {});

// The settings sheet's OK on the frame (ApplySettingsSheetResult): the theme into its views and lists,
// its keys built again, general.ini written.
void ApplySettingsSheetToFrame(CMainFrame& frame, const CTheme& theme);
