#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringView>

#include <algorithm>

// Text compared the way IRC names are: only the letters A-Z fold, nothing beyond ASCII.

template <class Unit> constexpr Unit AsciiLower(Unit c)
{
    return (c >= 'A' && c <= 'Z') ? Unit(c + ('a' - 'A')) : c;
}

template <class Unit> constexpr Unit AsciiUpper(Unit c)
{
    return (c >= 'a' && c <= 'z') ? Unit(c - ('a' - 'A')) : c;
}

inline bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

inline bool EqualsIgnoringAsciiCase(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](QChar x, QChar y) {
               return AsciiLower(x.unicode()) == AsciiLower(y.unicode());
           });
}

inline bool EqualsIgnoringAsciiCase(QStringView a, QLatin1StringView b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](QChar x, char y) {
               return AsciiLower(x.unicode()) == char16_t(AsciiLower(static_cast<unsigned char>(y)));
           });
}

inline bool EqualsIgnoringAsciiCase(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}
