#pragma once

#include "core/records/item_registry.h"

#include <functional>
#include <memory>

// An attachment maker whose makers a test sets (an unset one makes nothing).
class CTestAttachmentMaker : public IItemAttachmentMaker
{
public:
    using Make = std::function<std::unique_ptr<CItemAttachment>(ItemId item)>;

    Make connection;
    Make logFile;
    Make chatSocket;

    std::unique_ptr<CItemAttachment> MakeConnection(ItemId item) override
    {
        return connection ? connection(item) : nullptr;
    }
    std::unique_ptr<CItemAttachment> MakeLogFile(ItemId item) override { return logFile ? logFile(item) : nullptr; }
    std::unique_ptr<CItemAttachment> MakeChatSocket(ItemId item) override
    {
        return chatSocket ? chatSocket(item) : nullptr;
    }
};
