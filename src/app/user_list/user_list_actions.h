#pragma once

#include "core/settings/tree_list_settings.h"

// Frame commands that a double click on a user runs.
enum UserCommandId : unsigned
{
    kCommandUserWhois = 32859,
    kCommandUserTalk = 32860,
    kCommandUserCopyIp = 32861,
};

// The command of [UserList] ActionOnDoubleClick: 0 (and below) talk, 1 whois, 2 copy the address;
// 0 (no command) for 3 and above.
unsigned UserDoubleClickCommand(int actionOnDoubleClick);

// How the list lays its rows out.
enum class UserListLayout
{
    Report,  // one row under the other; with ShowAddress two columns under a header
    Columns, // the nicks in several columns, each nine average characters wide
};

// Report at the left and right sides, while floating, with ShowAddress or with NoChangeStyle;
// columns when docked along the top or the bottom (side codes of the docking layout: 2 top, 8 bottom).
UserListLayout UserListLayoutFor(int dockSide, const CUserListSettings& settings);
