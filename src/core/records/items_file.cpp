#include "core/records/items_file.h"

#include "core/code_converter.h"
#include "core/profile.h"
#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings_table.h"
#include "platform/ini_file.h"
#include "platform/wide_format.h"

#include <algorithm>

namespace {

// One key of a record: an integer ("%d", or "0x%08x" when hex) or a quoted string.
template <class Record> struct ItemKey
{
    const char16_t* key;
    int Record::*intField = nullptr;
    QString Record::*textField = nullptr;
    bool hex = false;
};

template <class Record> constexpr ItemKey<Record> Text(const char16_t* key, QString Record::*field)
{
    return {key, nullptr, field, false};
}

template <class Record> constexpr ItemKey<Record> Int(const char16_t* key, int Record::*field, bool hex = false)
{
    return {key, field, nullptr, hex};
}

using S = CServerItem;
using C = CChannelItem;

constexpr ItemKey<S> kServerKeys[] = {
    Text(u"Name", &S::name),
    Text(u"Host", &S::host),
    Int(u"Port", &S::port),
    Int(u"SSL", &S::ssl),
    Text(u"SSLFingerprint", &S::sslFingerprint),
    Text(u"UserID", &S::userId),
    Text(u"Password", &S::password),
    Text(u"Nickname", &S::nickname),
    Text(u"Realname", &S::realname),
    Int(u"AutoConnect", &S::autoConnect),
    Text(u"PartMessage", &S::partMessage),
    Text(u"QuitMessage", &S::quitMessage),
    Text(u"AwayMessage", &S::awayMessage),
    Text(u"UserInfo", &S::userInfo),
    Int(u"CodePage", &S::codePage),
    Int(u"Invisible", &S::invisible),
    Int(u"FastQuery", &S::fastQuery),
};

constexpr ItemKey<S> kProxyKeys[] = {
    Int(u"UseProxy", &S::useProxy),   Text(u"ProxyHost", &S::proxyHost),     Int(u"ProxyPort", &S::proxyPort),
    Int(u"ProxyType", &S::proxyType), Text(u"ProxyUserID", &S::proxyUserId), Text(u"ProxyPassword", &S::proxyPassword),
};

constexpr ItemKey<C> kChannelKeys[] = {
    Text(u"Name", &C::name),
    Text(u"Password", &C::password),
    Text(u"Mode", &C::mode),
    Text(u"Topic", &C::topic),
    Int(u"HotKey", &C::hotKey, true),
    Int(u"AutoJoin", &C::autoJoin),
    Int(u"EventNotify", &C::eventNotify),
    Int(u"UnreadNotify", &C::unreadNotify),
    Int(u"CatchKeyword", &C::catchKeyword),
};

const QString kServerPrefix = QStringLiteral("Server.");
const QString kChannelPrefix = QStringLiteral("Channel.");
const QString kNameSuffix = QStringLiteral(".Name");

template <class Record, std::size_t N>
void BatchKeys(CProfile& profile, const QString& prefix, const ItemKey<Record> (&keys)[N], const Record& record)
{
    for (const ItemKey<Record>& key : keys) {
        const QString name = prefix + QString::fromUtf16(key.key);
        if (key.textField)
            BatchTextSetting(profile, name, record.*key.textField);
        else if (key.hex)
            BatchHexSetting(profile, name, record.*key.intField);
        else
            BatchIntSetting(profile, name, record.*key.intField);
    }
}

// Missing keys keep the record's own (default) values.
template <class Record, std::size_t N>
void ReadKeys(CProfile& profile, const QString& section, const QString& prefix, const ItemKey<Record> (&keys)[N],
              Record& record)
{
    for (const ItemKey<Record>& key : keys) {
        const QString name = prefix + QString::fromUtf16(key.key);
        if (key.textField)
            record.*key.textField = ReadTextSetting(profile, section, name, record.*key.textField);
        else
            record.*key.intField = ReadIntSetting(profile.Path(), section, name, record.*key.intField);
    }
}

QString GroupMaskPrefix(const QString& prefix, int group)
{
    return prefix + FormatString(u"Group.%02d.Mask", group);
}

void BatchGroupMasks(CProfile& profile, const QString& prefix, const CGroupMasks& masks)
{
    for (int group = 0; group < kUserGroupCount; ++group)
        BatchNumberedList(profile, GroupMaskPrefix(prefix, group), masks[group]);
}

void ReadGroupMasks(CProfile& profile, const QString& section, const QString& prefix, CGroupMasks& masks)
{
    for (int group = 0; group < kUserGroupCount; ++group)
        masks[group] = ReadNumberedList(profile, section, GroupMaskPrefix(prefix, group));
}

void BatchServer(CProfile& profile, const CServerItem& server, const std::vector<const CChannelItem*>& channels)
{
    BatchKeys(profile, QString(), kServerKeys, server);
    BatchNumberedList(profile, QStringLiteral("StartupCommand"), server.startupCommands);
    BatchKeys(profile, QString(), kProxyKeys, server);
    BatchNumberedList(profile, QStringLiteral("Macro"), QStringList(server.macroSets.begin(), server.macroSets.end()));
    BatchGroupMasks(profile, QString(), server.groupMasks);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const QString prefix = FormatString(u"Channel.%02d.", int(i));
        BatchKeys(profile, prefix, kChannelKeys, *channels[i]);
        BatchGroupMasks(profile, prefix, channels[i]->groupMasks);
    }
}

