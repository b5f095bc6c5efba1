#include "platform/wide_format.h"

#include "platform/text_cut.h"

#include <QLatin1StringView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Widths and precisions beyond these only waste memory.
constexpr int kMaxWidth = 65535;
constexpr int kMaxFloatPrecision = 300;

struct Directive
{
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    int precision = -1; // -1: none given
    int bits = 32;      // integer size: 8, 16, 32 or 64
    char16_t conversion = 0;
};

class ArgReader
{
public:
    explicit ArgReader(std::span<const FormatArg> args) : m_args(args) {}
    const FormatArg* Next() { return m_next < m_args.size() ? &m_args[m_next++] : nullptr; }

private:
    std::span<const FormatArg> m_args;
    size_t m_next = 0;
};

void AppendSpaces(QString& out, qsizetype count)
{
    if (count > 0)
        out.append(QString(count, u' '));
}

// The text, cut to the precision (never inside a surrogate pair) and padded to the width.
void AppendText(QString& out, QStringView text, const Directive& d)
{
    if (d.precision >= 0)
        text = text.first(CutLength(text, d.precision));
    qsizetype pad = d.width - text.size();
    if (!d.left)
        AppendSpaces(out, pad);
    out.append(text);
    if (d.left)
        AppendSpaces(out, pad);
}

// sign/prefix, zero padding, body, all padded to the width.
void AppendNumber(QString& out, std::string_view prefix, std::string_view body, const Directive& d, bool zeroPad)
{
    qsizetype length = static_cast<qsizetype>(prefix.size() + body.size());
    qsizetype pad = d.width > length ? d.width - length : 0;
    if (!d.left && !zeroPad)
        AppendSpaces(out, pad);
    out.append(QLatin1StringView(prefix.data(), static_cast<qsizetype>(prefix.size())));
    if (!d.left && zeroPad && pad > 0)
        out.append(QString(pad, u'0'));
    out.append(QLatin1StringView(body.data(), static_cast<qsizetype>(body.size())));
    if (d.left)
        AppendSpaces(out, pad);
}

// The sign of a signed number: "-", or what the "+" and " " flags put before a positive one.
const char* SignPrefix(const Directive& d, bool negative)
{
    if (negative)
        return "-";
    if (d.plus)
        return "+";
    return d.space ? " " : "";
}

void AppendInteger(QString& out, const Directive& d, std::uint64_t magnitude, bool negative, bool isSigned)
{
    unsigned base = 10;
    bool upper = false;
    switch (d.conversion) {
    case u'x':
        base = 16;
        break;
    case u'X':
    case u'p':
        base = 16;
        upper = true;
        break;
    case u'o':
        base = 8;
        break;
    default:
        break;
    }
    const char* digitSet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[64];
    int count = 0;
    for (std::uint64_t v = magnitude; v != 0; v /= base)
        reversed[count++] = digitSet[v % base];

    int minimum = d.precision >= 0 ? d.precision : 1;
    if (d.conversion == u'p')
        minimum = 16;
    if (d.conversion == u'o' && d.alternate && minimum <= count)
        minimum = count + 1; // "#" makes the first octal digit a 0 (a zero value keeps its precision)
    minimum = std::min(minimum, kMaxWidth);

    std::string body;
    body.reserve(static_cast<size_t>(std::max(minimum, count)));
    if (minimum > count)
        body.append(static_cast<size_t>(minimum - count), '0');
    for (int i = count - 1; i >= 0; --i)
        body.push_back(reversed[i]);

    std::string_view prefix;
    if (isSigned)
        prefix = SignPrefix(d, negative);
    else if (d.alternate && magnitude != 0 && base == 16 && d.conversion != u'p')
        prefix = upper ? "0X" : "0x";
    AppendNumber(out, prefix, body, d, d.zero && d.precision < 0);
}

void AppendSignedArg(QString& out, const Directive& d, const FormatArg& arg)
{
    std::int64_t value = arg.toInt64();
    if (d.bits == 32)
        value = static_cast<std::int32_t>(value);
    else if (d.bits == 16)
        value = static_cast<std::int16_t>(value);
    else if (d.bits == 8)
        value = static_cast<std::int8_t>(value);
    bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    AppendInteger(out, d, magnitude, negative, true);
}

