#include "core/format.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cstdint>

namespace {

constexpr const char16_t* kWeekdays[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                         u"Thursday", u"Friday", u"Saturday"};
constexpr const char16_t* kMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                       u"July",    u"August",   u"September", u"October", u"November", u"December"};

char16_t* WriteName(char16_t* out, const char16_t* const* names, int count, int index, bool abbreviated)
{
    if (index < 0 || index >= count)
        return out;
    const char16_t* name = names[index];
    for (int i = 0; name[i] && !(abbreviated && i == 3); ++i)
        *out++ = name[i];
    return out;
}

// The decimal digits of value (up to 10), written at out; the end.
char16_t* WriteDigits(char16_t* out, std::uint32_t value)
{
    char16_t digits[10];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value);
    while (count)
        *out++ = digits[--count];
    return out;
}

// A field of a time, widened so that tm_year + 1900 or tm_mon + 1 cannot overflow (at most 2^32 - 1
// either way).
char16_t* WriteNumber(char16_t* out, std::int64_t value)
{
    if (value < 0)
        *out++ = u'-';
    return WriteDigits(out, std::uint32_t(value < 0 ? 0 - value : value));
}

// At least two digits, as strftime writes day, month and clock fields.
char16_t* WriteTwoDigits(char16_t* out, std::int64_t value)
{
    if (value < 0 || value >= 100)
        return WriteNumber(out, value);
    *out++ = char16_t(u'0' + value / 10);
    *out++ = char16_t(u'0' + value % 10);
    return out;
}

std::int64_t Year(const std::tm& t)
{
    return std::int64_t(t.tm_year) + 1900;
}

// The units a time field takes at most: three numbers of an int each with two separators.
constexpr int kTimeFieldUnits = 3 * 11 + 2;

// Writes the time field of letter into out (room for kTimeFieldUnits); the end, or null for a letter that
// is no time field.
char16_t* WriteTimeField(char16_t* out, char16_t letter, const std::tm& t)
{
    switch (letter) {
    case u'A':
    case u'a':
        return WriteName(out, kWeekdays, 7, t.tm_wday, letter == u'a');
    case u'B':
    case u'b':
        return WriteName(out, kMonths, 12, t.tm_mon, letter == u'b');
    case u'H':
        return WriteTwoDigits(out, t.tm_hour);
    case u'I':
        return WriteTwoDigits(out, t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12);
    case u'M':
        return WriteTwoDigits(out, t.tm_min);
    case u'S':
        return WriteTwoDigits(out, t.tm_sec);
    case u'X':
        out = WriteTwoDigits(out, t.tm_hour);
        *out++ = u':';
        out = WriteTwoDigits(out, t.tm_min);
        *out++ = u':';
        return WriteTwoDigits(out, t.tm_sec);
    case u'x':
        out = WriteTwoDigits(out, std::int64_t(t.tm_mon) + 1);
        *out++ = u'/';
        out = WriteTwoDigits(out, t.tm_mday);
        *out++ = u'/';
        return WriteTwoDigits(out, (Year(t) % 100 + 100) % 100);
    case u'Y':
        return WriteNumber(out, Year(t));
    case u'y':
        return WriteTwoDigits(out, (Year(t) % 100 + 100) % 100);
    case u'd':
        return WriteTwoDigits(out, t.tm_mday);
    case u'm':
        return WriteTwoDigits(out, std::int64_t(t.tm_mon) + 1);
    default:
        return nullptr;
    }
}

bool IsTimeLetter(char16_t letter)
{
    switch (letter) {
    case u'A':
    case u'B':
    case u'H':
    case u'I':
    case u'M':
    case u'S':
    case u'X':
    case u'Y':
    case u'a':
    case u'b':
    case u'd':
    case u'm':
    case u'x':
    case u'y':
        return true;
    default:
        return false;
    }
}

} // namespace

const std::tm& LocalTimeNow()
{
    thread_local std::time_t cachedSecond = -1;
    thread_local std::tm cached{};
    std::time_t now = std::time(nullptr);
    if (now != cachedSecond) {
        localtime_r(&now, &cached);
        cachedSecond = now;
    }
    return cached;
}

bool AppendTimeField(QString& out, char16_t letter, const std::tm& t)
{
    char16_t field[kTimeFieldUnits];
    const char16_t* end = WriteTimeField(field, letter, t);
    if (!end)
        return false;
    out.append(QStringView(field, end - field));
    return true;
}

void AssignDecimal(QString& text, std::uint32_t value)
{
    char16_t digits[10];
    const QStringView written(digits, WriteDigits(digits, value));
    text.resize(written.size());
    std::copy_n(written.data(), written.size(), text.data());
}

void CFormat::Set(QChar letter, const QString& text)
{
    char16_t unit = letter.unicode();
    if (unit < kAsciiLetters) {
        if (unsigned char slot = m_asciiSlot[unit]) {
            m_ascii[slot - 1].second = text;
        } else {
            m_ascii.emplace_back(unit, text);
            m_asciiSlot[unit] = static_cast<unsigned char>(m_ascii.size());
        }
        return;
    }
    for (auto& entry : m_other) {
        if (entry.first == unit) {
            entry.second = text;
            return;
        }
    }
    m_other.emplace_back(unit, text);
}

