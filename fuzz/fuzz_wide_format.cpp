// Builds printf directives from the input (flags, width, precision, size prefix, conversion, value) and
// compares the wide formatter with snprintf on the narrow equivalent, directive by directive, and for
// all of them joined in one format with literal text between. Then formats the input as a format of
// its own with a few arguments: nothing may crash, and the result is the same twice.
//
// Only what the C standard defines is compared: no "#" on d, i, u, c or s, no "0" on c or s, no
// precision on c, no %p, and texts and characters in ASCII (the wide side counts UTF-16 units).
#include "fuzz_support.h"

#include "platform/wide_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr char kConversions[] = {'d', 'i', 'u', 'x', 'X', 'o', 'c', 's', 'S',
                                 'f', 'F', 'e', 'E', 'g', 'G', '%', 'a', 'A'};

struct Directive
{
    std::string wide;   // the directive for FormatString
    std::string narrow; // the same for snprintf
    std::string expected;
    std::vector<FormatArg> args;
};

bool IsIntegerConversion(char c)
{
    return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'o';
}

bool IsFloatConversion(char c)
{
    return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G' || c == 'a' || c == 'A';
}

// Keeps the texts alive for the FormatArgs that refer to them.
struct TextStore
{
    std::vector<std::string> narrow;
    std::vector<QString> wide;
};

template <typename... Values> std::string Printed(const std::string& format, Values... values)
{
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, format.c_str(), values...);
    Check(length >= 0 && length < int(sizeof buffer));
    return std::string(buffer, static_cast<std::size_t>(length));
}

Directive MakeDirective(FuzzInput& input, TextStore& texts)
{
    Directive d;
    const char conversion = kConversions[input.Byte() % sizeof kConversions];
    const std::uint8_t flagBits = input.Byte();
    const std::uint8_t widthByte = input.Byte();
    const std::uint8_t precisionByte = input.Byte();
    const std::uint8_t sizeByte = input.Byte();

    std::string flags;
    const bool integer = IsIntegerConversion(conversion);
    const bool floating = IsFloatConversion(conversion);
    const bool signedInteger = conversion == 'd' || conversion == 'i';
    if (flagBits & 1)
        flags += '-';
    if (flagBits & 2)
        flags += '+';
    if (flagBits & 4)
        flags += ' ';
    if ((flagBits & 8) && (floating || (integer && !signedInteger && conversion != 'u')))
        flags += '#';
    if ((flagBits & 16) && (integer || floating))
        flags += '0';

    // Width and precision: none, digits, or "*" from the arguments (negative ones too).
    std::string width;
    std::string precision;
    std::vector<int> stars;
    switch (widthByte >> 6) {
    case 1:
        width = std::to_string(widthByte % 40);
        break;
    case 2:
        width = "*";
        stars.push_back(int(widthByte % 40) - 20);
        break;
    default:
        break;
    }
    if (conversion != 'c' && conversion != '%') {
        switch (precisionByte >> 6) {
        case 1:
            precision = "." + std::to_string(precisionByte % 40);
            break;
        case 2:
            precision = ".*";
            stars.push_back(int(precisionByte % 40) - 10);
            break;
        case 3:
            precision = ".";
            break;
        default:
            break;
        }
    }

    // The size prefix and its narrow equivalent: "l" and "I32" are 32 bits, as on Windows.
    std::string wideSize;
    std::string narrowSize;
    int bits = 32;
    if (integer) {
        switch (sizeByte % 7) {
        case 1:
            wideSize = narrowSize = "h";
            bits = 16;
            break;
        case 2:
            wideSize = narrowSize = "hh";
            bits = 8;
            break;
        case 3:
            wideSize = "l";
            break;
        case 4:
            wideSize = narrowSize = "ll";
            bits = 64;
            break;
        case 5:
            wideSize = "I64";
            narrowSize = "ll";
            bits = 64;
            break;
        case 6:
            wideSize = "I32";
            break;
        default:
            break;
        }
    }

    const std::string head = "%" + flags + width + precision;
    d.wide = head + wideSize + conversion;
    d.narrow = head + narrowSize + (conversion == 'S' ? 's' : conversion);
    for (int star : stars)
        d.args.emplace_back(star);

    // snprintf takes the stars first, then the value.
    auto printed = [&](auto value) {
        if (stars.size() == 2)
            return Printed(d.narrow, stars[0], stars[1], value);
        if (stars.size() == 1)
            return Printed(d.narrow, stars[0], value);
        return Printed(d.narrow, value);
    };

    if (integer) {
        const auto raw = input.Number<std::uint64_t>();
        const std::int64_t value = static_cast<std::int64_t>(raw);
        if (signedInteger) {
            d.args.emplace_back(value);
            if (bits == 64)
                d.expected = printed(static_cast<long long>(value));
            else
                d.expected = printed(static_cast<int>(value)); // h and hh convert it further
        } else {
            d.args.emplace_back(raw);
            if (bits == 64)
                d.expected = printed(static_cast<unsigned long long>(raw));
            else
                d.expected = printed(static_cast<unsigned>(raw));
        }
    } else if (floating) {
        const double value = input.Number<double>();
        d.args.emplace_back(value);
        d.expected = printed(value);
    } else if (conversion == 'c') {
        const int code = 1 + input.Byte() % 127;
        d.args.emplace_back(char16_t(code));
        d.expected = printed(code);
    } else if (conversion == 's' || conversion == 'S') {
        std::string text;
        const std::size_t length = input.Byte() % 24;
        for (std::size_t i = 0; i < length; ++i)
            text += char(' ' + input.Byte() % 95);
        texts.narrow.push_back(text);
        texts.wide.push_back(QString::fromStdString(text));
        if (conversion == 'S')
            d.args.emplace_back(texts.narrow.back().c_str());
        else
            d.args.emplace_back(texts.wide.back());
        d.expected = printed(texts.narrow.back().c_str());
    } else {
        d.expected = "%";
        d.wide = d.narrow = "%%";
        d.args.clear();
    }
    return d;
}

