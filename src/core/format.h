#pragma once

#include "platform/wide_format.h"
#include "res/string_table.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <ctime>
#include <utility>
#include <vector>

// Expands the system's patterns: "%" and one letter becomes the text set for that letter, else
//   "%%" a "%", "%?" the last pushed argument (popped; nothing when none is left),
//   %A %B %H %I %M %S %X %Y %a %b %d %m %x %y a field of the local time as strftime formats it in
//   the C locale (English names, %x "08/15/24", %X "13:05:09"),
//   any other "%c" gives c, and a "%" at the very end is dropped.
// A letter that has a parameter wins over every other meaning (a parameter "H" hides the hour).
// The local time is read once per Format call, at the first time field.
class CFormat
{
public:
    // Sets or replaces the text of a letter (an empty text is still a parameter).
    void Set(QChar letter, const QString& text);
    // The text of a letter; null when the letter has none.
    QString Get(QChar letter) const;

    void PushArg(const QString& text);
    // Removes and returns the last pushed text; a null string when the stack is empty.
    QString PopArg();

    // Drops every parameter and every pushed text.
    void Clear();

    // Whether the pattern expands to the same text whenever the local time is the same: it names no
    // letter that has a text and no pushed argument.
    bool DependsOnlyOnTime(QStringView pattern) const;

    QString Format(QStringView pattern);
    // The same with the time fields taken from a given local time (tm_year from 1900, tm_mon 0-11,
    // tm_wday 0 = Sunday, as localtime gives them).
    QString Format(QStringView pattern, const std::tm& localTime);
    QString Format(QStringView pattern, const QDateTime& time);

    // A stretch [start, end) of an expansion, in UTF-16 units.
    struct CValueSpan
    {
        qsizetype start = 0;
        qsizetype end = 0;
        bool operator==(const CValueSpan&) const = default;
    };
    // The same as Format, and where the result holds the texts of letters and pushed arguments (so a
    // caller can tell them from the pattern's own characters), in order.
    QString Format(QStringView pattern, std::vector<CValueSpan>& valueSpans);

private:
    const QString* Find(char16_t letter) const;
    // The units Expand gives at most (time fields counted at their longest), so it allocates once.
    qsizetype ExpandedSize(QStringView pattern) const;
    QString Expand(QStringView pattern, const std::tm* fixedTime, std::vector<CValueSpan>* valueSpans = nullptr);

    // The texts of ASCII letters in the order they were first set, found through m_asciiSlot (entry
    // number + 1, 0 when unset); other letters in m_other, searched.
    static constexpr int kAsciiLetters = 128;
    std::array<unsigned char, kAsciiLetters> m_asciiSlot{};
    std::vector<std::pair<char16_t, QString>> m_ascii;
    std::vector<std::pair<char16_t, QString>> m_other;
    std::vector<QString> m_stack;
};

// The time field that "%" followed by letter stands for (one of A B H I M S X Y a b d m x y), as
// strftime gives it in the C locale; false for any other letter.
bool AppendTimeField(QString& out, char16_t letter, const std::tm& localTime);

// The local time now, converted at most once a second per thread (a flood asks for it on every line).
const std::tm& LocalTimeNow();

// Puts the decimal digits of value in text, in place when text holds a buffer of its own.
void AssignDecimal(QString& text, std::uint32_t value);

// The string-table text id formatted with the arguments (the wide-printf conventions of
// FormatString). An unknown id gives an empty string.
template <typename... Args> QString FormatResourceString(unsigned id, const Args&... args)
{
    return FormatString(LoadResourceString(id), args...);
}
