#include "core/records/item_registry.h"
#include "core/server_tree/item_kind.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Records what happens to the objects that the registries give to records.
struct Journal
{
    QStringList events;
};

class RecordingAttachment : public CItemAttachment
{
public:
    RecordingAttachment(Journal& journal, QString name, ItemId item)
        : m_journal(journal), m_name(std::move(name)), m_item(item)
    {
        m_journal.events << QStringLiteral("make %1").arg(m_name);
    }
    ~RecordingAttachment() override
    {
        // Whether the record is still registered while its objects go.
        const bool registered = FindServerItem(m_item) || FindChannelItem(m_item);
        m_journal.events << QStringLiteral("drop %1%2").arg(m_name, registered ? QString() : QStringLiteral(" late"));
    }

private:
    Journal& m_journal;
    QString m_name;
    ItemId m_item;
};

class RecordRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetConnectionFactory([this](ItemId item) -> std::unique_ptr<CItemAttachment> {
            // The connection takes its code page from the record, so the record must be registered first.
            const CServerItem* record = FindServerItem(item);
            journal.events << QStringLiteral("code page %1").arg(record ? record->codePage : -1);
            return std::make_unique<RecordingAttachment>(journal, QStringLiteral("connection"), item);
        });
        SetLogFileFactory([this](ItemId item) -> std::unique_ptr<CItemAttachment> {
            return std::make_unique<RecordingAttachment>(journal, QStringLiteral("log"), item);
        });
        SetChatSocketFactory([this](ItemId item) -> std::unique_ptr<CItemAttachment> {
            return std::make_unique<RecordingAttachment>(journal, QStringLiteral("chat"), item);
        });
    }
    void TearDown() override
    {
        SetConnectionFactory({});
        SetLogFileFactory({});
        SetChatSocketFactory({});
    }

    Journal journal;
};

} // namespace

TEST_F(RecordRegistry, NullAndUnknownItems)
{
    EXPECT_EQ(GetOrCreateServerItem(kNoItem), nullptr);
    EXPECT_EQ(GetOrCreateChannelItem(kNoItem, kKindChannelNotJoined), nullptr);
    EXPECT_EQ(FindServerItem(0x7000001), nullptr);
    EXPECT_EQ(FindChannelItem(0x7000001), nullptr);
    DeleteServerItem(0x7000001);
    DeleteChannelItem(0x7000001);
    EXPECT_TRUE(journal.events.isEmpty());
}

TEST_F(RecordRegistry, ServerRecordOwnsItsConnection)
{
    const ItemId item = 0x7000010;
    CServerItem* record = GetOrCreateServerItem(item);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(GetOrCreateServerItem(item), record);
    EXPECT_EQ(FindServerItem(item), record);
    EXPECT_EQ(record->port, 6667);
    EXPECT_EQ(record->nickname, QStringLiteral("MyNick"));
    EXPECT_TRUE(record->connection);
    EXPECT_EQ(journal.events, QStringList({"code page 50220", "make connection"}));

    DeleteServerItem(item);
    EXPECT_EQ(FindServerItem(item), nullptr);
    EXPECT_EQ(journal.events.last(), QStringLiteral("drop connection"));
}

TEST_F(RecordRegistry, ChannelRecordsGetAChatSocketOnlyForDccChats)
{
    const ItemId channel = 0x7000020, chat = 0x7000021;
    ASSERT_NE(GetOrCreateChannelItem(channel, kKindChannelNotJoined), nullptr);
    EXPECT_FALSE(FindChannelItem(channel)->chatSocket);
    ASSERT_NE(GetOrCreateChannelItem(chat, kKindDccChatClosed), nullptr);
    EXPECT_TRUE(FindChannelItem(chat)->chatSocket);
    EXPECT_EQ(journal.events, QStringList({"make log", "make log", "make chat"}));

    journal.events.clear();
    DeleteChannelItem(chat);
    DeleteChannelItem(channel);
    EXPECT_EQ(journal.events, QStringList({"drop chat", "drop log", "drop log"}));
    EXPECT_EQ(FindChannelItem(chat), nullptr);
}

TEST_F(RecordRegistry, CopiesTakeSettingsAndStatusButNeverTheObjects)
{
    const ItemId item = 0x7000030;
    CServerItem* record = GetOrCreateServerItem(item);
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
    DeleteServerItem(item);
}
