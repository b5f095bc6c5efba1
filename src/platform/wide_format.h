#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

// printf-style formatting with the Windows wide-printf conventions of the system's format strings:
//   %s wide text (QString), %S narrow text (QByteArray / const char*, UTF-8), %c one character,
//   %d %i %u %x %X %o, %f %e %g (and upper-case forms), %p, %%,
//   flags "-" "0" "+" " " "#", a width, ".precision", "*" for either (taken from the arguments),
//   size prefixes h, l (32 bits, as on Windows), ll, I64 (64 bits), I32, and hs/ls/ws, hc/lc/wc.
// Only the system's own format strings are formats: text from users or the network is passed as an
// argument, where a "%" stays literal.
// A missing argument prints nothing; a mismatched one is converted where that makes sense (a number
// for %s prints its digits, a double for %d is truncated, a character for %d gives its code) and
// prints nothing otherwise. %n is never honoured. Nothing crashes.

// One argument. It refers to the caller's text without copying: it lives for the call it is made for.
class FormatArg
{
public:
    enum class Kind : std::uint8_t
    {
        Signed,   // any signed integer, sign-extended to 64 bits
        Unsigned, // any unsigned integer
        Double,
        Char,  // one UTF-16 unit (QChar, char16_t)
        Text,  // UTF-16 text
        Bytes, // narrow text, UTF-8
    };

    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, bool>) FormatArg(T value)
    {
        if constexpr (std::is_signed_v<T>) {
            m_kind = Kind::Signed;
            m_int = static_cast<std::int64_t>(value);
        } else {
            m_kind = Kind::Unsigned;
            m_uint = static_cast<std::uint64_t>(value);
        }
    }
    template <typename T>
    requires std::is_enum_v<T> FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value)) {}
    FormatArg(bool value) : m_kind(Kind::Signed), m_int(value ? 1 : 0) {}
    FormatArg(double value) : m_kind(Kind::Double), m_double(value) {}
    FormatArg(float value) : m_kind(Kind::Double), m_double(value) {}
    FormatArg(long double value) : m_kind(Kind::Double), m_double(static_cast<double>(value)) {}
    FormatArg(QChar value) : m_kind(Kind::Char), m_char(value.unicode()) {}
    FormatArg(char16_t value) : m_kind(Kind::Char), m_char(value) {}
    FormatArg(const QString& text) : m_kind(Kind::Text), m_data(text.utf16()), m_size(text.size()) {}
    FormatArg(QStringView text) : m_kind(Kind::Text), m_data(text.utf16()), m_size(text.size()) {}
    // A null pointer prints "(null)".
    FormatArg(const char16_t* text)
        : m_kind(Kind::Text), m_data(text), m_size(text ? std::char_traits<char16_t>::length(text) : -1)
    {}
    FormatArg(const QByteArray& bytes) : m_kind(Kind::Bytes), m_data(bytes.constData()), m_size(bytes.size()) {}
    FormatArg(const char* bytes) : m_kind(Kind::Bytes), m_data(bytes), m_size(bytes ? std::strlen(bytes) : -1) {}
    // No other pointer is an argument (a pointer to a QString would print an address otherwise).
    template <typename T> FormatArg(const T*) = delete;

    Kind kind() const { return m_kind; }
    std::int64_t toInt64() const;   // integers, characters and doubles (truncated); 0 for texts
    std::uint64_t toUInt64() const; // the same as unsigned bits; a large double is clamped
    double toDouble() const;        // numbers and characters; 0 for texts
    // Texts: the data and length in units or bytes; a null pointer argument has data nullptr, size -1.
    const void* data() const { return m_data; }
    qsizetype size() const { return m_size; }

private:
    Kind m_kind;
    union {
        std::int64_t m_int;
        std::uint64_t m_uint;
        double m_double;
        char16_t m_char;
        const void* m_data;
    };
    qsizetype m_size = 0;
};

// Appends the expansion of format with the arguments to out.
void AppendFormat(QString& out, QStringView format, std::span<const FormatArg> args);

// The expansion of format with the arguments.
QString FormatStringArgs(QStringView format, std::span<const FormatArg> args);

// FormatString(u"%s:%u", host, port) and the like.
template <typename... Args> QString FormatString(QStringView format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return FormatStringArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatStringArgs(format, list);
    }
}
