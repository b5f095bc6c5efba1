#pragma once

#include "view/color_ref.h"
#include "view/theme_font.h"

#include <QString>

#include <array>

class IThemePage;

struct CColorPair
{
    ColorRef text = 0x000000;
    ColorRef back = 0xFFFFFF;

    bool operator==(const CColorPair&) const = default;
};

// Theme.ChannelList: the server tree.
enum ChannelListState : int
{
    ChannelListNormal = 0,
    ChannelListSelect,
    ChannelListUnread,
    ChannelListKeyword,
};
inline constexpr int kChannelListStateCount = 4;
// The units a label format is read into, terminator included.
inline constexpr int kLabelFormatUnits = 64;

struct CChannelListTheme
{
    CThemeFont font;
    std::array<CColorPair, kChannelListStateCount> colors;
    QString formatNormal; // the item label without unread lines
    QString formatUnread; // the item label with unread lines

    bool operator==(const CChannelListTheme&) const = default;
};

// Theme.UserList: the user list.
enum UserListState : int
{
    UserListNormal = 0,
    UserListSelect,
    UserListMyself,
    UserListGroup1, // to UserListGroup1 + 5 for group 6
};
inline constexpr int kUserListStateCount = 9;

struct CUserListTheme
{
    CThemeFont font;
    std::array<CColorPair, kUserListStateCount> colors;
    int showNaruto = 0; // selects the list's other icon strip

    bool operator==(const CUserListTheme&) const = default;
};

// Theme.InputBar: the input edit of the main view.
struct CInputBarTheme
{
    CThemeFont font;
    ColorRef textColor = 0x000000;
    ColorRef backColor = 0xFFFFFF;

    bool operator==(const CInputBarTheme&) const = default;
};

CChannelListTheme DefaultChannelListTheme();
CUserListTheme DefaultUserListTheme();
CInputBarTheme DefaultInputBarTheme();

// Readers fill the running settings, or a page's copy (page given) and then refresh the page; every
// missing key takes its default. Writers write the section whole.
void LoadChannelListTheme(const QString& path, CChannelListTheme& theme, IThemePage* page = nullptr);
void SaveChannelListTheme(const QString& path, const CChannelListTheme& theme);
void LoadUserListTheme(const QString& path, CUserListTheme& theme, IThemePage* page = nullptr);
void SaveUserListTheme(const QString& path, const CUserListTheme& theme);
void LoadInputBarTheme(const QString& path, CInputBarTheme& theme, IThemePage* page = nullptr);
void SaveInputBarTheme(const QString& path, const CInputBarTheme& theme);
