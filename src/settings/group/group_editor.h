#pragma once

#include "core/groups/user_groups.h"
#include "platform/item_id.h"

#include <QString>
#include <QStringList>

#include <vector>

class CServerTree;

// The policy after a box was ticked: ignoring clears both acceptance bits, either acceptance clears
// ignoring. Unticking changes only that bit.
int PolicyAfterToggle(int policy, int bit, bool checked);

// The working copy of one group's masks: the group's global list and, per server (and for group 0 per
// channel), that item's list for the group. Nothing reaches the records before Commit.
class CGroupEditor
{
public:
    struct CTarget
    {
        ItemId item = kNoItem; // kNoItem: the group's global list
        int kind = 0;
        QString name;
        int depth = 0; // 0 the root, 1 a server, 2 a channel
        QStringList masks;
    };

    CGroupEditor(const CServerTree& tree, const CUserGroups& groups, int group);

    int Group() const { return m_group; }
    const std::vector<CTarget>& Targets() const { return m_targets; }
    // The target of a tree item, -1 when it has none (0 is the root).
    int TargetOf(ItemId item) const;
    // "%s (%d)" with the mask count, or the name alone without masks.
    QString TargetText(int target) const;

    // Each non-empty line of the text that the target does not hold yet (compared ignoring case) is
    // appended; returns the rows to select, one per line, new or existing.
    std::vector<int> AddMasks(int target, const QString& text);
    // Removes the rows and returns them in list order, one a line.
    QString RemoveMasks(int target, std::vector<int> rows);

    // Writes the working lists into the group table and the records.
    void Commit(CServerTree& tree, CUserGroups& groups) const;

private:
    int m_group;
    std::vector<CTarget> m_targets;
};

// The mask edit's text after removed masks were moved into it: its trailing line ends trimmed, one line
// end when it was not empty, then the removed masks. start gives where they begin.
QString AppendRemovedMasks(const QString& editText, const QString& removed, int& start);
