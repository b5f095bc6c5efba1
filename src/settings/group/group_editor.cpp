#include "settings/group/group_editor.h"

#include "core/server_tree/item_kind.h"
#include "core/server_tree/server_tree.h"
#include "res/string_table.h"

#include <algorithm>

namespace {

constexpr unsigned kWholeTarget = 61457;

} // namespace

int PolicyAfterToggle(int policy, int bit, bool checked)
{
    if (!checked)
        return policy & ~bit;
    policy |= bit;
    if (bit == kPolicyIgnore)
        policy &= ~(kPolicyAcceptInvite | kPolicyAcceptDcc);
    else if (bit == kPolicyAcceptInvite || bit == kPolicyAcceptDcc)
        policy &= ~kPolicyIgnore;
    return policy;
}

CGroupEditor::CGroupEditor(const CServerTree& tree, const CUserGroups& groups, int group) : m_group(group)
{
    const auto slot = static_cast<size_t>(group);
    m_targets.push_back({kNoItem, 0, LoadResourceString(kWholeTarget), 0, groups[slot].masks});
    const CItemRegistry& records = tree.Records();
    for (ItemId server : tree.GetRootItems()) {
        const CServerItem* record = records.FindServerItem(server);
        if (record == nullptr)
            continue;
        m_targets.push_back({server, tree.GetItemKind(server), record->name, 1, record->groupMasks[slot]});
        if (group != 0)
            continue;
        for (ItemId child : tree.GetChildItems(server)) {
            const CChannelItem* channel = IsChannelKind(tree.GetItemKind(child)) ? records.FindChannelItem(child) : nullptr;
            if (channel != nullptr)
                m_targets.push_back({child, tree.GetItemKind(child), channel->name, 2, channel->groupMasks[slot]});
        }
    }
}

int CGroupEditor::TargetOf(ItemId item) const
{
    for (size_t target = 0; target < m_targets.size(); ++target)
        if (m_targets[target].item == item)
            return static_cast<int>(target);
    return -1;
}

QString CGroupEditor::TargetText(int target) const
{
    const CTarget& t = m_targets[static_cast<size_t>(target)];
    return t.masks.isEmpty() ? t.name : QStringLiteral("%1 (%2)").arg(t.name).arg(t.masks.size());
}

std::vector<int> CGroupEditor::AddMasks(int target, const QString& text)
{
    QStringList& masks = m_targets[static_cast<size_t>(target)].masks;
    std::vector<int> rows;
    QString lines = text;
    lines.remove(u'\r');
    for (const QString& line : lines.split(u'\n', Qt::SkipEmptyParts)) {
        qsizetype row = -1;
        for (qsizetype i = 0; i < masks.size(); ++i)
            if (masks[i].compare(line, Qt::CaseInsensitive) == 0)
                row = i;
        if (row < 0) {
            masks.append(line);
            row = masks.size() - 1;
        }
        rows.push_back(static_cast<int>(row));
    }
    return rows;
}

QString CGroupEditor::RemoveMasks(int target, std::vector<int> rows)
{
    QStringList& masks = m_targets[static_cast<size_t>(target)].masks;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList removed;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row >= 0 && *row < masks.size())
            removed.prepend(masks.takeAt(*row));
    }
    QString text;
    for (const QString& mask : removed)
        text += mask + u'\n';
    return text;
}

void CGroupEditor::Commit(CServerTree& tree, CUserGroups& groups) const
{
    const auto slot = static_cast<size_t>(m_group);
    CItemRegistry& records = tree.Records();
    for (const CTarget& target : m_targets) {
        if (target.depth == 0) {
            groups[slot].masks = target.masks;
        } else if (target.depth == 1) {
            if (CServerItem* server = records.FindServerItem(target.item))
                server->groupMasks[slot] = target.masks;
        } else if (CChannelItem* channel = records.FindChannelItem(target.item)) {
            channel->groupMasks[slot] = target.masks;
        }
    }
}

QString AppendRemovedMasks(const QString& editText, const QString& removed, int& start)
{
    QString text = editText;
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    if (!text.isEmpty())
        text += u'\n';
    start = static_cast<int>(text.size());
    return text + removed;
}
