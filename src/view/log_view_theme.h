#pragma once

#include "view/color_ref.h"
#include "view/control_codes.h"
#include "view/theme_font.h"

#include <QString>

#include <array>

// The event styles by number, as style switches select them.
enum EventStyle : int
{
    StyleTime = 0,
    StylePlace = 1,
    StyleSystem = 2,
    StyleReply = 3,
    StyleError = 4,
    StyleLink = 5,
    StyleSpeaker = 6,
    StyleSelf = 7,
    StyleGroup1 = 8, // to StyleGroup1 + 5 for group 6
    StylePrivmsg = 14,
    StyleNotice = 15,
    StyleAction = 16,
    StyleKeyword = 17,
    StyleJoin = 18,
    StylePart = 19,
    StyleQuit = 20,
    StyleInvite = 21,
    StyleKick = 22,
    StyleNick = 23,
    StyleMode = 24,
    StyleTopic = 25,
    StyleCtcp = 26,
    StyleDcc = 27,
    StyleMacro = 28,
    StyleSend = 29,
    StyleRecv = 30,
};

// One event style's key prefix in Theme.LogView and its defaults (the font is the default face, 10
// points, charset 1, with these style letters).
struct EventStyleInfo
{
    const char16_t* keyPrefix;
    const char16_t* defaultStyleLetters;
    ColorRef defaultColor;
};
extern const std::array<EventStyleInfo, kEventStyleCount> kEventStyles;

// Colour slots after the 31 style colours.
inline constexpr int kMainBackColorSlot = 31;
inline constexpr int kEventBackColorSlot = 32;
inline constexpr int kEffectColorSlot = 33;
inline constexpr int kLogViewColorCount = 34;

// The units an image name is read into, terminator included.
inline constexpr int kImageNameUnits = 260;

// Theme.LogView: the fonts and colours of the event styles, the two log backgrounds and the text effect.
struct CLogViewTheme
{
    std::array<CThemeFont, kEventStyleCount> fonts;
    std::array<ColorRef, kLogViewColorCount> colors{};
    int mainBackStyle = 0; // 0 to 11: colour only, centre, tile, stretch, top, bottom, left, right, corners
    int eventBackStyle = 0;
    int effectStyle = 0;   // 0 none, 1 shadow, 2 outline, 3 thick outline
    QString mainBackImage; // "*name": the program's theme image folder; else the profile's; empty: none
    QString eventBackImage;

    bool operator==(const CLogViewTheme&) const = default;
};

class IThemePage;

CLogViewTheme DefaultLogViewTheme();

// Reads Theme.LogView of an ini file into the running settings, or into a page's copy (page given) and
// then refreshes the page; every missing key takes its default.
void LoadLogViewTheme(const QString& path, CLogViewTheme& theme, IThemePage* page = nullptr);
// Writes Theme.LogView whole. The Link style's font is not written (it always reads back as its default).
void SaveLogViewTheme(const QString& path, const CLogViewTheme& theme);
