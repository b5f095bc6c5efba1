#include "log/item_log_files.h"

#include "core/server_tree/server_tree.h"
#include "view/control_codes.h"

CItemLogFiles::CItemLogFiles(const CServerTree& tree, const CLogFileSettings& settings)
    : m_tree(tree), m_urlLog(kNoItem, kKindNone, nullptr, settings)
{}

CLogFile* CItemLogFiles::FileOf(ItemId item)
{
    if (item == kNoItem)
        return &m_urlLog;
    const CChannelItem* record = m_tree.Records().FindChannelItem(item);
    return record != nullptr ? record->logFile.GetAs<CLogFile>() : nullptr;
}

void CItemLogFiles::WriteLogLine(ItemId item, const QString& codedLine)
{
    CLogFile* file = FileOf(item);
    if (file == nullptr)
        return;
    // A line that no file takes is not stripped: with the logs off, as they start, that is every line.
    if (!file->IsLogged())
        file->Close();
    else
        file->WriteLine(StripControlCodes(codedLine));
}

void CItemLogFiles::Close(ItemId item)
{
    if (CLogFile* file = FileOf(item))
        file->Close();
}
