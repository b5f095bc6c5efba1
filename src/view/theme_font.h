#pragma once

#include "core/profile.h"

#include <QString>
#include <QStringView>

// A font as the theme sections store it: "Font.Family" (quoted face name), "Font.Size" (points, kept as
// stored), "Font.Charset" and "Font.Style" (the letters B, I, U and S).
struct CThemeFont
{
    QString family;
    int pointSize = 10;
    int charset = 1;
    bool bold = false; // weight 700, else 400
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    int Weight() const { return bold ? 700 : 400; }
    bool operator==(const CThemeFont&) const = default;
};

// The units a face name is read into, terminator included.
inline constexpr int kFaceNameUnits = 32;

// The default face of every theme font.
QString DefaultThemeFontFamily();

// A font with the default face, charset 1, the given size and style letters.
CThemeFont MakeThemeFont(int pointSize, QStringView styleLetters = {});

// Each capital letter B, I, U, S found anywhere in the text sets its attribute; other characters, lower
// case included, are ignored.
void SetFontStyleLetters(CThemeFont& font, QStringView letters);
// The letters of the set attributes in the order B, I, U, S; empty when none is set.
QString FontStyleLetters(const CThemeFont& font);

// Reads the four keys prefix + "Font.Family", "Font.Size", "Font.Charset" and "Font.Style" of a section,
// each defaulting to the given font's value.
CThemeFont ReadThemeFont(CProfile& profile, const QString& section, const QString& prefix, const CThemeFont& defaults);
// Batches the same four keys: the face name and the letters quoted, the numbers as "%d".
void BatchThemeFont(CProfile& profile, const QString& prefix, const CThemeFont& font);
