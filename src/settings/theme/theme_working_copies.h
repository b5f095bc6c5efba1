#pragma once

#include "view/theme.h"

class IThemePage;

// The five working copies of the theme pages and the pages that show them, as the theme file page
// saves from and loads into them.
struct CThemeWorkingCopies
{
    CLogViewTheme* logView = nullptr;
    IThemePage* logViewPage = nullptr;
    CInputBarTheme* inputBar = nullptr;
    IThemePage* inputBarPage = nullptr;
    CChannelListTheme* channelList = nullptr;
    IThemePage* channelListPage = nullptr;
    CUserListTheme* userList = nullptr;
    IThemePage* userListPage = nullptr;
    CFormatTheme* format = nullptr;
    IThemePage* formatPage = nullptr;

    bool IsComplete() const { return logView && inputBar && channelList && userList && format; }
};

enum class EThemeLoadPart
{
    Everything,
    FontsAndColours, // the first four sections
    FormatsOnly,
};

// Writes the five sections from the copies, in the order LogView, InputBar, ChannelList, UserList,
// Format (the format texts only, as a page holds them).
void SaveThemeCopies(const QString& path, const CThemeWorkingCopies& copies);
// Reads a theme file into the copies and refreshes their pages; a missing file gives the defaults.
void LoadThemeCopies(const QString& path, const CThemeWorkingCopies& copies, EThemeLoadPart part);
// The built-in values into the copies, the pages refreshed: what the default entry loads.
void ResetThemeCopies(const CThemeWorkingCopies& copies, EThemeLoadPart part);