QString Formatted(const std::string& format, const std::vector<FormatArg>& args)
{
    return FormatStringArgs(QString::fromStdString(format), args);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    TextStore texts;
    texts.narrow.reserve(64);
    texts.wide.reserve(64);
    std::string wholeFormat;
    std::string wholeExpected;
    std::vector<FormatArg> wholeArgs;
    for (int count = 0; count < 8 && input.Left() >= 6; ++count) {
        const Directive d = MakeDirective(input, texts);
        Check(Formatted(d.wide, d.args) == QString::fromStdString(d.expected));
        const std::string literal = count % 2 ? " | " : "";
        wholeFormat += literal + d.wide;
        wholeExpected += literal + d.expected;
        wholeArgs.insert(wholeArgs.end(), d.args.begin(), d.args.end());
    }
    Check(Formatted(wholeFormat, wholeArgs) == QString::fromStdString(wholeExpected));

    // The rest of the input is a format of its own: no crash, and the same result twice.
    const QString format = input.Units(input.Left() / 2);
    const QString text = QStringLiteral("t\U0001F600xt");
    const QByteArray bytes("by\xe3\x81\x82tes");
    const FormatArg args[] = {FormatArg(-7),
                              FormatArg(42u),
                              FormatArg(2.5),
                              FormatArg(u'\u3042'),
                              FormatArg(text),
                              FormatArg(bytes),
                              FormatArg(static_cast<const char*>(nullptr)),
                              FormatArg(std::numeric_limits<std::int64_t>::min()),
                              FormatArg(std::nan(""))};
    const QString first = FormatStringArgs(format, args);
    Check(first == FormatStringArgs(format, args));
    Check(FormatStringArgs(format, {}) == FormatStringArgs(format, {}));
    return 0;
}
