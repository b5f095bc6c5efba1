#include "irc/protocol/irc_command_table.h"

#include <array>
#include <iterator>

namespace {

// In code order.
constexpr QStringView kCommandWords[] = {
    u"PASS",     u"NICK",    u"USER",  u"OPER",    u"MODE",   u"SERVICE", u"QUIT",    u"SQUIT",    u"JOIN",
    u"PART",     u"TOPIC",   u"NAMES", u"LIST",    u"INVITE", u"KICK",    u"PRIVMSG", u"NOTICE",   u"MOTD",
    u"LUSERS",   u"VERSION", u"STATS", u"LINKS",   u"TIME",   u"CONNECT", u"TRACE",   u"ADMIN",    u"INFO",
    u"SERVLIST", u"SQUERY",  u"WHO",   u"WHOIS",   u"WHOWAS", u"KILL",    u"PING",    u"PONG",     u"ERROR",
    u"AWAY",     u"REHASH",  u"DIE",   u"RESTART", u"SUMMON", u"USERS",   u"WALLOPS", u"USERHOST", u"ISON",
};
constexpr int kCommandCount = static_cast<int>(std::size(kCommandWords));
static_assert(kCommandCount == kIrcIson - kIrcPass + 1);

constexpr QStringView kCtcpWords[] = {u"ACTION", u"DCC", u"CTCPQUERY", u"CTCPREPLY"};

// A string over static text: copies of it cost no reference count.
QString Shared(QStringView literal)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(literal.data()), literal.size());
}

bool SameUnits(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Built once on first use and shared: an open-addressing hash of the words, and their shared strings.
struct CommandTable
{
    static constexpr unsigned kSlots = 128;

    std::array<signed char, kSlots> buckets;
    std::array<QString, kCommandCount> names;
    std::array<QString, std::size(kCtcpWords)> ctcpNames;

    static unsigned Hash(QStringView word)
    {
        unsigned last = word.back().unicode();
        return (static_cast<unsigned>(word.size()) * 31u + word[0].unicode() * 7u + word[1].unicode() + last * 3u) %
               kSlots;
    }

    CommandTable()
    {
        buckets.fill(-1);
        for (int i = 0; i < kCommandCount; ++i) {
            unsigned slot = Hash(kCommandWords[i]);
            while (buckets[slot] >= 0)
                slot = (slot + 1) % kSlots;
            buckets[slot] = static_cast<signed char>(i);
            names[i] = Shared(kCommandWords[i]);
        }
        for (size_t i = 0; i < ctcpNames.size(); ++i)
            ctcpNames[i] = Shared(kCtcpWords[i]);
    }

    // The word's index in kCommandWords, or -1.
    int Find(QStringView word) const
    {
        for (unsigned slot = Hash(word); buckets[slot] >= 0; slot = (slot + 1) % kSlots)
            if (SameUnits(kCommandWords[buckets[slot]], word))
                return buckets[slot];
        return -1;
    }
};

const CommandTable& Table()
{
    static const CommandTable table;
    return table;
}

// Channel position in the high four bits, nick position in the low four, indexed by code; 0 is no entry.
struct PositionTable
{
    unsigned char byCode[kIrcIson + 1] = {};

    constexpr void Set(std::initializer_list<int> codes, int channel, int nick)
    {
        for (int code : codes)
            byCode[code] = static_cast<unsigned char>(channel << 4 | nick);
    }

    constexpr PositionTable()
    {
        Set({301, 311, 312, 313, 314,      317,         318,       319,        330,      369,          406,
             432, 433, 436, 444, kIrcNick, kIrcService, kIrcWhois, kIrcWhowas, kIrcKill, kIrcUserhost, kIrcIson},
            0, 1);
        Set({315, 401, 407, 437, kIrcMode, kIrcPrivmsg, kIrcNotice, kIrcWho}, 1, 1);
        Set({322, 324, 325, 331, 332, 333, 345, 346, 347, 348, 349, 366,      367,      368,       403,       404,
             405, 442, 467, 471, 473, 474, 475, 476, 477, 478, 482, kIrcJoin, kIrcPart, kIrcTopic, kIrcNames, kIrcList},
            1, 0);
        Set({341, 441, 443, kIrcInvite}, 2, 1);
        Set({352}, 1, 5);
        Set({353}, 2, 0);
        Set({kIrcKick}, 1, 2);
        Set({kIrcSummon}, 3, 1);
    }
};

constexpr PositionTable kPositions;

} // namespace

int IrcNumericCode(QStringView word)
{
    if (word.size() != 3)
        return 0;
    int number = 0;
    for (QChar unit : word) {
        const char16_t c = unit.unicode();
        if (c < u'0' || c > u'9')
            return 0;
        number = number * 10 + (c - u'0');
    }
    return number;
}

int FindIrcCommand(QStringView upperWord, QString* name)
{
    if (upperWord.size() < 3 || upperWord.size() > 8)
        return 0;
    const CommandTable& table = Table();
    int index = table.Find(upperWord);
    if (index < 0)
        return 0;
    if (name)
        *name = table.names[index];
    return kIrcPass + index;
}

QString IrcCommandName(int code)
{
    const CommandTable& table = Table();
    if (code >= kIrcPass && code <= kIrcIson)
        return table.names[code - kIrcPass];
    if (code >= kIrcAction && code <= kIrcCtcpReply)
        return table.ctcpNames[code - kIrcAction];
    return QString();
}

bool FindIrcParameterPositions(int code, IrcParameterPositions* positions)
{
    if (code < 0 || code > kIrcIson || kPositions.byCode[code] == 0)
        return false;
    positions->channel = kPositions.byCode[code] >> 4;
    positions->nick = kPositions.byCode[code] & 0x0F;
    return true;
}

bool IsIrcChannelName(QStringView text)
{
    if (text.isEmpty())
        return false;
    char16_t first = text.front().unicode();
    return first == u'#' || first == u'+' || first == u'&' || first == u'!';
}
