#pragma once

#include "irc/members/user_list_timers.h"
#include "platform/item_id.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class CServerTree;
struct CSettings;

// Prefix levels of a channel member; 3 and more count as operator everywhere.
enum UserLevel : int
{
    kLevelNone = 0,
    kLevelVoice = 1,  // "+"
    kLevelHalfOp = 2, // "%"
    kLevelOp = 3,     // "@"
    kLevelAdmin = 4,  // "&"
    kLevelOwner = 5,  // "~"
};

// Group icons of the rows: the own nick, the first matching user group (0-5 gives 3-8), or none.
inline constexpr int kIconNone = 0;
inline constexpr int kIconMyself = 2;
constexpr int GroupIcon(int group)
{
    return 3 + group;
}

// One member of an item: the address "user@host" (empty when unknown) and the prefix level.
struct CUserListMember
{
    QString address;
    int level = kLevelNone;
};

// "nick!user@host" for group masks, with "@" standing for an unknown address.
QString UserAddressText(const QString& nick, const QString& address);

// The members of one item by nick, in exact (case-sensitive) order.
using CUserListMembers = std::map<QString, CUserListMember>;

// A row of the shown item, as the list shows it.
struct CUserListRow
{
    QString nick;
    QString address;
    int level = kLevelNone;
    int groupIcon = kIconNone;
};

// What the list widget follows. Row indexes are those of Rows() after the change.
class IUserListListener
{
public:
    virtual ~IUserListListener() = default;
    // Every row may have changed (another item shown, sorted, emptied).
    virtual void OnRowsReset() {}
    virtual void OnRowInserted(int /*row*/) {}
    // Called before the row is taken out.
    virtual void OnRowRemoving(int /*row*/) {}
    // Level, address, nick or group icon.
    virtual void OnRowChanged(int /*row*/) {}
    // Off while a batch of changes runs; on again at its end, when the list repaints.
    virtual void OnRedrawEnabled(bool /*enabled*/) {}
};

// The user list without its widget: the members of every channel, talk and DCC chat item with their
// addresses and levels, the rows of the shown item with their group icons and sort order, and the
// delayed, batched automatic op of members of auto-op groups. The member count of an item is what the
// server tree shows as its number of users.
//
// It follows the server tree: a selection change shows the selected item's members, and a deleted item
// loses its members. Settings read when used: [UserList] SortType, [Authority] DistributeOp,
// RejoinForRestoreOp and AutoOpDelay, the user groups. Lines go out through the sender (one call per
// line). UI thread only.
class CUserListModel
{
public:
    // Puts one line on a server's connection; false when it was refused.
    using LineSender = std::function<bool(ItemId server, const QString& line)>;

    // Timers: null uses Qt timers. The tree and the settings must outlive the list.
    CUserListModel(CServerTree& tree, const CSettings& settings, LineSender sender,
                   std::unique_ptr<IUserListTimers> timers = nullptr);
    ~CUserListModel();
    CUserListModel(const CUserListModel&) = delete;
    CUserListModel& operator=(const CUserListModel&) = delete;

    void AddListener(IUserListListener* listener);
    void RemoveListener(IUserListListener* listener);

    // Adds a member from a NAMES entry or a JOIN prefix: a first "+", "%", "@", "&" or "~" gives the
    // level, then "nick!user@host" (or just the nick). A member already there only gets the level. A new
    // member of the shown item gets a row (with resort, the icons are recomputed and the rows sorted); on
    // a joined channel a new member with a known address other than oneself is scheduled for auto-op.
    // True when the member is new.
    bool AddUser(ItemId item, QStringView entry, bool resort = true);
    // Removes one member (its pending auto-op too). When that leaves oneself alone without op on a joined
    // channel whose name begins with neither "+" nor "!", RejoinForRestoreOp sends "PART" to be opped
    // again on rejoining: the topic is kept for the rejoin and the channel flagged for it.
    void RemoveUser(ItemId item, const QString& nick);
    // Removes every member of the item and its pending auto-ops.
    void RemoveUser(ItemId item);
    // Stores the level of a member already there. With changed set: re-sorts when SortType uses levels,
    // and on a joined channel the own nick going below op cancels the pending auto-ops (going op with
    // DistributeOp schedules every member), another nick becoming op cancels its own.
    void SetUserLevel(ItemId item, const QString& nick, int level, bool changed);
    int GetUserLevel(ItemId item, const QString& nick) const;
    QString GetUserAddress(ItemId item, const QString& nick) const;
    // Members whose level is at least minimum (0: every member).
    int CountUsers(ItemId item, int minimumLevel = kLevelNone) const;
    // Whether the nick is a member; with an empty nick, whether the item has any member.
    bool HasUser(ItemId item, const QString& nick = QString()) const;
    // The members of an item, or null.
    const CUserListMembers* Members(ItemId item) const;

