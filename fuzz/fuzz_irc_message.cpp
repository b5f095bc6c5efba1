// Parses any UTF-16 line and checks the result against the line pattern the parser follows.
#include "irc/protocol/irc_command_table.h"
#include "irc/protocol/irc_message.h"
#include "irc/protocol/numerics.h"

#include "core/util/ascii_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// std::regex recurses per character: the oracle only reads lines of a usual length.
constexpr qsizetype kOracleLength = 200;

// One wchar_t per UTF-16 unit, lone surrogates included, as the pattern reads units.
std::wstring Units(const QString& text)
{
    std::wstring units;
    for (QChar unit : text)
        units += static_cast<wchar_t>(unit.unicode());
    return units;
}

QString FromUnits(const std::wstring& units)
{
    QString text;
    for (wchar_t unit : units)
        text += QChar(static_cast<char16_t>(unit));
    return text;
}

void CheckAgainstPattern(const CIrcMessage& message)
{
    // Every line has the shape: the text after the command takes any unit, line terminators included.
    static const std::wregex pattern(L"^(:(([^!@ ]*)(!([^@ ]*))?(@([^ ]*))?) )?([^ ]*)( ([\\s\\S]*))?$",
                                     std::regex::ECMAScript);
    std::wstring line = Units(message.raw);
    std::wsmatch groups;
    Check(std::regex_match(line, groups, pattern));
    auto group = [&](int i) { return FromUnits(groups[i].str()); };
    Check(message.prefix == group(2));
    Check(message.nick == group(3));
    if (message.code != kRplWhoisUser && message.code != kRplWhowasUser && message.code != kRplWhoReply) {
        Check(message.user == group(5));
        Check(message.host == group(7));
    }
    // The word upper-cased in ASCII only; the CTCP kinds put their own word in its place.
    QString upper = group(8);
    for (QChar& unit : upper)
        unit = QChar(AsciiUpper(unit.unicode()));
    Check(message.command == upper || message.code > 1100);
    // A numeric's word is three digits; a word of the table is that word.
    if (message.code > 0 && message.code < kIrcPass)
        Check(message.command.size() == 3 && IrcNumericCode(message.command) == message.code);
    if (message.code >= kIrcPass && message.code <= kIrcIson)
        Check(message.command == IrcCommandName(message.code));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString line(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(line.data(), data, size / 2 * 2);
    CIrcMessage message(kNoItem, line);

    for (QChar unit : message.raw)
        Check(unit != u'\r' && unit != u'\v' && unit != u'\f' && unit != QChar(0x12) && unit != QChar(0x10));
    Check(message.raw.size() == line.size());
    // Filling stops at the colon parameter: nothing follows an empty one.
    bool ended = false;
    for (const QString& parameter : message.parameters) {
        Check(!ended || parameter.isEmpty());
        ended = ended || parameter.isEmpty();
    }
    if (message.code >= kIrcAction && message.code <= kIrcCtcpReply)
        Check(message.command == IrcCommandName(message.code));
    if (line.size() <= kOracleLength)
        CheckAgainstPattern(message);
    return 0;
}
