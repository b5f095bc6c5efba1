// Expands any pattern with CFormat, its letters and its stack made of the input, and compares the
// result with a plain walk over the pattern that follows the documented rules: a letter with a
// parameter gives its text, "%%" a "%", "%?" pops the stack, a time letter the time field, any other
// "%c" gives c (a surrogate pair stays whole), a "%" at the very end is dropped. The same input gives
// the same result every time, and the time fields of an ordinary time are what strftime writes in the
// C locale.
//
// Input: a byte of letter count, then per letter a unit and a text; a byte of stack size and the texts;
// the fields of a time; then the pattern's UTF-16 units.
#include "fuzz_support.h"

#include "core/format.h"

#include <clocale>
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Setup
{
    std::vector<std::pair<QChar, QString>> letters;
    std::vector<QString> stack;
    std::tm time{};
};

CFormat Make(const Setup& setup)
{
    CFormat format;
    for (const auto& [letter, text] : setup.letters)
        format.Set(letter, text);
    for (const QString& text : setup.stack)
        format.PushArg(text);
    return format;
}

bool IsTimeLetter(char16_t c)
{
    return QStringView(u"ABHIMSXYabdmxy").contains(QChar(c));
}

// The rules, walked one unit at a time.
QString Reference(const Setup& setup, const QString& pattern)
{
    // The last text set for a letter wins; an empty or null text is still a parameter.
    auto parameter = [&](QChar letter) -> const QString* {
        const QString* found = nullptr;
        for (const auto& [set, text] : setup.letters)
            if (set == letter)
                found = &text;
        return found;
    };
    std::vector<QString> stack = setup.stack;
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'%') {
            out += pattern[i];
            continue;
        }
        if (i + 1 >= pattern.size())
            break;
        const QChar letter = pattern[++i];
        if (const QString* text = parameter(letter)) {
            out += *text;
        } else if (letter == u'%') {
            out += u'%';
        } else if (letter == u'?') {
            if (!stack.empty()) {
                out += stack.back();
                stack.pop_back();
            }
        } else if (IsTimeLetter(letter.unicode())) {
            Check(AppendTimeField(out, letter.unicode(), setup.time));
        } else {
            out += letter;
            if (letter.isHighSurrogate() && i + 1 < pattern.size() && pattern[i + 1].isLowSurrogate())
                out += pattern[++i];
        }
    }
    return out;
}

// For a time within the ranges of struct tm, each field as strftime gives it in the C locale.
void CheckTimeFields(const std::tm& time)
{
    const bool ordinary = time.tm_sec >= 0 && time.tm_sec <= 60 && time.tm_min >= 0 && time.tm_min <= 59 &&
                          time.tm_hour >= 0 && time.tm_hour <= 23 && time.tm_mday >= 1 && time.tm_mday <= 31 &&
                          time.tm_mon >= 0 && time.tm_mon <= 11 && time.tm_wday >= 0 && time.tm_wday <= 6 &&
                          time.tm_year >= -1900 && time.tm_year <= 8099;
    for (char16_t letter : u"ABHIMSXYabdmxy") {
        if (letter == 0)
            break;
        QString field;
        Check(AppendTimeField(field, letter, time));
        if (!ordinary)
            continue;
        const char format[] = {'%', char(letter), 0};
        char buffer[64];
        const std::size_t length = std::strftime(buffer, sizeof buffer, format, &time);
        Check(field == QString::fromLatin1(buffer, static_cast<qsizetype>(length)));
    }
    QString none;
    Check(!AppendTimeField(none, u'q', time) && none.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool cLocale = std::setlocale(LC_TIME, "C") != nullptr;
    Check(cLocale);

    FuzzInput input(data, size);
    Setup setup;
    const int letters = input.Byte() % 8;
    for (int i = 0; i < letters; ++i) {
        // Mostly ASCII letters, now and then any unit ("%", "?" and surrogates included).
        const std::uint8_t choice = input.Byte();
        const QChar letter = choice & 0x80 ? QChar(input.Number<char16_t>()) : QChar(char16_t(choice));
        QString text = input.Text(12);
        if (text.isEmpty() && (choice & 1))
            text = QString(); // a null text is a parameter too
        setup.letters.emplace_back(letter, text);
    }
    const int pushed = input.Byte() % 6;
    for (int i = 0; i < pushed; ++i)
        setup.stack.push_back(input.Text(12));
    // Mostly small fields; now and then any int, the far ends included.
    const bool wide = input.Byte() & 1;
    for (int* field : {&setup.time.tm_sec, &setup.time.tm_min, &setup.time.tm_hour, &setup.time.tm_mday,
                       &setup.time.tm_mon, &setup.time.tm_wday, &setup.time.tm_year})
        *field = wide ? input.Number<std::int32_t>()
                      : (field == &setup.time.tm_year ? input.Number<std::int16_t>() : input.Number<std::int8_t>());
    const QString pattern = input.Units(input.Left() / 2);

    CheckTimeFields(setup.time);

    CFormat format = Make(setup);
    for (const auto& [letter, text] : setup.letters)
        Check(!format.Get(letter).isNull());
    const QString expanded = format.Format(pattern, setup.time);
    Check(expanded == Reference(setup, pattern));
    CFormat again = Make(setup);
    Check(again.Format(pattern, setup.time) == expanded);

    // What is left on the stack: the pushed texts less those "%?" took.
    std::vector<QString> left;
    for (QString text = format.PopArg(); !text.isNull(); text = format.PopArg())
        left.push_back(text);
    Check(left.size() <= setup.stack.size());
    for (std::size_t i = 0; i < left.size(); ++i)
        Check(left[i] == setup.stack[left.size() - 1 - i]);

    // The current time, twice: only time fields may differ, so a pattern without them agrees.
    CFormat now = Make(setup);
    const QString withClock = now.Format(pattern);
    bool timeFree = true;
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i)
        if (pattern[i] == u'%') {
            timeFree = timeFree && !IsTimeLetter(pattern[i + 1].unicode());
            ++i;
        }
    if (timeFree)
        Check(withClock == expanded);
    format.Clear();
    for (const auto& [letter, text] : setup.letters)
        Check(format.Get(letter).isNull());
    Check(format.Format(pattern, setup.time) == Reference(Setup{{}, {}, setup.time}, pattern));
    return 0;
}
