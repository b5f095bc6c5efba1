#pragma once

#include "irc/connection/connection_interfaces.h"
#include "log/log_file.h"
#include "view/main_view/item_log_writer.h"

#include <vector>

class CServerTree;
struct CLogFileSettings;

// The log files behind the views: a channel, talk or DCC chat item's lines go to the log file its
// record owns (the attachment maker makes it a CLogFile), item 0's to the URL log, which this owns.
// Lines are written without their control codes. During a receive burst each file gathers its lines
// and writes them in one go when the burst ends; outside one every line is written at once. The tree
// and the settings must outlive it.
class CItemLogFiles : public IItemLogWriter, public IReceiveBurstHook
{
public:
    CItemLogFiles(const CServerTree& tree, const CLogFileSettings& settings);
    ~CItemLogFiles() override;
    CItemLogFiles(const CItemLogFiles&) = delete;
    CItemLogFiles& operator=(const CItemLogFiles&) = delete;

    void WriteLogLine(ItemId item, const QString& codedLine) override;
    // Closes the item's file (item 0: the URL log's).
    void Close(ItemId item);

    CLogFile* FileOf(ItemId item);

    // Bursts may nest; the gathered lines are written when the outermost one ends.
    void BeginReceiveBurst() override;
    void EndReceiveBurst() override;

private:
    void WriteGathered();

    const CServerTree& m_tree;
    CLogFile m_urlLog;
    int m_burstDepth = 0;
    // The items whose files gather; a file that went meanwhile wrote its lines as it closed.
    std::vector<ItemId> m_gathering;
};
