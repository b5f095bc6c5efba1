#include "view/control_codes.h"

#include <algorithm>

namespace {

bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Up to two decimal digits from `from`; returns how many were read.
qsizetype ReadTwoDigits(QStringView text, qsizetype from, int& number)
{
    number = 0;
    qsizetype i = from;
    while (i < text.size() && i < from + 2 && IsDigit(text[i])) {
        number = number * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    return i - from;
}

} // namespace

qsizetype FindControlCode(QStringView text, qsizetype from)
{
    const QChar* data = text.data();
    for (qsizetype i = std::max<qsizetype>(from, 0); i < text.size(); ++i)
        if (IsControlCode(data[i].unicode()))
            return i;
    return -1;
}

ColorCodeNumbers ReadColorCode(QStringView afterCode)
{
    ColorCodeNumbers result;
    int number = 0;
    const qsizetype digits = ReadTwoDigits(afterCode, 0, number);
    if (digits == 0)
        return result;
    result.foreground = number;
    result.length = digits;
    if (digits < afterCode.size() && afterCode[digits] == u',') {
        const qsizetype backDigits = ReadTwoDigits(afterCode, digits + 1, number);
        if (backDigits > 0) {
            result.background = number;
            result.length = digits + 1 + backDigits;
        }
    }
    return result;
}

qsizetype ParseColorCode(QStringView afterCode, TextState& state, const ColorPalette& palette)
{
    const ColorCodeNumbers numbers = ReadColorCode(afterCode);
    if (numbers.foreground < 0) {
        state.foreground = kDefaultColor;
        state.background = kDefaultColor;
        return 0;
    }
    state.foreground = palette[numbers.foreground % 16];
    if (numbers.background >= 0)
        state.background = palette[numbers.background % 16];
    return numbers.length;
}

StyleSwitchValue ReadStyleSwitch(QStringView afterCode)
{
    StyleSwitchValue result;
    result.length = std::min<qsizetype>(afterCode.size(), 2);
    const QStringView digits = afterCode.first(result.length);
    qsizetype i = 0;
    bool negative = false;
    if (i < digits.size() && (digits[i] == u'-' || digits[i] == u'+')) {
        negative = digits[i] == u'-';
        ++i;
    }
    for (; i < digits.size() && IsDigit(digits[i]); ++i)
        result.value = result.value * 10 + (digits[i].unicode() - u'0');
    if (negative)
        result.value = -result.value;
    return result;
}

void ApplyStyleSwitch(TextState& state, int value)
{
    if (value == -1) {
        if (state.styleStack.isEmpty()) {
            state.style = 0;
        } else {
            state.style = state.styleStack.back();
            state.styleStack.removeLast();
        }
        return;
    }
    if (value < 0 || value >= kEventStyleCount)
        return;
    state.styleStack.append(state.style);
    state.style = value;
}

void AppendStyleSwitch(QString& line, int style)
{
    line += QChar(ControlCode::StyleSwitch);
    if (style >= 0 && style < 100) {
        line += QChar(u'0' + style / 10);
        line += QChar(u'0' + style % 10);
    } else {
        line += QString::number(style);
    }
}

QString StyleSwitchText(int style)
{
    QString text;
    AppendStyleSwitch(text, style);
    return text;
}

const QString& SharedStyleSwitch(int style)
{
    // Index 0 is the switch back (-1).
    static const std::array<QString, kEventStyleCount + 1> switches = [] {
        std::array<QString, kEventStyleCount + 1> texts;
        for (int i = -1; i < kEventStyleCount; ++i)
            texts[static_cast<std::size_t>(i + 1)] = StyleSwitchText(i);
        return texts;
    }();
    static const QString none;
    return style >= -1 && style < kEventStyleCount ? switches[static_cast<std::size_t>(style + 1)] : none;
}

qsizetype ControlCodeParameterLength(char16_t code, QStringView afterCode)
{
    switch (code) {
    case ControlCode::Color:
        return ReadColorCode(afterCode).length;
    case ControlCode::StyleSwitch:
        return ReadStyleSwitch(afterCode).length;
    default:
        return 0;
    }
}

qsizetype ApplyControlCode(TextState& state, char16_t code, QStringView afterCode, bool columnMode,
                           const ColorPalette& palette)
{
    switch (code) {
    case ControlCode::Color:
        return ParseColorCode(afterCode, state, palette);
    case ControlCode::Bold:
        state.marks ^= MarkBold;
        break;
    case ControlCode::Underline:
        state.marks ^= MarkUnderline;
        break;
    case ControlCode::Reverse:
        state.marks ^= MarkReverse;
        break;
    case ControlCode::Plain:
        state.marks &= ~(MarkBold | MarkUnderline | MarkReverse);
        state.foreground = kDefaultColor;
        state.background = kDefaultColor;
        break;
    case ControlCode::NickSpan:
        state.marks ^= MarkNickSpan;
        break;
    case ControlCode::Link:
        state.marks ^= MarkLink;
        break;
    case ControlCode::Reset:
        state.marks = 0;
        state.foreground = kDefaultColor;
        state.background = kDefaultColor;
        break;
    case ControlCode::ColumnPad:
        if (columnMode)
            state.marks ^= MarkColumnPad;
        break;
    case ControlCode::StyleSwitch: {
        const StyleSwitchValue styleSwitch = ReadStyleSwitch(afterCode);
        ApplyStyleSwitch(state, styleSwitch.value);
        return styleSwitch.length;
    }
    default:
        break;
    }
    return 0;
}

CControlCodeReader::CControlCodeReader(QStringView line, bool columnMode, const ColorPalette& palette)
    : m_line(line), m_palette(palette), m_columnMode(columnMode)
{}

bool CControlCodeReader::Next(CodedSegment& segment)
{
    ApplyCode();
    if (m_done)
        return false;
    const qsizetype code = FindControlCode(m_line, m_position);
    const qsizetype end = code < 0 ? m_line.size() : code;
    segment.text = m_line.sliced(m_position, end - m_position);
    segment.visibleOffset = m_visible;
    segment.code = code < 0 ? 0 : m_line[code].unicode();
    m_visible += segment.text.size();
    if (code < 0) {
        m_position = m_line.size();
        m_done = true;
    } else {
        m_position = code + 1;
        m_pendingCode = segment.code;
    }
    return true;
}

void CControlCodeReader::ApplyCode()
{
    if (m_pendingCode == 0)
        return;
    m_position += ApplyControlCode(m_state, m_pendingCode, m_line.sliced(m_position), m_columnMode, m_palette);
    m_pendingCode = 0;
}

QString StripControlCodes(const QString& line)
{
    if (FindControlCode(line) < 0)
        return line;
    return StripControlCodes(QStringView(line));
}

QString StripControlCodes(QStringView line)
{
    qsizetype code = FindControlCode(line);
    if (code < 0)
        return line.toString();
    QString result(line.size(), Qt::Uninitialized);
    QChar* out = result.data();
    std::copy_n(line.data(), code, out);
    qsizetype length = code;
    for (qsizetype i = code; i < line.size();) {
        const char16_t c = line[i].unicode();
        if (IsControlCode(c)) {
            ++i;
            i += ControlCodeParameterLength(c, line.sliced(i));
        } else {
            out[length++] = line[i++];
        }
    }
    result.truncate(length);
    return result;
}