bool CFormat::DependsOnlyOnTime(QStringView pattern) const
{
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != u'%')
            continue;
        const char16_t letter = pattern[++i].unicode();
        if (letter == u'?' || Find(letter) != nullptr)
            return false;
    }
    return true;
}

const QString* CFormat::Find(char16_t letter) const
{
    if (letter < kAsciiLetters) {
        const unsigned char slot = m_asciiSlot[letter];
        return slot ? &m_ascii[slot - 1].second : nullptr;
    }
    for (const auto& entry : m_other)
        if (entry.first == letter)
            return &entry.second;
    return nullptr;
}

QString CFormat::Get(QChar letter) const
{
    const QString* text = Find(letter.unicode());
    if (!text)
        return QString();
    return text->isNull() ? QStringLiteral("") : *text;
}

void CFormat::PushArg(const QString& text)
{
    m_stack.push_back(text);
}

QString CFormat::PopArg()
{
    if (m_stack.empty())
        return QString();
    QString text = std::move(m_stack.back());
    m_stack.pop_back();
    return text.isNull() ? QStringLiteral("") : text;
}

void CFormat::Clear()
{
    for (const auto& entry : m_ascii)
        m_asciiSlot[entry.first] = 0;
    m_ascii.clear();
    m_other.clear();
    m_stack.clear();
}

QString CFormat::Format(QStringView pattern)
{
    return Expand(pattern, nullptr);
}

QString CFormat::Format(QStringView pattern, const std::tm& localTime)
{
    return Expand(pattern, &localTime);
}

QString CFormat::Format(QStringView pattern, const QDateTime& time)
{
    if (!time.isValid())
        return Expand(pattern, nullptr);
    QDateTime local = time.toLocalTime();
    QDate date = local.date();
    QTime clock = local.time();
    std::tm fields{};
    fields.tm_year = date.year() - 1900;
    fields.tm_mon = date.month() - 1;
    fields.tm_mday = date.day();
    fields.tm_hour = clock.hour();
    fields.tm_min = clock.minute();
    fields.tm_sec = clock.second();
    fields.tm_wday = date.dayOfWeek() % 7;
    fields.tm_yday = date.dayOfYear() - 1;
    fields.tm_isdst = local.isDaylightTime() ? 1 : 0;
    return Expand(pattern, &fields);
}

qsizetype CFormat::ExpandedSize(QStringView pattern) const
{
    constexpr qsizetype kLongestTimeField = 9; // "Wednesday", "September"
    const char16_t* units = pattern.utf16();
    const qsizetype size = pattern.size();
    qsizetype total = size;
    std::size_t stackLeft = m_stack.size();
    for (qsizetype i = 0; i + 1 < size; ++i) {
        if (units[i] != u'%')
            continue;
        const char16_t letter = units[++i];
        if (const QString* text = Find(letter))
            total += text->size();
        else if (letter == u'?' && stackLeft)
            total += m_stack[--stackLeft].size();
        else if (IsTimeLetter(letter))
            total += kLongestTimeField;
    }
    return total;
}

QString CFormat::Format(QStringView pattern, std::vector<CValueSpan>& valueSpans)
{
    valueSpans.clear();
    return Expand(pattern, nullptr, &valueSpans);
}

QString CFormat::Expand(QStringView pattern, const std::tm* fixedTime, std::vector<CValueSpan>* valueSpans)
{
    // The text is written straight into a buffer of the expected size, then cut to what was written.
    QString out(ExpandedSize(pattern), Qt::Uninitialized);
    qsizetype written = 0;
    auto put = [&](const QChar* units, qsizetype count) {
        if (count == 0)
            return;
        if (written + count > out.size())
            out.resize(written + count);
        std::copy_n(units, count, out.data() + written);
        written += count;
    };
    auto putValue = [&](const QString& text) {
        if (valueSpans != nullptr && !text.isEmpty())
            valueSpans->push_back({written, written + text.size()});
        put(text.constData(), text.size());
    };
    const std::tm* time = fixedTime;
    const QChar* units = pattern.data();
    const qsizetype size = pattern.size();
    qsizetype i = 0;
    while (i < size) {
        qsizetype percent = i;
        while (percent < size && units[percent] != u'%')
            ++percent;
        put(units + i, percent - i);
        if (percent + 1 >= size)
            break; // the end, or a "%" at the very end, which is dropped
        const char16_t letter = units[percent + 1].unicode();
        i = percent + 2;
        if (const QString* text = Find(letter)) {
            putValue(*text);
        } else if (letter == u'%' || letter == u'?') {
            if (letter == u'%') {
                put(units + percent + 1, 1);
            } else if (!m_stack.empty()) {
                putValue(m_stack.back());
                m_stack.pop_back();
            }
        } else if (IsTimeLetter(letter)) {
            if (!time)
                time = &LocalTimeNow();
            char16_t field[kTimeFieldUnits];
            const QStringView text(field, WriteTimeField(field, letter, *time));
            put(text.data(), text.size());
        } else if (QChar::isHighSurrogate(letter) && i < size && units[i].isLowSurrogate()) {
            put(units + percent + 1, 2); // the pair stays whole
            ++i;
        } else {
            put(units + percent + 1, 1);
        }
    }
    out.resize(written);
    return out;
}
