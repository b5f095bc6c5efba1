#include "irc/members/user_list.h"

#include "core/groups/user_groups.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "core/util/name_collation.h"

#include <QList>

#include <algorithm>

namespace {

int LevelOfPrefix(QChar c)
{
    switch (c.unicode()) {
    case u'+':
        return kLevelVoice;
    case u'%':
        return kLevelHalfOp;
    case u'@':
        return kLevelOp;
    case u'&':
        return kLevelAdmin;
    case u'~':
        return kLevelOwner;
    default:
        return kLevelNone;
    }
}

// The sort key of a group icon: oneself first, then the groups, then no group, then ignored groups.
int GroupSortKey(const CUserGroups& groups, int icon)
{
    if (icon == kIconNone)
        return 9;
    const int group = icon - GroupIcon(0);
    if (group >= 0 && group < kUserGroupCount && (groups[group].policy & kPolicyIgnore))
        return icon + 9;
    return icon;
}

} // namespace

QString UserAddressText(const QString& nick, const QString& address)
{
    return nick + u'!' + (address.isEmpty() ? QStringLiteral("@") : address);
}

// Shows the selected item's members and forgets the members of deleted items.
class CUserListModel::CTreeFollower : public IServerTreeListener
{
public:
    explicit CTreeFollower(CUserListModel& list) : m_list(list) {}

    void OnSelectionChanged(ItemId /*previous*/, ItemId current) override { m_list.Fill(current); }
    void OnItemDeleting(ItemId item) override { m_list.RemoveUser(item); }

private:
    CUserListModel& m_list;
};

CUserListModel::CUserListModel(CServerTree& tree, const CSettings& settings, LineSender sender,
                               std::unique_ptr<IUserListTimers> timers)
    : m_tree(tree), m_settings(settings), m_sender(std::move(sender)), m_timers(std::move(timers)),
      m_follower(std::make_unique<CTreeFollower>(*this))
{
    if (!m_timers)
        m_timers = std::make_unique<CQtUserListTimers>();
    m_tree.AddListener(m_follower.get());
    m_tree.SetMemberCounter([this](ItemId item) { return static_cast<unsigned>(CountUsers(item)); });
    m_shownItem = kNoItem;
}

CUserListModel::~CUserListModel()
{
    m_tree.SetMemberCounter({});
    m_tree.RemoveListener(m_follower.get());
    for (const auto& [item, nicks] : m_pendingAutoOps)
        m_timers->Stop(item);
}

