#include "routing/event_formats.h"

#include "irc/protocol/irc_command_table.h"
#include "irc/protocol/irc_message.h"
#include "irc/protocol/numerics.h"

#include <vector>

namespace {

// The format number of each command and numeric code, and the word it has when the parser made it.
class CFormatOfCode
{
public:
    CFormatOfCode()
    {
        m_entries.resize(kLastCode + 1);
        for (int code = 1; code <= kLastCode; ++code) {
            const QString word =
                code < 1000 ? QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')) : IrcCommandName(code);
            if (!word.isEmpty())
                m_entries[static_cast<std::size_t>(code)] = {word, FindEventFormatId(word)};
        }
    }

    // False when the code has no word or the command is not that word.
    bool Find(int code, const QString& command, int& id) const
    {
        if (code <= 0 || code > kLastCode)
            return false;
        const Entry& entry = m_entries[static_cast<std::size_t>(code)];
        if (entry.word.isEmpty() || entry.word != command)
            return false;
        id = entry.id;
        return true;
    }

private:
    static constexpr int kLastCode = kIrcCtcpReply;
    struct Entry
    {
        QString word;
        int id = kUnknownEventFormat;
    };
    std::vector<Entry> m_entries;
};

const CFormatOfCode& FormatOfCode()
{
    static const CFormatOfCode table;
    return table;
}

} // namespace

int EventFormatIdOf(const CIrcMessage& message, bool fromMe)
{
    const int code = message.code;
    if (fromMe && (code == kIrcJoin || code == kIrcPart)) {
        if (message.command == IrcCommandName(code))
            return code == kIrcJoin ? EventJoined : EventParted;
        return FindEventFormatId(message.command + QStringLiteral("ED"));
    }
    if (IsErrorNumeric(code))
        return RecordErrorReply;
    int id = kUnknownEventFormat;
    if (FormatOfCode().Find(code, message.command, id))
        return id;
    return FindEventFormatId(message.command);
}

CEventFormatLines::Line CEventFormatLines::Get(int id)
{
    if (id < 0 || id >= kEventFormatCount)
        return {FixedEventFormatLine(id), kShowMainLog | kShowEventLog};
    const CEventFormat& record = m_formats.records[id];
    const int show = (record.showMainLog ? kShowMainLog : 0) | (record.showEventLog ? kShowEventLog : 0);
    const QString& styleSwitch = RecordStyleSwitch(id);
    if (styleSwitch.isEmpty())
        return {record.format, show};
    Joined& joined = m_joined[static_cast<std::size_t>(id)];
    // A changed text has a buffer of its own, since the one it had is still shared with the copy here.
    if (joined.line.isNull() || joined.source.constData() != record.format.constData() ||
        joined.source.size() != record.format.size()) {
        joined.source = record.format;
        joined.line = styleSwitch + record.format;
    }
    return {joined.line, show};
}
