#include "log/item_log_files.h"

#include "core/server_tree/server_tree.h"
#include "view/control_codes.h"

CItemLogFiles::CItemLogFiles(const CServerTree& tree, const CLogFileSettings& settings)
    : m_tree(tree), m_urlLog(kNoItem, kKindNone, nullptr, settings)
{}

CItemLogFiles::~CItemLogFiles()
{
    WriteGathered();
}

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
    if (!file->IsLogged()) {
        file->Close();
        return;
    }
    if (m_burstDepth > 0 && !file->IsGathering()) {
        file->GatherLines();
        m_gathering.push_back(item);
    }
    file->WriteLine(StripControlCodes(codedLine));
}

void CItemLogFiles::Close(ItemId item)
{
    if (CLogFile* file = FileOf(item))
        file->Close();
}

void CItemLogFiles::BeginReceiveBurst()
{
    ++m_burstDepth;
}

void CItemLogFiles::EndReceiveBurst()
{
    if (m_burstDepth > 0 && --m_burstDepth == 0)
        WriteGathered();
}

void CItemLogFiles::WriteGathered()
{
    // An item's number may have gone to a new record meanwhile; its file then gathers too, or not.
    for (const ItemId item : m_gathering)
        if (CLogFile* file = FileOf(item))
            file->WriteGathered();
    m_gathering.clear();
}
