#include "view/list_themes.h"

#include "core/profile.h"
#include "core/settings/settings_table.h"
#include "view/theme_page.h"

#include <span>

namespace {

const QString kChannelListSection = QStringLiteral("Theme.ChannelList");
const QString kUserListSection = QStringLiteral("Theme.UserList");
const QString kInputBarSection = QStringLiteral("Theme.InputBar");

constexpr const char16_t* kChannelListStates[kChannelListStateCount] = {u"Normal", u"Select", u"Unread", u"Keyword"};
constexpr const char16_t* kUserListStates[kUserListStateCount] = {u"Normal", u"Select", u"Myself", u"Group1", u"Group2",
                                                                  u"Group3", u"Group4", u"Group5", u"Group6"};

constexpr CColorPair kSelectColors = {0xFFFFFF, 0xD09C60};

QString TextColorKey(const char16_t* state)
{
    return QString::fromUtf16(state) + QStringLiteral(".TextColor");
}

QString BackColorKey(const char16_t* state)
{
    return QString::fromUtf16(state) + QStringLiteral(".BackColor");
}

template <size_t N>
void ReadColorPairs(const QString& path, const QString& section, const char16_t* const (&states)[N],
                    std::span<CColorPair, N> colors, std::span<const CColorPair, N> defaults)
{
    for (size_t i = 0; i < N; ++i) {
        colors[i].text = ColorRef(ReadIntSetting(path, section, TextColorKey(states[i]), int(defaults[i].text)));
        colors[i].back = ColorRef(ReadIntSetting(path, section, BackColorKey(states[i]), int(defaults[i].back)));
    }
}

template <size_t N>
void BatchColorPairs(CProfile& profile, const char16_t* const (&states)[N], std::span<const CColorPair, N> colors)
{
    for (size_t i = 0; i < N; ++i) {
        BatchHexSetting(profile, TextColorKey(states[i]), int(colors[i].text));
        BatchHexSetting(profile, BackColorKey(states[i]), int(colors[i].back));
    }
}

// The font and the state colours that both lists have.
template <class Theme, size_t N>
void ReadFontAndColors(CProfile& profile, const QString& section, const char16_t* const (&states)[N], Theme& theme,
                       const Theme& defaults)
{
    theme.font = ReadThemeFont(profile, section, QString(), defaults.font);
    ReadColorPairs<N>(profile.Path(), section, states, theme.colors, defaults.colors);
}

template <class Theme, size_t N>
void BatchFontAndColors(CProfile& profile, const char16_t* const (&states)[N], const Theme& theme)
{
    BatchThemeFont(profile, QString(), theme.font);
    BatchColorPairs<N>(profile, states, theme.colors);
}

void Refresh(IThemePage* page)
{
    if (page)
        page->UpdatePreview();
}

} // namespace

CChannelListTheme DefaultChannelListTheme()
{
    CChannelListTheme theme;
    theme.font = MakeThemeFont(9);
    theme.colors[ChannelListSelect] = kSelectColors;
    theme.colors[ChannelListUnread] = {0x000000, 0xD0D0D0};
    theme.colors[ChannelListKeyword] = {0x000000, 0x77CCFF};
    theme.formatNormal = QStringLiteral("%c");
    theme.formatUnread = QStringLiteral("%c (%u)");
    return theme;
}

CUserListTheme DefaultUserListTheme()
{
    CUserListTheme theme;
    theme.font = MakeThemeFont(9);
    theme.colors[UserListSelect] = kSelectColors;
    theme.colors[UserListMyself] = {0x000000, 0xFFE0B0};
    return theme;
}

CInputBarTheme DefaultInputBarTheme()
{
    CInputBarTheme theme;
    theme.font = MakeThemeFont(11);
    return theme;
}

void LoadChannelListTheme(const QString& path, CChannelListTheme& theme, IThemePage* page)
{
    const CChannelListTheme defaults = DefaultChannelListTheme();
    CProfile profile(path);
    ReadFontAndColors(profile, kChannelListSection, kChannelListStates, theme, defaults);
    theme.formatNormal = ReadTextSetting(profile, kChannelListSection, QStringLiteral("Format.Normal"),
                                         defaults.formatNormal, kLabelFormatUnits);
    theme.formatUnread = ReadTextSetting(profile, kChannelListSection, QStringLiteral("Format.Unread"),
                                         defaults.formatUnread, kLabelFormatUnits);
    Refresh(page);
}

void SaveChannelListTheme(const QString& path, const CChannelListTheme& theme)
{
    CProfile profile(path);
    BatchFontAndColors(profile, kChannelListStates, theme);
    BatchTextSetting(profile, QStringLiteral("Format.Normal"), theme.formatNormal);
    BatchTextSetting(profile, QStringLiteral("Format.Unread"), theme.formatUnread);
    profile.FlushSection(kChannelListSection);
}

void LoadUserListTheme(const QString& path, CUserListTheme& theme, IThemePage* page)
{
    const CUserListTheme defaults = DefaultUserListTheme();
    CProfile profile(path);
    ReadFontAndColors(profile, kUserListSection, kUserListStates, theme, defaults);
    theme.showNaruto = ReadIntSetting(path, kUserListSection, QStringLiteral("ShowNaruto"), defaults.showNaruto);
    Refresh(page);
}

void SaveUserListTheme(const QString& path, const CUserListTheme& theme)
{
    CProfile profile(path);
    BatchFontAndColors(profile, kUserListStates, theme);
    BatchIntSetting(profile, QStringLiteral("ShowNaruto"), theme.showNaruto);
    profile.FlushSection(kUserListSection);
}

void LoadInputBarTheme(const QString& path, CInputBarTheme& theme, IThemePage* page)
{
    const CInputBarTheme defaults = DefaultInputBarTheme();
    CProfile profile(path);
    theme.font = ReadThemeFont(profile, kInputBarSection, QString(), defaults.font);
    theme.textColor =
        ColorRef(ReadIntSetting(path, kInputBarSection, QStringLiteral("TextColor"), int(defaults.textColor)));
    theme.backColor =
        ColorRef(ReadIntSetting(path, kInputBarSection, QStringLiteral("BackColor"), int(defaults.backColor)));
    Refresh(page);
}

void SaveInputBarTheme(const QString& path, const CInputBarTheme& theme)
{
    CProfile profile(path);
    BatchThemeFont(profile, QString(), theme.font);
    BatchHexSetting(profile, QStringLiteral("TextColor"), int(theme.textColor));
    BatchHexSetting(profile, QStringLiteral("BackColor"), int(theme.backColor));
    profile.FlushSection(kInputBarSection);
}
