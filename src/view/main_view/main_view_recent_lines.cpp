#include "view/main_view/main_view.h"

#include "core/settings/settings.h"
#include "view/main_view/recent_lines.h"

#include <algorithm>
#include <climits>

namespace {

// The newest `count` lines, and how many older ones were left out.
QStringList NewestLines(const QStringList& lines, int count, int& cut)
{
    const qsizetype keep = std::clamp<qsizetype>(count, 0, lines.size());
    cut = int(lines.size() - keep);
    return lines.mid(cut);
}

} // namespace

bool CMainView::SaveLogs(IRecentLinesStore& store)
{
    std::vector<CRecentLinesRecord> records;
    const CItemRegistry& registry = m_tree.Records();
    for (const ItemId server : m_tree.GetRootItems()) {
        const CServerItem* serverRecord = registry.FindServerItem(server);
        if (serverRecord == nullptr)
            continue;
        for (const ItemId child : m_tree.GetChildItems(server)) {
            const auto found = m_logs.find(child);
            const CChannelItem* channelRecord = registry.FindChannelItem(child);
            if (!m_tree.IsChannelItem(child) || found == m_logs.end() || channelRecord == nullptr)
                continue;
            const CLogBuffer& buffer = found->second;
            CRecentLinesRecord record;
            record.server = serverRecord->name;
            record.channel = channelRecord->name;
            int first = buffer.firstVisibleLine;
            int row = buffer.rowInLine;
            bool atBottom = buffer.atBottom;
            if (child == m_shownItem && m_log->LineCount() > 0) {
                const CRowPosition top = m_log->GetTopPosition();
                first = top.line;
                row = top.row;
                atBottom = m_log->IsAtBottom();
            }
            int cut = 0;
            record.lines = NewestLines(buffer.lines, m_settings.action.maxRestoreLines, cut);
            record.firstVisibleLine = std::uint32_t(std::max(0, first - cut));
            record.rowInLine = std::uint32_t(std::max(0, row));
            record.atBottom = atBottom;
            record.selected = m_tree.IsSelected(child);
            record.unread = m_tree.GetUnreadState(child);
            records.push_back(std::move(record));
        }
    }
    return store.Save(records);
}

bool CMainView::RestoreLogs(IRecentLinesStore& store)
{
    std::vector<CRecentLinesRecord> records;
    if (!store.Load(records))
        return false;
    for (const CRecentLinesRecord& record : records) {
        const ItemId server = m_tree.FindChildItem(kTreeRoot, record.server);
        if (server == kNoItem || !m_tree.IsServerItem(server))
            continue;
        const ItemId channel = m_tree.FindChildItem(server, record.channel);
        if (channel == kNoItem || !m_tree.IsChannelItem(channel))
            continue;
        CLogBuffer& buffer = m_logs[channel];
        buffer.firstVisibleLine = int(std::min<std::uint32_t>(record.firstVisibleLine, INT_MAX));
        buffer.rowInLine = int(std::min<std::uint32_t>(record.rowInLine, INT_MAX));
        buffer.atBottom = record.atBottom;
        for (const QString& line : record.lines) {
            if (!line.isEmpty())
                buffer.lines.append(line);
        }
        TrimBuffer(buffer);
        if (record.unread != 0)
            m_tree.AddUnread(channel, record.unread);
        if (channel == m_shownItem)
            m_log->AttachLog(buffer.lines);
        if (record.selected) {
            m_tree.SelectItem(channel);
            if (m_shownItem != channel)
                SwitchLog(m_shownItem, channel);
            else
                m_log->AttachLog(buffer.lines);
            m_log->ScrollTo(buffer.firstVisibleLine, buffer.rowInLine);
        }
    }
    return true;
}