void AppendUnsignedArg(QString& out, const Directive& d, const FormatArg& arg)
{
    std::uint64_t value = arg.toUInt64();
    if (d.bits < 64)
        value &= (std::uint64_t(1) << d.bits) - 1;
    AppendInteger(out, d, value, false, false);
}

// %#g: the style %g picks, with its trailing zeros kept.
std::to_chars_result GeneralKeepingZeros(char* first, char* last, double magnitude, int precision)
{
    std::to_chars_result result = std::to_chars(first, last, magnitude, std::chars_format::scientific, precision - 1);
    if (result.ec != std::errc())
        return result;
    const char* e = std::find(first, result.ptr, 'e');
    const char* digits = e + 1 < result.ptr && e[1] == '+' ? e + 2 : e + 1;
    int exponent = 0;
    std::from_chars(digits, result.ptr, exponent);
    if (exponent >= -4 && exponent < precision)
        result = std::to_chars(first, last, magnitude, std::chars_format::fixed, precision - 1 - exponent);
    return result;
}

// "#": a decimal point even without digits after it, before the exponent when there is one.
char* EnsureDecimalPoint(char* first, char* end)
{
    if (std::find(first, end, '.') != end)
        return end;
    char* exponent = std::find_if(first, end, [](char ch) { return ch == 'e' || ch == 'p'; });
    std::move_backward(exponent, end, end + 1);
    *exponent = '.';
    return end + 1;
}

void AppendDouble(QString& out, const Directive& d, double value)
{
    char16_t c = d.conversion;
    bool upper = c == u'E' || c == u'F' || c == u'G' || c == u'A';
    bool negative = std::signbit(value);
    double magnitude = std::fabs(value);

    char buffer[kMaxFloatPrecision + 400];
    std::to_chars_result result{buffer, std::errc()};
    bool finite = std::isfinite(magnitude);
    if (!finite) {
        const char* word = std::isnan(magnitude) ? "nan" : "inf";
        result.ptr = std::copy(word, word + 3, buffer);
    } else {
        int precision = std::min(d.precision < 0 ? 6 : d.precision, kMaxFloatPrecision);
        char* end = buffer + sizeof buffer;
        switch (c) {
        case u'e':
        case u'E':
            result = std::to_chars(buffer, end, magnitude, std::chars_format::scientific, precision);
            break;
        case u'g':
        case u'G':
            result = d.alternate
                         ? GeneralKeepingZeros(buffer, end - 1, magnitude, std::max(precision, 1))
                         : std::to_chars(buffer, end, magnitude, std::chars_format::general, std::max(precision, 1));
            break;
        case u'a':
        case u'A':
            result = d.precision < 0 ? std::to_chars(buffer, end, magnitude, std::chars_format::hex)
                                     : std::to_chars(buffer, end, magnitude, std::chars_format::hex, precision);
            break;
        default:
            result = std::to_chars(buffer, end, magnitude, std::chars_format::fixed, precision);
            break;
        }
        if (result.ec != std::errc())
            return;
        if (d.alternate && result.ptr < end)
            result.ptr = EnsureDecimalPoint(buffer, result.ptr);
    }
    if (upper)
        std::transform(buffer, result.ptr, buffer, [](char ch) { return ch >= 'a' && ch <= 'z' ? ch - 32 : ch; });

    std::string prefix = SignPrefix(d, negative);
    if (finite && (c == u'a' || c == u'A'))
        prefix += upper ? "0X" : "0x";
    AppendNumber(out, prefix, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)), d, d.zero && finite);
}

// A character code: one UTF-16 unit, or a surrogate pair above U+FFFF; NUL adds nothing.
void AppendCharacter(QString& out, const Directive& d, std::uint64_t code)
{
    Directive padding;
    padding.left = d.left;
    padding.width = d.width;
    char16_t units[2] = {static_cast<char16_t>(code), 0};
    qsizetype count = 1;
    if (code == 0) {
        count = 0;
    } else if (code > 0x10FFFF) {
        units[0] = u'\uFFFD';
    } else if (code > 0xFFFF) {
        units[0] = QChar::highSurrogate(static_cast<char32_t>(code));
        units[1] = QChar::lowSurrogate(static_cast<char32_t>(code));
        count = 2;
    }
    AppendText(out, QStringView(units, count), padding);
}