// "<prefix><digits><suffix>", compared without regard to ASCII case: the number, or -1.
int NumberedName(QStringView name, const QString& prefix, const QString& suffix = QString())
{
    if (name.size() <= prefix.size() + suffix.size() || !name.startsWith(prefix, Qt::CaseInsensitive) ||
        !name.endsWith(suffix, Qt::CaseInsensitive))
        return -1;
    const QStringView digits = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit() && c.unicode() < 0x80; }))
        return -1;
    return digits.toInt();
}

struct NumberedEntry
{
    int number;
    QString text; // the section name, or the key prefix up to and with the dot before "Name"
};

std::vector<NumberedEntry> SortedEntries(std::vector<NumberedEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const NumberedEntry& a, const NumberedEntry& b) { return a.number < b.number; });
    return entries;
}

bool IsUsableCodePage(int codePage)
{
    return codePage >= 0 && !CCodeConverter(unsigned(codePage)).Encode(u"a").isNull();
}

int Flag(int value)
{
    return value != 0 ? 1 : 0;
}

// Values that a hand edit may have left unusable take the defaults of a new record.
void Repair(CServerItem& server)
{
    const CServerItem defaults;
    if (server.port < 1 || server.port > 65535)
        server.port = defaults.port;
    if (server.proxyPort < 1 || server.proxyPort > 65535)
        server.proxyPort = defaults.proxyPort;
    if (server.proxyType < kItemProxySocks4a || server.proxyType > kItemProxyHttpConnect)
        server.proxyType = defaults.proxyType;
    if (!IsUsableCodePage(server.codePage))
        server.codePage = defaults.codePage;
    for (int* flag : {&server.ssl, &server.autoConnect, &server.invisible, &server.fastQuery, &server.useProxy})
        *flag = Flag(*flag);
}

void Repair(CChannelItem& channel)
{
    for (int* flag : {&channel.autoJoin, &channel.unreadNotify, &channel.eventNotify, &channel.catchKeyword})
        *flag = Flag(*flag);
}

void LoadChannels(CServerTree& tree, ItemId server, CProfile& profile, const QString& section)
{
    std::vector<NumberedEntry> entries;
    for (const QString& key : IniKeyNames(section, profile.Path())) {
        const int number = NumberedName(key, kChannelPrefix, kNameSuffix);
        if (number >= 0)
            entries.push_back({number, key.left(key.size() - kNameSuffix.size() + 1)});
    }
    for (const NumberedEntry& entry : SortedEntries(std::move(entries))) {
        CChannelItem channel;
        ReadKeys(profile, section, entry.text, kChannelKeys, channel);
        if (channel.name.isEmpty())
            continue;
        ReadGroupMasks(profile, section, entry.text, channel.groupMasks);
        Repair(channel);
        tree.AddItem(server, channel.name, channel.autoJoin ? kKindChannelJoinPending : kKindChannelNotJoined,
                     &channel);
    }
}

} // namespace

bool SaveItems(const CServerTree& tree, const QString& path)
{
    bool ok = true;
    QStringList written;
    for (ItemId item : tree.GetRootItems()) {
        const CServerItem* server = tree.Records().FindServerItem(item);
        if (!server)
            continue;
        std::vector<const CChannelItem*> channels;
        for (ItemId child : tree.GetChildItems(item))
            if (tree.IsChannelItem(child))
                if (const CChannelItem* channel = tree.Records().FindChannelItem(child))
                    channels.push_back(channel);
        const QString section = FormatString(u"Server.%02d", int(written.size()));
        CProfile profile(path);
        BatchServer(profile, *server, channels);
        ok = profile.FlushSection(section) != 0 && ok;
        written.append(section);
    }
    // Stale server sections go by name, so that a section of another kind never costs a saved server.
    for (const QString& section : IniSectionNames(path)) {
        if (NumberedName(section, kServerPrefix) < 0 || written.contains(section, Qt::CaseInsensitive))
            continue;
        CProfile profile(path);
        ok = profile.FlushSection(section) != 0 && ok;
    }
    return ok;
}

void LoadItems(CServerTree& tree, const QString& path)
{
    std::vector<NumberedEntry> sections;
    for (const QString& section : IniSectionNames(path)) {
        const int number = NumberedName(section, kServerPrefix);
        if (number >= 0)
            sections.push_back({number, section});
    }
    CProfile profile(path);
    for (const NumberedEntry& entry : SortedEntries(std::move(sections))) {
        CServerItem server;
        ReadKeys(profile, entry.text, QString(), kServerKeys, server);
        if (server.name.isEmpty() || tree.FindChildItem(kTreeRoot, server.name))
            continue;
        server.startupCommands = ReadNumberedList(profile, entry.text, QStringLiteral("StartupCommand"));
        ReadKeys(profile, entry.text, QString(), kProxyKeys, server);
        for (const QString& macroSet : ReadNumberedList(profile, entry.text, QStringLiteral("Macro")))
            server.macroSets.insert(macroSet);
        ReadGroupMasks(profile, entry.text, QString(), server.groupMasks);
        Repair(server);
        const ItemId item = tree.AddItem(kTreeRoot, server.name, kKindServerDisconnected, &server);
        if (item == kNoItem)
            continue;
        LoadChannels(tree, item, profile, entry.text);
        tree.Expand(item);
    }
}