void CUserListModel::AddListener(IUserListListener* listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void CUserListModel::RemoveListener(IUserListListener* listener)
{
    std::erase(m_listeners, listener);
}

template <class Call> void CUserListModel::Notify(const Call& call)
{
    for (IUserListListener* listener : std::vector<IUserListListener*>(m_listeners))
        call(*listener);
}

CUserListMembers* CUserListModel::FindMembers(ItemId item)
{
    auto it = m_members.find(item);
    return it == m_members.end() ? nullptr : &it->second;
}

const CUserListMembers* CUserListModel::Members(ItemId item) const
{
    auto it = m_members.find(item);
    return it == m_members.end() ? nullptr : &it->second;
}

QString CUserListModel::OwnNick(ItemId item) const
{
    const CServerItem* server = m_tree.Records().FindServerItem(m_tree.GetServerItem(item));
    return server ? server->status.currentNick : QString();
}

bool CUserListModel::OwnModesHold(ItemId item, QChar letter) const
{
    const CServerItem* server = m_tree.Records().FindServerItem(m_tree.GetServerItem(item));
    return server && server->status.userModes.contains(letter);
}

bool CUserListModel::IsJoinedChannel(ItemId item) const
{
    return item != kNoItem && m_tree.GetItemKind(item) == kKindChannelJoined;
}

bool CUserListModel::AddUser(ItemId item, QStringView entry, bool resort)
{
    if (item == kNoItem || entry.isEmpty())
        return false;
    const int level = LevelOfPrefix(entry.front());
    if (level != kLevelNone)
        entry = entry.mid(1);
    qsizetype nickEnd = 0;
    while (nickEnd < entry.size() && entry[nickEnd] != u'!' && entry[nickEnd] != u'@')
        ++nickEnd;
    const QString nick = entry.left(nickEnd).toString();
    QStringView rest = entry.mid(nickEnd);
    if (rest.startsWith(u'!'))
        rest = rest.mid(1);
    if (nick.isEmpty())
        return false;

    CUserListMembers& members = m_members[item];
    if (members.contains(nick)) {
        SetUserLevel(item, nick, level, false);
        return false;
    }
    const QString address = rest.toString();
    members.emplace(nick, CUserListMember{address, level});
    if (item == m_shownItem) {
        m_rows.push_back({nick, address, level, kIconNone});
        const int row = static_cast<int>(m_rows.size()) - 1;
        Notify([row](IUserListListener& l) { l.OnRowInserted(row); });
        if (resort) {
            UpdateGroupIcons();
            Sort();
        }
    }
    if (IsJoinedChannel(item) && !address.isEmpty() && nick != OwnNick(item))
        ScheduleAutoOp(item, nick, true);
    return true;
}

void CUserListModel::RemoveUser(ItemId item, const QString& nick)
{
    CUserListMembers* members = FindMembers(item);
    if (!members || members->erase(nick) == 0)
        return;
    CancelAutoOp(item, nick);
    if (item == m_shownItem)
        RemoveRow(nick);
    RejoinForRestoreOp(item);
}

void CUserListModel::RemoveUser(ItemId item)
{
    m_members.erase(item);
    CancelAutoOp(item);
    if (item == m_shownItem && !m_rows.empty()) {
        m_rows.clear();
        Notify([](IUserListListener& l) { l.OnRowsReset(); });
    }
}

void CUserListModel::RejoinForRestoreOp(ItemId item)
{
    if (!m_settings.authority.rejoinForRestoreOp || !IsJoinedChannel(item))
        return;
    CChannelItem* record = m_tree.Records().FindChannelItem(item);
    const CUserListMembers* members = Members(item);
    if (!record || !members || record->name.startsWith(u'+') || record->name.startsWith(u'!'))
        return;
    const QString own = OwnNick(item);
    if (members->size() != 1 || !members->contains(own) || OwnModesHold(item, u'r') ||
        GetUserLevel(item, own) >= kLevelOp)
        return;
    const QString channel = record->status.joinedName.isEmpty() ? record->name : record->status.joinedName;
    if (!m_sender || !m_sender(m_tree.GetServerItem(item), QStringLiteral("PART ") + channel))
        return;
    record->status.restoreTopic = record->status.topic;
    record->status.queryFlags |= kRejoinAfterPart;
}

void CUserListModel::SetUserLevel(ItemId item, const QString& nick, int level, bool changed)
{
    CUserListMembers* members = FindMembers(item);
    if (!members)
        return;
    auto it = members->find(nick);
    if (it == members->end())
        return;
    it->second.level = level;
    if (item == m_shownItem) {
        if (int row = FindRow(nick); row >= 0) {
            m_rows[row].level = level;
            Notify([row](IUserListListener& l) { l.OnRowChanged(row); });
        }
        const int sortType = m_settings.userList.sortType;
        if (changed && (sortType == 1 || sortType == 3))
            Sort();
    }
    if (!changed || !IsJoinedChannel(item))
        return;
    if (nick == OwnNick(item)) {
        if (level < kLevelOp)
            CancelAutoOp(item);
        else if (m_settings.authority.distributeOp)
            ScheduleAutoOp(item, true);
    } else if (level >= kLevelOp) {
        CancelAutoOp(item, nick);
    }
}

int CUserListModel::GetUserLevel(ItemId item, const QString& nick) const
{
    const CUserListMembers* members = Members(item);
    if (!members)
        return kLevelNone;
    auto it = members->find(nick);
    return it == members->end() ? kLevelNone : it->second.level;
}

QString CUserListModel::GetUserAddress(ItemId item, const QString& nick) const
{
    const CUserListMembers* members = Members(item);
    if (!members)
        return QString();
    auto it = members->find(nick);
    return it == members->end() ? QString() : it->second.address;
}

int CUserListModel::CountUsers(ItemId item, int minimumLevel) const
{
    const CUserListMembers* members = Members(item);
    if (!members)
        return 0;
    if (minimumLevel <= kLevelNone)
        return static_cast<int>(members->size());
    return static_cast<int>(std::count_if(members->begin(), members->end(),
                                          [&](const auto& member) { return member.second.level >= minimumLevel; }));
}

bool CUserListModel::HasUser(ItemId item, const QString& nick) const
{
    const CUserListMembers* members = Members(item);
    if (!members)
        return false;
    return nick.isEmpty() ? !members->empty() : members->contains(nick);
}

int CUserListModel::FindRow(const QString& nick) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].nick == nick)
            return static_cast<int>(i);
    return -1;
}

void CUserListModel::RemoveRow(const QString& nick)
{
    const int row = FindRow(nick);
    if (row < 0)
        return;
    Notify([row](IUserListListener& l) { l.OnRowRemoving(row); });
    m_rows.erase(m_rows.begin() + row);
}

int CUserListModel::ComputeGroupIcon(ItemId item, const QString& nick, const QString& address) const
{
    if (nick == OwnNick(item))
        return kIconMyself;
    const int group = FindUserGroup(&m_tree, m_settings.userGroups, item, UserAddressText(nick, address));
    return group >= 0 ? GroupIcon(group) : kIconNone;
}

void CUserListModel::Fill(ItemId item)
{
    Notify([](IUserListListener& l) { l.OnRedrawEnabled(false); });
    m_shownItem = item;
    m_rows.clear();
    if (const CUserListMembers* members = Members(item)) {
        m_rows.reserve(members->size());
        for (const auto& [nick, member] : *members)
            m_rows.push_back({nick, member.address, member.level, kIconNone});
    }
    for (CUserListRow& row : m_rows)
        row.groupIcon = ComputeGroupIcon(item, row.nick, row.address);
    Sort();
    Notify([](IUserListListener& l) { l.OnRedrawEnabled(true); });
}