void AppendArgAsText(QString& out, const Directive& d, const FormatArg& arg)
{
    switch (arg.kind()) {
    case FormatArg::Kind::Text:
        if (arg.size() < 0)
            AppendText(out, u"(null)", d);
        else
            AppendText(out, QStringView(static_cast<const char16_t*>(arg.data()), arg.size()), d);
        return;
    case FormatArg::Kind::Bytes:
        if (arg.size() < 0)
            AppendText(out, u"(null)", d);
        else
            AppendText(out, QString::fromUtf8(static_cast<const char*>(arg.data()), arg.size()), d);
        return;
    case FormatArg::Kind::Char: {
        char16_t unit = static_cast<char16_t>(arg.toUInt64());
        AppendText(out, QStringView(&unit, 1), d);
        return;
    }
    case FormatArg::Kind::Signed:
    case FormatArg::Kind::Unsigned:
    case FormatArg::Kind::Double: {
        // A number where text is expected: its plain digits.
        QString digits;
        Directive plain;
        if (arg.kind() == FormatArg::Kind::Double) {
            plain.conversion = u'g';
            AppendDouble(digits, plain, arg.toDouble());
        } else if (arg.kind() == FormatArg::Kind::Signed) {
            plain.conversion = u'd';
            plain.bits = 64;
            AppendSignedArg(digits, plain, arg);
        } else {
            plain.conversion = u'u';
            plain.bits = 64;
            AppendUnsignedArg(digits, plain, arg);
        }
        AppendText(out, digits, d);
        return;
    }
    }
}

void AppendArgAsCharacter(QString& out, const Directive& d, const FormatArg& arg)
{
    switch (arg.kind()) {
    case FormatArg::Kind::Char:
    case FormatArg::Kind::Signed:
    case FormatArg::Kind::Unsigned:
        AppendCharacter(out, d, arg.toUInt64());
        return;
    case FormatArg::Kind::Text:
    case FormatArg::Kind::Bytes: {
        // The first character of a text.
        Directive first = d;
        first.precision = 1;
        QString text;
        AppendArgAsText(text, Directive{}, arg);
        if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
            first.precision = 2;
        AppendText(out, text, first);
        return;
    }
    case FormatArg::Kind::Double:
        return;
    }
}

bool IsNumber(const FormatArg& arg)
{
    return arg.kind() != FormatArg::Kind::Text && arg.kind() != FormatArg::Kind::Bytes;
}

// Reads a width or precision: digits, or "*" from the arguments (which may be negative). Nothing for a
// "*" without a number argument.
std::optional<int> ReadCount(QStringView format, qsizetype& i, ArgReader& args)
{
    if (i < format.size() && format[i] == u'*') {
        ++i;
        const FormatArg* arg = args.Next();
        if (!arg || !IsNumber(*arg))
            return std::nullopt;
        std::int64_t value = arg->toInt64();
        return static_cast<int>(std::clamp<std::int64_t>(value, -kMaxWidth, kMaxWidth));
    }
    int value = 0;
    while (i < format.size() && format[i] >= u'0' && format[i] <= u'9') {
        value = std::min(value * 10 + (format[i].unicode() - u'0'), kMaxWidth);
        ++i;
    }
    return value;
}

// Parses the directive after a "%" at format[i]; i ends after its conversion character.
// Returns false when the format ends inside the directive.
bool ParseDirective(QStringView format, qsizetype& i, ArgReader& args, Directive& d)
{
    for (; i < format.size(); ++i) {
        char16_t c = format[i].unicode();
        if (c == u'-')
            d.left = true;
        else if (c == u'+')
            d.plus = true;
        else if (c == u' ')
            d.space = true;
        else if (c == u'#')
            d.alternate = true;
        else if (c == u'0')
            d.zero = true;
        else
            break;
    }
    int width = ReadCount(format, i, args).value_or(0);
    if (width < 0) {
        d.left = true; // a negative "*" width left-aligns
        width = -width;
    }
    d.width = width;
    if (i < format.size() && format[i] == u'.') {
        ++i;
        const int precision = ReadCount(format, i, args).value_or(-1);
        d.precision = precision < 0 ? -1 : precision;
    }
    while (i < format.size()) {
        char16_t c = format[i].unicode();
        if (c == u'h') {
            d.bits = d.bits == 16 ? 8 : 16;
        } else if (c == u'l') {
            d.bits = d.bits == 32 && i > 0 && format[i - 1] == u'l' ? 64 : 32;
        } else if (c == u'L' || c == u'j' || c == u'z' || c == u't') {
            d.bits = 64;
        } else if (c == u'w') {
            // wide: texts are accepted in either width
        } else if (c == u'I') {
            if (format.mid(i + 1).startsWith(u"64")) {
                d.bits = 64;
                i += 2;
            } else if (format.mid(i + 1).startsWith(u"32")) {
                d.bits = 32;
                i += 2;
            } else {
                d.bits = 64;
            }
        } else {
            break;
        }
        ++i;
    }
    if (i >= format.size())
        return false;
    d.conversion = format[i].unicode();
    ++i;
    return true;
}

} // namespace

