#pragma once

#include "core/groups/group_masks.h"
#include "platform/item_id.h"

#include <QString>
#include <QStringList>

#include <array>

class CServerTree;

// Policy bits of a user group.
enum GroupPolicy
{
    kPolicyAutoOp = 0x1,       // op members when they join
    kPolicyIgnore = 0x2,       // drop their messages
    kPolicyAcceptInvite = 0x4, // accept their invitations
    kPolicyAcceptDcc = 0x8,    // accept their DCC offers
};

constexpr int kMaxGroupNameUnits = 63;

struct CUserGroup
{
    QString name; // at most 63 units
    int policy = 0;
    QStringList masks; // the group's global masks over "nick!user@host"
};

using CUserGroups = std::array<CUserGroup, kUserGroupCount>;

// Names from string 61456, policies 1, 2, 0, 0, 0, 0, no masks.
CUserGroups DefaultUserGroups();

// Section [Group] of general.ini. The name and policy of group 00 are never written, so that group
// takes its defaults again at the next start.
void LoadGroups(const QString& path, CUserGroups& groups);
void SaveGroups(const QString& path, const CUserGroups& groups);

// Does text ("nick!user@host") match a mask of the group: its global list, then the lists of the item's
// record and of each item above it (channel, then server).
bool MatchGroupMasks(const CServerTree* tree, const CUserGroups& groups, ItemId item, const QString& text, int group);
// Does text match any group whose policy has one of the bits.
bool MatchUserGroups(const CServerTree* tree, const CUserGroups& groups, ItemId item, const QString& text, int bits);
// The first group (0-5) whose masks the text matches, as MatchGroupMasks tells; -1 for none. The text is
// folded once for all groups, and not at all when no list holds a mask.
int FindUserGroup(const CServerTree* tree, const CUserGroups& groups, ItemId item, const QString& text);
