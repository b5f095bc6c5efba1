#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The saved state of one channel's log: what the recent-lines file keeps between runs.
struct CRecentLinesRecord
{
    QString server;  // the server record's name
    QString channel; // the channel record's name
    std::uint32_t firstVisibleLine = 0;
    std::uint32_t rowInLine = 0;
    bool atBottom = true;
    bool selected = false;    // the item that was selected in the server tree
    std::uint32_t unread = 0; // the item's unread word
    QStringList lines;        // oldest first, with their control codes

    bool operator==(const CRecentLinesRecord&) const = default;
};

// Where the main view's recent lines are kept between runs; the log layer implements it over the
// profile's file.
class IRecentLinesStore
{
public:
    virtual ~IRecentLinesStore() = default;
    // Replaces what is kept; false when nothing could be kept (what was kept before then stays).
    virtual bool Save(const std::vector<CRecentLinesRecord>& records) = 0;
    // What is kept; false when there is nothing, or nothing readable.
    virtual bool Load(std::vector<CRecentLinesRecord>& records) = 0;
};
