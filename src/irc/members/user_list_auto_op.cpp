#include "irc/members/user_list.h"

#include "core/groups/user_groups.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"

namespace {

constexpr int kNicksPerModeLine = 3;

} // namespace

void CUserListModel::ScheduleAutoOp(ItemId item, const QString& nick, bool match)
{
    const CUserListMembers* members = Members(item);
    if (!members || GetUserLevel(item, OwnNick(item)) < kLevelOp || OwnModesHold(item, u'r'))
        return;
    auto it = members->find(nick);
    if (it == members->end() || it->second.level >= kLevelOp)
        return;
    if (match) {
        if (!MatchUserGroups(&m_tree, m_settings.userGroups, item, UserAddressText(nick, it->second.address),
                             kPolicyAutoOp))
            return;
    }
    std::set<QString>& pending = m_pendingAutoOps[item];
    pending.insert(nick);
    if (pending.size() < kNicksPerModeLine)
        m_timers->Start(item, m_settings.authority.autoOpDelay * 1000,
                        [this](ItemId timerItem) { AutoOpTimerProc(timerItem); });
}

void CUserListModel::ScheduleAutoOp(ItemId item, bool match)
{
    const CUserListMembers* members = Members(item);
    if (!members || GetUserLevel(item, OwnNick(item)) < kLevelOp || OwnModesHold(item, u'r'))
        return;
    std::vector<QString> nicks;
    nicks.reserve(members->size());
    for (const auto& [nick, member] : *members)
        nicks.push_back(nick);
    for (const QString& nick : nicks)
        ScheduleAutoOp(item, nick, match);
}

bool CUserListModel::CancelAutoOp(ItemId item, const QString& nick)
{
    auto it = m_pendingAutoOps.find(item);
    if (it == m_pendingAutoOps.end())
        return false;
    const bool wasThere = it->second.erase(nick) > 0;
    if (it->second.empty()) {
        m_pendingAutoOps.erase(it);
        m_timers->Stop(item);
    }
    return wasThere;
}

bool CUserListModel::CancelAutoOp(ItemId item)
{
    m_pendingAutoOps.erase(item);
    m_timers->Stop(item);
    return true;
}

const std::set<QString>* CUserListModel::PendingAutoOps(ItemId item) const
{
    auto it = m_pendingAutoOps.find(item);
    return it == m_pendingAutoOps.end() ? nullptr : &it->second;
}

void CUserListModel::AutoOpTimerProc(ItemId item)
{
    auto it = m_pendingAutoOps.find(item);
    const CChannelItem* record = m_tree.Records().FindChannelItem(item);
    if (!IsJoinedChannel(item) || it == m_pendingAutoOps.end() || !record) {
        CancelAutoOp(item);
        return;
    }
    // Sending may come back into the list: work on a copy.
    const std::set<QString> nicks = it->second;
    const QString channel = record->status.joinedName.isEmpty() ? record->name : record->status.joinedName;
    const ItemId server = m_tree.GetServerItem(item);
    QString letters;
    QString parameters;
    auto send = [&] {
        if (m_sender)
            m_sender(server, QStringLiteral("MODE ") + channel + QStringLiteral(" +") + letters + parameters);
        letters.clear();
        parameters.clear();
    };
    int count = 0;
    for (const QString& nick : nicks) {
        letters.append(u'o');
        parameters.append(u' ');
        parameters.append(nick);
        if (++count % kNicksPerModeLine == 0)
            send();
    }
    if (!letters.isEmpty())
        send();
    CancelAutoOp(item);
}