    // Operations over every child item of a server. Each returns whether the nick was found anywhere.
    // Removes the nick from every channel.
    bool RemoveUserFromServer(ItemId server, const QString& nick);
    // Stores "user@host" where it differs; with resort and SortType 2 or more, the shown rows are sorted
    // again when their group icons changed.
    bool SetUserAddress(ItemId server, const QString& nick, const QString& address, bool resort);
    // The same with the address given as its user and host, joined only where it is stored.
    bool SetUserAddress(ItemId server, const QString& nick, QStringView user, QStringView host, bool resort);
    // Moves the member to the new nick; a pending auto-op moves with it (the new nick is checked again).
    bool RenameUser(ItemId server, const QString& oldNick, const QString& newNick);

    // A NAMES reply: adds every blank-separated entry without sorting, with the redraw off; returns how
    // many were new.
    int AddNames(ItemId item, QStringView names);
    // The end of the NAMES replies: recomputes the icons and sorts when the item is shown.
    int AddNames(ItemId item);

    // The rows of the shown item.
    ItemId ShownItem() const { return m_shownItem; }
    const std::vector<CUserListRow>& Rows() const { return m_rows; }
    // Shows the members of an item (0: none), with their icons, sorted.
    void Fill(ItemId item);
    // Recomputes every row's group icon; returns how many changed.
    int UpdateGroupIcons();
    // Sorts the rows by SortType: 0 nick; 1 level, then nick; 2 group, then nick; 3 group, level, nick.
    // The own nick comes first among groups, then groups 1-6, then no group, then ignored groups.
    void Sort();

    // Auto-op. With no nick every member of the item is tried. Nothing happens unless oneself is op in
    // the item and the own user modes hold no "r"; a member is queued when it is not op and, with match
    // set, "nick!user@host" matches an auto-op group. The timer ([Authority] AutoOpDelay) starts again
    // for the first and second nick queued; later ones join the running delay.
    void ScheduleAutoOp(ItemId item, const QString& nick, bool match);
    void ScheduleAutoOp(ItemId item, bool match);
    // Takes the nick out of the item's queue (true when it was there); the timer stops when the queue is
    // empty. Without a nick the whole queue goes (true).
    bool CancelAutoOp(ItemId item, const QString& nick);
    bool CancelAutoOp(ItemId item);
    // The queued nicks of an item, in order; null when none are queued.
    const std::set<QString>* PendingAutoOps(ItemId item) const;
    // The timer's end: on a joined channel the queued nicks are opped with "MODE %s +%s", three a line;
    // then the queue is dropped.
    void AutoOpTimerProc(ItemId item);

private:
    class CTreeFollower;

    CUserListMembers* FindMembers(ItemId item);
    // SetUserAddress: same(stored address) tells whether it is the address, make() gives it.
    template <class Same, class Make>
    bool StoreUserAddress(ItemId server, const QString& nick, const Same& same, const Make& make, bool resort);
    int FindRow(const QString& nick) const;
    int ComputeGroupIcon(ItemId item, const QString& nick, const QString& address) const;
    QString OwnNick(ItemId item) const;
    bool OwnModesHold(ItemId item, QChar letter) const;
    bool IsJoinedChannel(ItemId item) const;
    void RejoinForRestoreOp(ItemId item);
    void RemoveRow(const QString& nick);
    void ResetRows();
    template <class Call> void Notify(const Call& call);

    CServerTree& m_tree;
    const CSettings& m_settings;
    LineSender m_sender;
    std::unique_ptr<IUserListTimers> m_timers;
    std::unique_ptr<CTreeFollower> m_follower;
    std::unordered_map<ItemId, CUserListMembers> m_members;
    std::unordered_map<ItemId, std::set<QString>> m_pendingAutoOps;
    ItemId m_shownItem = kNoItem;
    std::vector<CUserListRow> m_rows;
    std::vector<IUserListListener*> m_listeners;
};
