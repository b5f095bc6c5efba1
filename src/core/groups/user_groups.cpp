#include "core/groups/user_groups.h"

#include "core/mask_match.h"
#include "core/profile.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings_table.h"
#include "core/tokenizer.h"
#include "platform/text_cut.h"
#include "platform/wide_format.h"
#include "res/string_table.h"

#include <QVarLengthArray>

#include <algorithm>
#include <optional>

namespace {

constexpr unsigned kDefaultGroupNames = 61456;
constexpr int kDefaultPolicies[kUserGroupCount] = {kPolicyAutoOp, kPolicyIgnore, 0, 0, 0, 0};
constexpr int kGroupNameBufferUnits = kMaxGroupNameUnits + 1;
const QString kSection = QStringLiteral("Group");

QString GroupKey(int group, const char16_t* suffix)
{
    return FormatString(u"Group.%02d.%s", group, suffix);
}

const CGroupMasks* ItemMasks(const CItemRegistry& records, ItemId item)
{
    if (const CChannelItem* channel = records.FindChannelItem(item))
        return &channel->groupMasks;
    if (const CServerItem* server = records.FindServerItem(item))
        return &server->groupMasks;
    return nullptr;
}

// The mask lists of the item's record and of each item above it (channel, then server).
using CMaskChain = QVarLengthArray<const CGroupMasks*, 4>;

CMaskChain MaskChain(const CServerTree* tree, ItemId item)
{
    CMaskChain chain;
    if (!tree)
        return chain;
    for (ItemId at = item; at != kNoItem && at != kTreeRoot; at = tree->GetParentItem(at))
        if (const CGroupMasks* masks = ItemMasks(tree->Records(), at))
            chain.push_back(masks);
    return chain;
}

// One bit for each group that some list holds a mask of.
unsigned GroupsWithMasks(const CUserGroups& groups, const CMaskChain& chain)
{
    unsigned bits = 0;
    for (int group = 0; group < kUserGroupCount; ++group) {
        bool any = !groups[group].masks.isEmpty();
        for (const CGroupMasks* masks : chain)
            any = any || !(*masks)[group].isEmpty();
        bits |= unsigned(any) << group;
    }
    return bits;
}

bool MatchSubject(const CUserGroups& groups, const CMaskChain& chain, const CMaskSubject& subject, int group)
{
    if (subject.MatchesAny(groups[group].masks))
        return true;
    return std::any_of(chain.begin(), chain.end(),
                       [&](const CGroupMasks* masks) { return subject.MatchesAny((*masks)[group]); });
}

// Matches the text against the groups for which wanted(group) holds, folding it once and only when some
// list of such a group holds a mask; the first group matched, or -1.
template <class Wanted>
int FirstMatchingGroup(const CServerTree* tree, const CUserGroups& groups, ItemId item, const QString& text,
                       const Wanted& wanted)
{
    const CMaskChain chain = MaskChain(tree, item);
    const unsigned withMasks = GroupsWithMasks(groups, chain);
    if (withMasks == 0)
        return -1;
    std::optional<CMaskSubject> subject;
    for (int group = 0; group < kUserGroupCount; ++group) {
        if (!(withMasks & (1u << group)) || !wanted(group))
            continue;
        if (!subject)
            subject.emplace(text);
        if (MatchSubject(groups, chain, *subject, group))
            return group;
    }
    return -1;
}

} // namespace

CUserGroups DefaultUserGroups()
{
    CUserGroups groups;
    CTokenizer names(LoadResourceString(kDefaultGroupNames), u',', true);
    for (int group = 0; group < kUserGroupCount; ++group) {
        groups[group].name = CutText(names.GetAt(group), kMaxGroupNameUnits);
        groups[group].policy = kDefaultPolicies[group];
    }
    return groups;
}

void LoadGroups(const QString& path, CUserGroups& groups)
{
    const CUserGroups defaults = DefaultUserGroups();
    CProfile profile(path);
    for (int group = 0; group < kUserGroupCount; ++group) {
        groups[group].name =
            ReadTextSetting(profile, kSection, GroupKey(group, u"Name"), defaults[group].name, kGroupNameBufferUnits);
        groups[group].policy = ReadIntSetting(path, kSection, GroupKey(group, u"Policy"), defaults[group].policy);
        groups[group].masks = ReadNumberedList(profile, kSection, GroupKey(group, u"Mask"));
    }
}

void SaveGroups(const QString& path, const CUserGroups& groups)
{
    CProfile profile(path);
    for (int group = 0; group < kUserGroupCount; ++group) {
        if (group != 0) {
            BatchTextSetting(profile, GroupKey(group, u"Name"), groups[group].name);
            BatchHexSetting(profile, GroupKey(group, u"Policy"), groups[group].policy);
        }
        BatchNumberedList(profile, GroupKey(group, u"Mask"), groups[group].masks);
    }
    profile.FlushSection(kSection);
}

bool MatchGroupMasks(const CServerTree* tree, const CUserGroups& groups, ItemId item, const QString& text, int group)
{
    if (group < 0 || group >= kUserGroupCount)
        return false;
    return FirstMatchingGroup(tree, groups, item, text, [group](int each) { return each == group; }) == group;
}

bool MatchUserGroups(const CServerTree* tree, const CUserGroups& groups, ItemId item, const QString& text, int bits)
{
    return FirstMatchingGroup(tree, groups, item, text,
                              [&](int group) { return (groups[group].policy & bits) != 0; }) >= 0;
}

int FindUserGroup(const CServerTree* tree, const CUserGroups& groups, ItemId item, const QString& text)
{
    return FirstMatchingGroup(tree, groups, item, text, [](int) { return true; });
}
