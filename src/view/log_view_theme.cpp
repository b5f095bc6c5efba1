#include "view/log_view_theme.h"

#include "core/profile.h"
#include "core/settings/settings_table.h"
#include "view/theme_page.h"

namespace {

const QString kSection = QStringLiteral("Theme.LogView");

struct BackKeys
{
    const char16_t* color;
    const char16_t* style;
    const char16_t* image;
};
constexpr BackKeys kMainBack = {u"MainBack.Color", u"MainBack.Style", u"MainBack.Image"};
constexpr BackKeys kEventBack = {u"EventBack.Color", u"EventBack.Style", u"EventBack.Image"};
constexpr ColorRef kDefaultBackColor = 0xFFFFFF;
constexpr ColorRef kDefaultEffectColor = 0xC0C0C0;

QString Key(const char16_t* prefix, const char16_t* name)
{
    return QString::fromUtf16(prefix) + QString::fromUtf16(name);
}

QString Key(const char16_t* name)
{
    return QString::fromUtf16(name);
}

} // namespace

const std::array<EventStyleInfo, kEventStyleCount> kEventStyles = {{
    {u"Time", u"", 0x5D5D5D},    {u"Place", u"", 0x000000},    {u"System", u"", 0x804000},  {u"Reply", u"", 0x808080},
    {u"Error", u"B", 0x0000FF},  {u"Link", u"U", 0xFF0000},    {u"Speaker", u"", 0x404040}, {u"Self", u"", 0xE68000},
    {u"Group1", u"", 0x404040},  {u"Group2", u"", 0x404040},   {u"Group3", u"", 0x404040},  {u"Group4", u"", 0x404040},
    {u"Group5", u"", 0x404040},  {u"Group6", u"", 0x404040},   {u"Privmsg", u"", 0x000000}, {u"Notice", u"", 0x008000},
    {u"Action", u"B", 0x008000}, {u"Keyword", u"B", 0x4080FF}, {u"Join", u"", 0x808000},    {u"Part", u"", 0x000080},
    {u"Quit", u"", 0x000080},    {u"Invite", u"B", 0x808000},  {u"Kick", u"", 0x000080},    {u"Nick", u"", 0xAE4702},
    {u"Mode", u"", 0xAE4702},    {u"Topic", u"", 0xAE4702},    {u"Ctcp", u"", 0xAE4702},    {u"Dcc", u"B", 0xAE4702},
    {u"Macro", u"", 0x008000},   {u"Send", u"", 0x808080},     {u"Recv", u"", 0x000000},
}};

CLogViewTheme DefaultLogViewTheme()
{
    CLogViewTheme theme;
    for (int style = 0; style < kEventStyleCount; ++style) {
        theme.fonts[style] = MakeThemeFont(10, kEventStyles[style].defaultStyleLetters);
        theme.colors[style] = kEventStyles[style].defaultColor;
    }
    theme.colors[kMainBackColorSlot] = kDefaultBackColor;
    theme.colors[kEventBackColorSlot] = kDefaultBackColor;
    theme.colors[kEffectColorSlot] = kDefaultEffectColor;
    return theme;
}

void LoadLogViewTheme(const QString& path, CLogViewTheme& theme, IThemePage* page)
{
    const CLogViewTheme defaults = DefaultLogViewTheme();
    CProfile profile(path);
    for (int style = 0; style < kEventStyleCount; ++style) {
        const char16_t* prefix = kEventStyles[style].keyPrefix;
        theme.fonts[style] = ReadThemeFont(profile, kSection, QString::fromUtf16(prefix), defaults.fonts[style]);
        theme.colors[style] =
            ColorRef(ReadIntSetting(path, kSection, Key(prefix, u"Font.Color"), int(defaults.colors[style])));
    }
    auto readBack = [&](const BackKeys& keys, int slot, int& style, QString& image) {
        theme.colors[slot] = ColorRef(ReadIntSetting(path, kSection, Key(keys.color), int(defaults.colors[slot])));
        style = ReadIntSetting(path, kSection, Key(keys.style), 0);
        image = ReadTextSetting(profile, kSection, Key(keys.image), QString(), kImageNameUnits);
    };
    readBack(kMainBack, kMainBackColorSlot, theme.mainBackStyle, theme.mainBackImage);
    readBack(kEventBack, kEventBackColorSlot, theme.eventBackStyle, theme.eventBackImage);
    theme.colors[kEffectColorSlot] =
        ColorRef(ReadIntSetting(path, kSection, Key(u"Effect.Color"), int(defaults.colors[kEffectColorSlot])));
    theme.effectStyle = ReadIntSetting(path, kSection, Key(u"Effect.Style"), 0);
    if (page)
        page->UpdatePreview();
}

void SaveLogViewTheme(const QString& path, const CLogViewTheme& theme)
{
    CProfile profile(path);
    for (int style = 0; style < kEventStyleCount; ++style) {
        const char16_t* prefix = kEventStyles[style].keyPrefix;
        if (style != StyleLink)
            BatchThemeFont(profile, QString::fromUtf16(prefix), theme.fonts[style]);
        BatchHexSetting(profile, Key(prefix, u"Font.Color"), int(theme.colors[style]));
    }
    auto batchBack = [&](const BackKeys& keys, int slot, int style, const QString& image) {
        BatchHexSetting(profile, Key(keys.color), int(theme.colors[slot]));
        BatchIntSetting(profile, Key(keys.style), style);
        BatchTextSetting(profile, Key(keys.image), image);
    };
    batchBack(kMainBack, kMainBackColorSlot, theme.mainBackStyle, theme.mainBackImage);
    batchBack(kEventBack, kEventBackColorSlot, theme.eventBackStyle, theme.eventBackImage);
    BatchHexSetting(profile, Key(u"Effect.Color"), int(theme.colors[kEffectColorSlot]));
    BatchIntSetting(profile, Key(u"Effect.Style"), theme.effectStyle);
    profile.FlushSection(kSection);
}
