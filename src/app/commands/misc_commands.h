#pragma once

#include "app/commands/frame_command_services.h"

#include <cstdint>

class CServerTree;

// Navigation in the server tree, scrolling the logs, opening the selected text as a link, the web
// page, the about dialog and the help file (33010-33024, 57664, 57670). The exit and the focus cycle
// are the frame's.
class CMiscCommands
{
public:
    // The program's web page.
    static constexpr const char16_t* kWebPage = u"https://vesker.example/";

    CMiscCommands(CFrameCommandServices& services, IFrameCommandWindow& window) : m_services(services), m_window(window)
    {}

    void Run(std::uint16_t id);

private:
    void OpenSelectedLink(bool newWindow);
    void OpenHelp();

    CFrameCommandServices& m_services;
    IFrameCommandWindow& m_window;
};

// The item that Misc.PrevItem and Misc.NextItem select: the previous or next visible item (children
// of expanded servers count), wrapping to the last or first; from nothing selected, the last or first.
ItemId SteppedVisibleItem(const CServerTree& tree, bool next);
// The item that Misc.PrevUnread and Misc.NextUnread select: of the channel, talk and chat items with an
// unread word, in tree order, the one before or after the selected item, wrapping; 0 when none.
ItemId SteppedUnreadItem(const CServerTree& tree, bool next);
