#pragma once

#include "platform/item_id.h"

#include <QString>

// The log files behind the views: the main view hands each line of a channel, talk or DCC chat item,
// the event view each URL-log line (item 0), with its control codes; the file gets it without them.
// The log layer implements it over the records' log files.
class IItemLogWriter
{
public:
    virtual ~IItemLogWriter() = default;
    virtual void WriteLogLine(ItemId item, const QString& codedLine) = 0;
};
