#include "view/theme_font.h"

#include "core/settings/settings_table.h"
#include "res/string_table.h"

namespace {

constexpr unsigned kDefaultFaceText = 61560;

} // namespace

QString DefaultThemeFontFamily()
{
    return LoadResourceString(kDefaultFaceText);
}

CThemeFont MakeThemeFont(int pointSize, QStringView styleLetters)
{
    CThemeFont font;
    font.family = DefaultThemeFontFamily();
    font.pointSize = pointSize;
    SetFontStyleLetters(font, styleLetters);
    return font;
}

void SetFontStyleLetters(CThemeFont& font, QStringView letters)
{
    font.bold = letters.contains(u'B');
    font.italic = letters.contains(u'I');
    font.underline = letters.contains(u'U');
    font.strikeOut = letters.contains(u'S');
}

QString FontStyleLetters(const CThemeFont& font)
{
    QString letters;
    if (font.bold)
        letters += u'B';
    if (font.italic)
        letters += u'I';
    if (font.underline)
        letters += u'U';
    if (font.strikeOut)
        letters += u'S';
    return letters;
}

CThemeFont ReadThemeFont(CProfile& profile, const QString& section, const QString& prefix, const CThemeFont& defaults)
{
    const QString& path = profile.Path();
    CThemeFont font;
    font.family =
        ReadTextSetting(profile, section, prefix + QStringLiteral("Font.Family"), defaults.family, kFaceNameUnits);
    font.pointSize = ReadIntSetting(path, section, prefix + QStringLiteral("Font.Size"), defaults.pointSize);
    font.charset = ReadIntSetting(path, section, prefix + QStringLiteral("Font.Charset"), defaults.charset);
    SetFontStyleLetters(
        font, ReadTextSetting(profile, section, prefix + QStringLiteral("Font.Style"), FontStyleLetters(defaults)));
    return font;
}

void BatchThemeFont(CProfile& profile, const QString& prefix, const CThemeFont& font)
{
    BatchTextSetting(profile, prefix + QStringLiteral("Font.Family"), font.family);
    BatchIntSetting(profile, prefix + QStringLiteral("Font.Size"), font.pointSize);
    BatchIntSetting(profile, prefix + QStringLiteral("Font.Charset"), font.charset);
    BatchTextSetting(profile, prefix + QStringLiteral("Font.Style"), FontStyleLetters(font));
}
