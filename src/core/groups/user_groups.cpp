#include "core/groups/user_groups.h"

#include "core/mask_match.h"
#include "core/profile.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings_table.h"
#include "core/tokenizer.h"
#include "platform/wide_format.h"
#include "res/string_table.h"

CUserGroups g_userGroups = DefaultUserGroups();

namespace {

constexpr unsigned kDefaultGroupNames = 61456;
constexpr int kDefaultPolicies[kUserGroupCount] = {kPolicyAutoOp, kPolicyIgnore, 0, 0, 0, 0};
constexpr int kGroupNameBufferUnits = kMaxGroupNameUnits + 1;
const QString kSection = QStringLiteral("Group");

QString GroupKey(int group, const char16_t* suffix)
{
    return FormatString(u"Group.%02d.%s", group, suffix);
}

const QStringList* ItemMasks(ItemId item, int group)
{
    if (const CChannelItem* channel = FindChannelItem(item))
        return &channel->groupMasks[group];
    if (const CServerItem* server = FindServerItem(item))
        return &server->groupMasks[group];
    return nullptr;
}

bool MatchSubject(const CServerTree* tree, const CUserGroups& groups, ItemId item, const CMaskSubject& subject,
                  int group)
{
    if (group < 0 || group >= kUserGroupCount)
        return false;
    if (subject.MatchesAny(groups[group].masks))
        return true;
    for (ItemId at = item; at != kNoItem && at != kTreeRoot; at = tree ? tree->GetParentItem(at) : kNoItem) {
        const QStringList* masks = ItemMasks(at, group);
        if (masks && subject.MatchesAny(*masks))
            return true;
    }
    return false;
}

} // namespace

CUserGroups DefaultUserGroups()
{
    CUserGroups groups;
    CTokenizer names(LoadResourceString(kDefaultGroupNames), u',', true);
    for (int group = 0; group < kUserGroupCount; ++group) {
        groups[group].name = names.GetAt(group).left(kMaxGroupNameUnits);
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

void LoadGroups(const QString& path)
{
    LoadGroups(path, g_userGroups);
}

void SaveGroups(const QString& path)
{
    SaveGroups(path, g_userGroups);
}

bool MatchGroupMasks(const CServerTree* tree, const CUserGroups& groups, ItemId item, const QString& text, int group)
{
    return MatchSubject(tree, groups, item, CMaskSubject(text), group);
}

bool MatchUserGroups(const CServerTree* tree, const CUserGroups& groups, ItemId item, const QString& text, int bits)
{
    const CMaskSubject subject(text);
    for (int group = 0; group < kUserGroupCount; ++group)
        if ((groups[group].policy & bits) != 0 && MatchSubject(tree, groups, item, subject, group))
            return true;
    return false;
}

bool MatchGroupMasks(ItemId item, const QString& text, int group)
{
    return MatchGroupMasks(CServerTree::Instance(), g_userGroups, item, text, group);
}

bool MatchUserGroups(ItemId item, const QString& text, int bits)
{
    return MatchUserGroups(CServerTree::Instance(), g_userGroups, item, text, bits);
}
