// Parses any UTF-16 line and checks the result against the line pattern the parser follows.
#include "irc/protocol/irc_command_table.h"
#include "irc/protocol/irc_message.h"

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
    static const std::wregex pattern(L"^(:(([^!@ ]*)(!([^@ ]*))?(@([^ ]*))?) )?([^ ]*)( (.*))?$",
                                     std::regex::ECMAScript);
    std::wstring line = Units(message.raw);
    std::wsmatch groups;
    if (!std::regex_match(line, groups, pattern)) {
        Check(message.command.isEmpty() && message.prefix.isEmpty() && message.nick.isEmpty() &&
              message.parameterText.isEmpty() && message.trailing.isEmpty() && message.code == 0);
        return;
    }
    auto group = [&](int i) { return FromUnits(groups[i].str()); };
    Check(message.prefix == group(2));
    Check(message.nick == group(3));
    if (message.code != 311 && message.code != 314 && message.code != 352) {
        Check(message.user == group(5));
        Check(message.host == group(7));
    }
    Check(message.command.size() == group(8).size() || message.code > 1100);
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