std::int64_t FormatArg::toInt64() const
{
    switch (m_kind) {
    case Kind::Signed:
        return m_int;
    case Kind::Unsigned:
        return static_cast<std::int64_t>(m_uint);
    case Kind::Char:
        return m_char;
    case Kind::Double:
        if (std::isnan(m_double))
            return 0;
        if (m_double >= 9223372036854775807.0)
            return std::numeric_limits<std::int64_t>::max();
        if (m_double <= -9223372036854775808.0)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(m_double);
    case Kind::Text:
    case Kind::Bytes:
        break;
    }
    return 0;
}

std::uint64_t FormatArg::toUInt64() const
{
    switch (m_kind) {
    case Kind::Unsigned:
        return m_uint;
    case Kind::Double:
        if (m_double >= 18446744073709551615.0)
            return std::numeric_limits<std::uint64_t>::max();
        if (m_double >= 0)
            return static_cast<std::uint64_t>(m_double);
        return static_cast<std::uint64_t>(toInt64());
    default:
        return static_cast<std::uint64_t>(toInt64());
    }
}

double FormatArg::toDouble() const
{
    switch (m_kind) {
    case Kind::Double:
        return m_double;
    case Kind::Signed:
        return static_cast<double>(m_int);
    case Kind::Unsigned:
        return static_cast<double>(m_uint);
    case Kind::Char:
        return m_char;
    case Kind::Text:
    case Kind::Bytes:
        break;
    }
    return 0;
}

void AppendFormat(QString& out, QStringView format, std::span<const FormatArg> args)
{
    ArgReader reader(args);
    qsizetype i = 0;
    while (i < format.size()) {
        qsizetype percent = format.indexOf(u'%', i);
        if (percent < 0) {
            out.append(format.mid(i));
            return;
        }
        out.append(format.mid(i, percent - i));
        i = percent + 1;
        if (i < format.size() && format[i] == u'%') {
            out.append(u'%');
            ++i;
            continue;
        }
        Directive d;
        if (!ParseDirective(format, i, reader, d)) {
            out.append(format.mid(percent)); // an unfinished directive stays as it is
            return;
        }
        switch (d.conversion) {
        case u'%':
            out.append(u'%');
            continue;
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o':
        case u'p':
        case u'c':
        case u'C':
        case u's':
        case u'S':
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A':
        case u'n':
            break;
        default:
            out.append(format.mid(percent, i - percent)); // not a directive: copied as it stands
            continue;
        }
        const FormatArg* arg = reader.Next();
        if (!arg)
            continue;
        switch (d.conversion) {
        case u'd':
        case u'i':
            if (IsNumber(*arg))
                AppendSignedArg(out, d, *arg);
            break;
        case u'u':
        case u'x':
        case u'X':
        case u'o':
            if (IsNumber(*arg))
                AppendUnsignedArg(out, d, *arg);
            break;
        case u'p':
            if (IsNumber(*arg)) {
                d.bits = 64;
                AppendUnsignedArg(out, d, *arg);
            }
            break;
        case u'c':
        case u'C':
            AppendArgAsCharacter(out, d, *arg);
            break;
        case u's':
        case u'S':
            AppendArgAsText(out, d, *arg);
            break;
        case u'n':
            break; // never writes through an argument
        default:
            if (IsNumber(*arg))
                AppendDouble(out, d, arg->toDouble());
            break;
        }
    }
}

QString FormatStringArgs(QStringView format, std::span<const FormatArg> args)
{
    QString out;
    out.reserve(format.size() + 16 * static_cast<qsizetype>(args.size()));
    AppendFormat(out, format, args);
    return out;
}
