#pragma once

#include "app/commands/frame_command_services.h"

#include <cstdint>

struct CSettings;
struct CTheme;

// The Option menu (32950-32958): the settings sheet, the popup-menu editor, the macro selector and the
// group dialogs.
class COptionCommands
{
public:
    COptionCommands(CFrameCommandServices& services, IFrameCommandWindow& window)
        : m_services(services), m_window(window)
    {}

    void Run(std::uint16_t id);

private:
    CFrameCommandServices& m_services;
    IFrameCommandWindow& m_window;
};

// What follows the settings sheet's OK, once it has written its pages into the settings and the theme
// and the sections into general.ini: the theme into the main view, the event view, the server tree and
// the user list; the command keys and the global hot key built again.
void ApplySettingsSheetResult(IFrameCommandWindow& window, const CTheme& theme);
