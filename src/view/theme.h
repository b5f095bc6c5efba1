#pragma once

#include "core/profile_paths.h"
#include "view/format_theme.h"
#include "view/list_themes.h"
#include "view/log_view_theme.h"

#include <QString>
#include <QStringView>

// The five theme sections, as general.ini and every *.theme file hold them.
struct CTheme
{
    CLogViewTheme logView;
    CInputBarTheme inputBar;
    CChannelListTheme channelList;
    CUserListTheme userList;
    CFormatTheme format;

    bool operator==(const CTheme&) const = default;
};

CTheme DefaultTheme();

// Reads the five sections in the order Theme.LogView, Theme.InputBar, Theme.ChannelList, Theme.UserList,
// Theme.Format; a missing file gives every default.
void LoadTheme(const QString& path, CTheme& theme);
// Writes them in the same order; formatsFromPage writes only the format texts (a page's copy).
void SaveTheme(const QString& path, const CTheme& theme, bool formatsFromPage = false);

// The file of a theme name: "*name" in the program's theme folder, any other name in the profile's,
// with ".theme" appended. Empty for a name that names no file inside its folder (empty, or climbing out
// with "..").
QString ThemeFilePath(const QString& name, const CProfilePaths& paths);
// The file of a background image name: "*name" in the program's theme image folder, any other name in
// the profile's; stored backslashes become "/". Empty for a name that names no file inside its folder.
QString ThemeImagePath(const QString& name, const CProfilePaths& paths);
