#pragma once

// The views, log files and connections as the program puts them behind the routing, for benchmarks:
// line stores that keep their last lines, nothing shown.

#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/connection/irc_socket.h"
#include "irc/output/views_sink.h"
#include "log/log_file.h"
#include "view/control_codes.h"

#include <QString>

#include <deque>
#include <memory>
#include <unordered_map>

// Stores each item's lines and, with logFiles, writes them to the item's log file as the main view does.
class CBenchViews : public IViewsSink
{
public:
    explicit CBenchViews(bool logFiles, std::size_t storeLines = 2000) : m_logFiles(logFiles), m_storeLines(storeLines)
    {}
    void SetTree(const CServerTree& tree) { m_tree = &tree; }

    bool AddLine(ItemId item, const QString& line) override
    {
        Store(m_stores[item], line);
        ++m_added;
        if (m_logFiles)
            if (const CChannelItem* record = m_tree->Records().FindChannelItem(item))
                if (CLogFile* log = record->logFile.GetAs<CLogFile>())
                    log->WriteLine(StripControlCodes(line));
        return false;
    }
    void AddEventLine(ItemId log, const QString& line, ItemId /*source*/) override { Store(m_events[log], line); }
    void CloseLogFile(ItemId) override {}

    // Lines given to AddLine so far.
    long long AddedLines() const { return m_added; }
    std::size_t StoredLines() const
    {
        std::size_t count = 0;
        for (const auto& [item, lines] : m_stores)
            count += lines.size();
        return count;
    }

private:
    void Store(std::deque<QString>& lines, const QString& line)
    {
        lines.push_back(line);
        if (lines.size() > m_storeLines)
            lines.pop_front();
    }

    const CServerTree* m_tree = nullptr;
    bool m_logFiles;
    std::size_t m_storeLines;
    long long m_added = 0;
    std::unordered_map<ItemId, std::deque<QString>> m_stores;
    std::unordered_map<ItemId, std::deque<QString>> m_events;
};

// Gives each channel record its log file and, once connection services are set, each server record its
// connection, as the program does. The tree is set once it exists (it is made after the maker).
class CBenchAttachmentMaker : public IItemAttachmentMaker
{
public:
    explicit CBenchAttachmentMaker(const CSettings& settings) : m_settings(settings) {}
    void SetTree(CServerTree& tree) { m_tree = &tree; }
    void SetConnectionServices(const CIrcConnectionServices& services) { m_services = &services; }

    std::unique_ptr<CItemAttachment> MakeLogFile(ItemId item) override
    {
        return std::make_unique<CLogFile>(item, *m_tree, m_settings.logFile);
    }
    std::unique_ptr<CItemAttachment> MakeConnection(ItemId server) override
    {
        if (m_services == nullptr)
            return nullptr;
        return std::make_unique<CIrcSocket>(server, *m_tree, m_settings.connect, *m_services);
    }

private:
    const CSettings& m_settings;
    CServerTree* m_tree = nullptr;
    const CIrcConnectionServices* m_services = nullptr;
};
