#include "core/records/item_registry.h"
#include "core/server_tree/item_kind.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>

namespace {

// Records what happens to the objects that the registry gives to records.
struct Journal
{
    QStringList events;
};

class RecordingAttachment : public CItemAttachment
{
public:
    RecordingAttachment(const CItemRegistry& records, Journal& journal, QString name, ItemId item)
        : m_records(records), m_journal(journal), m_name(std::move(name)), m_item(item)
    {
        m_journal.events << QStringLiteral("make %1").arg(m_name);
    }
    ~RecordingAttachment() override
    {
        // Whether the record is still registered while its objects go.
        const bool registered = m_records.FindServerItem(m_item) || m_records.FindChannelItem(m_item);
        m_journal.events << QStringLiteral("drop %1%2").arg(m_name, registered ? QString() : QStringLiteral(" late"));
    }

private:
    const CItemRegistry& m_records;
    Journal& m_journal;
    QString m_name;
    ItemId m_item;
};

// Makes recording attachments; the connection notes the code page of its record.
class RecordingMaker : public IItemAttachmentMaker
{
public:
    explicit RecordingMaker(Journal& journal) : m_journal(journal) {}
    void SetRegistry(const CItemRegistry& records) { m_records = &records; }

    std::unique_ptr<CItemAttachment> MakeConnection(ItemId item) override
    {
        // The connection takes its code page from the record, so the record must be registered first.
        const CServerItem* record = m_records->FindServerItem(item);
        m_journal.events << QStringLiteral("code page %1").arg(record ? record->codePage : -1);
        return Make(QStringLiteral("connection"), item);
    }
    std::unique_ptr<CItemAttachment> MakeLogFile(ItemId item) override { return Make(QStringLiteral("log"), item); }
    std::unique_ptr<CItemAttachment> MakeChatSocket(ItemId item) override { return Make(QStringLiteral("chat"), item); }

private:
    std::unique_ptr<CItemAttachment> Make(const QString& name, ItemId item)
    {
        return std::make_unique<RecordingAttachment>(*m_records, m_journal, name, item);
    }

    Journal& m_journal;
    const CItemRegistry* m_records = nullptr;
};

class RecordRegistry : public ::testing::Test
{
protected:
    RecordRegistry() { maker.SetRegistry(records); }

    Journal journal;
    RecordingMaker maker{journal};
    CItemRegistry records{&maker};
};

} // namespace

TEST_F(RecordRegistry, NullAndUnknownItems)
{
    EXPECT_EQ(records.GetOrCreateServerItem(kNoItem), nullptr);
    EXPECT_EQ(records.GetOrCreateChannelItem(kNoItem, kKindChannelNotJoined), nullptr);
    EXPECT_EQ(records.FindServerItem(0x7000001), nullptr);
    EXPECT_EQ(records.FindChannelItem(0x7000001), nullptr);
    records.DeleteServerItem(0x7000001);
    records.DeleteChannelItem(0x7000001);
    EXPECT_TRUE(journal.events.isEmpty());
}

TEST_F(RecordRegistry, ServerRecordOwnsItsConnection)
{
    const ItemId item = 0x7000010;
    CServerItem* record = records.GetOrCreateServerItem(item);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(records.GetOrCreateServerItem(item), record);
    EXPECT_EQ(records.FindServerItem(item), record);
    EXPECT_EQ(record->port, 6667);
    EXPECT_EQ(record->nickname, QStringLiteral("MyNick"));
    EXPECT_TRUE(record->connection);
    EXPECT_EQ(journal.events, QStringList({"code page 50220", "make connection"}));

    records.DeleteServerItem(item);
    EXPECT_EQ(records.FindServerItem(item), nullptr);
    EXPECT_EQ(journal.events.last(), QStringLiteral("drop connection"));
}

TEST_F(RecordRegistry, ChannelRecordsGetAChatSocketOnlyForDccChats)
{
    const ItemId channel = 0x7000020, chat = 0x7000021;
    ASSERT_NE(records.GetOrCreateChannelItem(channel, kKindChannelNotJoined), nullptr);
    EXPECT_FALSE(records.FindChannelItem(channel)->chatSocket);
    ASSERT_NE(records.GetOrCreateChannelItem(chat, kKindDccChatClosed), nullptr);
    EXPECT_TRUE(records.FindChannelItem(chat)->chatSocket);
    EXPECT_EQ(journal.events, QStringList({"make log", "make log", "make chat"}));

    journal.events.clear();
    records.DeleteChannelItem(chat);
    records.DeleteChannelItem(channel);
    EXPECT_EQ(journal.events, QStringList({"drop chat", "drop log", "drop log"}));
    EXPECT_EQ(records.FindChannelItem(chat), nullptr);
}

TEST_F(RecordRegistry, CopiesTakeSettingsAndStatusButNeverTheObjects)
{
    const ItemId item = 0x7000030;
    CServerItem* record = records.GetOrCreateServerItem(item);
    record->host = QStringLiteral("irc.example.net");
    record->status.currentNick = QStringLiteral("me");
    CItemAttachment* connection = record->connection.Get();

    CServerItem copy = *record;
    EXPECT_EQ(copy.host, record->host);
    EXPECT_EQ(copy.status.currentNick, QStringLiteral("me"));
    EXPECT_FALSE(copy.connection);

    copy.host = QStringLiteral("edited.example.net");
    *record = copy;
    EXPECT_EQ(record->host, QStringLiteral("edited.example.net"));
    EXPECT_EQ(record->connection.Get(), connection);

    const qsizetype before = journal.events.size();
    {
        CServerItem gone = *record;
    }
    EXPECT_EQ(journal.events.size(), before);
    records.DeleteServerItem(item);
}

TEST(RecordRegistryWithoutMaker, RecordsHaveNoObjects)
{
    CItemRegistry records;
    EXPECT_FALSE(records.GetOrCreateServerItem(0x7000040)->connection);
    EXPECT_FALSE(records.GetOrCreateChannelItem(0x7000041, kKindDccChatClosed)->logFile);
    EXPECT_FALSE(records.FindChannelItem(0x7000041)->chatSocket);
    EXPECT_EQ(records.ServerItemCount(), 1u);
    EXPECT_EQ(records.ChannelItemCount(), 1u);
}

TEST_F(RecordRegistry, EndingTheRegistryDropsEveryObjectWhileItsRecordIsRegistered)
{
    std::optional<CItemRegistry> ending;
    ending.emplace(&maker);
    maker.SetRegistry(*ending);
    ending->GetOrCreateServerItem(0x7000050);
    ending->GetOrCreateChannelItem(0x7000051, kKindDccChatClosed);
    journal.events.clear();
    // Each object goes first, while its record can still be looked up.
    ending.reset();
    EXPECT_EQ(journal.events, QStringList({"drop chat", "drop log", "drop connection"}));
    maker.SetRegistry(records);
}