int CUserListModel::UpdateGroupIcons()
{
    int changed = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        CUserListRow& row = m_rows[i];
        const int icon = ComputeGroupIcon(m_shownItem, row.nick, row.address);
        if (icon == row.groupIcon)
            continue;
        row.groupIcon = icon;
        ++changed;
        const int index = static_cast<int>(i);
        Notify([index](IUserListListener& l) { l.OnRowChanged(index); });
    }
    return changed;
}

void CUserListModel::Sort()
{
    const int sortType = m_settings.userList.sortType;
    const bool byGroup = sortType == 2 || sortType == 3;
    const bool byLevel = sortType == 1 || sortType == 3;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const CUserListRow& a, const CUserListRow& b) {
        if (byGroup) {
            const int keyA = GroupSortKey(m_settings.userGroups, a.groupIcon);
            const int keyB = GroupSortKey(m_settings.userGroups, b.groupIcon);
            if (keyA != keyB)
                return keyA < keyB;
        }
        if (byLevel && a.level != b.level)
            return a.level > b.level;
        return CompareNames(a.nick, b.nick) < 0;
    });
    Notify([](IUserListListener& l) { l.OnRowsReset(); });
}

bool CUserListModel::RemoveUserFromServer(ItemId server, const QString& nick)
{
    bool found = false;
    for (ItemId child : std::vector<ItemId>(m_tree.GetChildItems(server))) {
        if (nick.isEmpty() || !m_tree.IsChannelItem(child) || !HasUser(child, nick))
            continue;
        RemoveUser(child, nick);
        found = true;
    }
    return found;
}

bool CUserListModel::SetUserAddress(ItemId server, const QString& nick, const QString& address, bool resort)
{
    return StoreUserAddress(
        server, nick, [&](const QString& stored) { return stored == address; }, [&] { return address; }, resort);
}

bool CUserListModel::SetUserAddress(ItemId server, const QString& nick, QStringView user, QStringView host, bool resort)
{
    const auto same = [&](const QString& stored) {
        return stored.size() == user.size() + 1 + host.size() && stored.startsWith(user) &&
               stored[user.size()] == u'@' && QStringView(stored).sliced(user.size() + 1) == host;
    };
    const auto make = [&] {
        QString address;
        address.reserve(user.size() + 1 + host.size());
        address.append(user);
        address.append(u'@');
        address.append(host);
        return address;
    };
    return StoreUserAddress(server, nick, same, make, resort);
}

template <class Same, class Make>
bool CUserListModel::StoreUserAddress(ItemId server, const QString& nick, const Same& same, const Make& make,
                                      bool resort)
{
    bool found = false;
    QString address;
    for (ItemId child : m_tree.GetChildItems(server)) {
        CUserListMembers* members = FindMembers(child);
        if (!members)
            continue;
        auto it = members->find(nick);
        if (it == members->end())
            continue;
        found = true;
        if (same(it->second.address))
            continue;
        if (address.isNull())
            address = make();
        it->second.address = address;
        if (child != m_shownItem)
            continue;
        if (int row = FindRow(nick); row >= 0) {
            m_rows[row].address = address;
            Notify([row](IUserListListener& l) { l.OnRowChanged(row); });
        }
        if (resort && m_settings.userList.sortType >= 2 && UpdateGroupIcons() > 0)
            Sort();
    }
    return found;
}

bool CUserListModel::RenameUser(ItemId server, const QString& oldNick, const QString& newNick)
{
    if (oldNick == newNick)
        return HasUser(server, oldNick);
    bool found = false;
    for (ItemId child : std::vector<ItemId>(m_tree.GetChildItems(server))) {
        CUserListMembers* members = FindMembers(child);
        if (!members)
            continue;
        auto node = members->extract(oldNick);
        if (node.empty())
            continue;
        found = true;
        (*members)[newNick] = node.mapped();
        const bool wasPending = CancelAutoOp(child, oldNick);
        if (child == m_shownItem) {
            RemoveRow(newNick);
            if (int row = FindRow(oldNick); row >= 0) {
                m_rows[row].nick = newNick;
                Notify([row](IUserListListener& l) { l.OnRowChanged(row); });
            }
            UpdateGroupIcons();
            Sort();
        }
        if (wasPending)
            ScheduleAutoOp(child, newNick, true);
    }
    return found;
}

int CUserListModel::AddNames(ItemId item, QStringView names)
{
    Notify([](IUserListListener& l) { l.OnRedrawEnabled(false); });
    int added = 0;
    for (QStringView name : names.split(u' ', Qt::SkipEmptyParts))
        if (AddUser(item, name, false))
            ++added;
    Notify([](IUserListListener& l) { l.OnRedrawEnabled(true); });
    return added;
}

int CUserListModel::AddNames(ItemId item)
{
    Notify([](IUserListListener& l) { l.OnRedrawEnabled(false); });
    if (item != kNoItem && item == m_shownItem) {
        UpdateGroupIcons();
        Sort();
    }
    Notify([](IUserListListener& l) { l.OnRedrawEnabled(true); });
    return 0;
}
