#pragma once

#include "log/log_file.h"
#include "view/main_view/item_log_writer.h"

class CServerTree;
struct CLogFileSettings;

// The log files behind the views: a channel, talk or DCC chat item's lines go to the log file its
// record owns (the attachment maker makes it a CLogFile), item 0's to the URL log, which this owns.
// Lines are written without their control codes. The tree and the settings must outlive it.
class CItemLogFiles : public IItemLogWriter
{
public:
    CItemLogFiles(const CServerTree& tree, const CLogFileSettings& settings);

    void WriteLogLine(ItemId item, const QString& codedLine) override;
    // Closes the item's file (item 0: the URL log's).
    void Close(ItemId item);

    CLogFile* FileOf(ItemId item);

private:
    const CServerTree& m_tree;
    CLogFile m_urlLog;
};
