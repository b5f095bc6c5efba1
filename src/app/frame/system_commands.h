#pragma once

#include <QString>

// The commands of the frame's window menu, with the numbers desktop window menus give them. The
// menu also carries View.MenuBar (32980), so that a hidden menu bar can be shown again.
enum ESystemCommand : int
{
    kSysMinimize = 0xF020,
    kSysMaximize = 0xF030,
    kSysClose = 0xF060,
    kSysRestore = 0xF120,
};

// The text of a window-menu command ("元のサイズに戻す(&R)", "閉じる(&C)\tAlt+F4"); empty for another
// number.
QString SystemCommandText(int command);
