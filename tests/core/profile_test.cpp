#include "core/profile.h"

#include "platform/ini_file.h"

#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Profile : public ::testing::Test
{
protected:
    Profile() : m_path(m_folder.Path(QStringLiteral("general.ini"))) {}

    void SetFile(const QByteArray& bytes) { m_folder.WriteBytes(QStringLiteral("general.ini"), bytes); }
    QByteArray File() const { return m_folder.ReadBytes(QStringLiteral("general.ini")); }

    TempFolder m_folder;
    QString m_path;
};

TEST_F(Profile, DefaultKeepsItsBlanks)
{
    SetFile("[Sec]\nKey=value\n");
    CProfile profile(m_path);
    struct Case
    {
        const char* key;
        const char* defaultValue;
        const char* expected;
    } cases[] = {
        {"Missing", "  x  ", "  x  "},
        {"Missing", " ", " "},
        {"Missing", "", ""},
        {"Key", "  x  ", "value"},
    };
    for (const Case& c : cases) {
        QChar buffer[32];
        const int count = profile.GetString("Sec", c.key, c.defaultValue, buffer, 32);
        EXPECT_EQ(QString(buffer, count), QString::fromLatin1(c.expected)) << c.key << "/" << c.defaultValue;
        EXPECT_EQ(count, int(qstrlen(c.expected)));
        QString read;
        EXPECT_EQ(profile.ReadString("Sec", c.key, c.defaultValue, read), int(qstrlen(c.expected)));
        EXPECT_EQ(read, QString::fromLatin1(c.expected));
    }
    QString read = "stale";
    EXPECT_EQ(profile.ReadString("Sec", "Missing", QString(), read), 0);
    EXPECT_TRUE(read.isEmpty());
}

TEST_F(Profile, NullSectionOrKeyListsNamesByLine)
{
    SetFile("[Server.00]\nName=a\nHost=h\n[Server.01]\n[Misc]\n");
    CProfile profile(m_path);
    QChar buffer[64];
    const int count = profile.GetString(QString(), QString(), "", buffer, 64);
    EXPECT_EQ(QString(buffer, count), "Server.00\nServer.01\nMisc\n");
    QString names;
    EXPECT_EQ(profile.ReadString(QString(), QString(), "", names), 25);
    EXPECT_EQ(names, "Server.00\nServer.01\nMisc\n");
    EXPECT_EQ(profile.ReadString("server.00", QString(), "", names), 10);
    EXPECT_EQ(names, "Name\nHost\n");
}

TEST_F(Profile, ReadStringGrowsPastTheFirstBuffer)
{
    const QString longValue = QString(1000, QChar(u'v')) + "  end";
    QByteArray file = "[Long]\nValue=\"" + longValue.toUtf8() + "\"\n";
    QString expectedNames;
    for (int i = 0; i < 60; ++i) {
        file += "[Section.Number." + QByteArray::number(i) + "]\n";
        expectedNames += QStringLiteral("Section.Number.%1\n").arg(i);
    }
    SetFile(file);
    CProfile profile(m_path);
    QString value;
    EXPECT_EQ(profile.ReadString("Long", "Value", "", value), longValue.size());
    EXPECT_EQ(value, longValue);
    // Exactly the first buffer's room: 255 units is cut, so the read must grow once.
    SetFile("[S]\nK=" + QByteArray(255, 'a') + "\n");
    EXPECT_EQ(profile.ReadString("S", "K", "", value), 255);
    EXPECT_EQ(value, QString(255, QChar(u'a')));

    SetFile(file);
    EXPECT_EQ(profile.ReadString(QString(), QString(), "", value), 5 + expectedNames.size());
    EXPECT_EQ(value, "Long\n" + expectedNames);
}

TEST_F(Profile, ReadStringGrowsWhenTheCutFallsBeforeASurrogatePair)
{
    // The first buffer's cut would split the pair, so it keeps one unit fewer: the read still grows.
    const QString pair = QStringLiteral("\U0001F600");
    const QString value = QString(254, QChar(u'a')) + pair + QStringLiteral("end");
    const QString section = QString(251, QChar(u's')) + pair;
    SetFile("[S]\nK=" + value.toUtf8() + "\n[" + section.toUtf8() + "]\n");
    CProfile profile(m_path);
    QString read;
    EXPECT_EQ(profile.ReadString("S", "K", "", read), value.size());
    EXPECT_EQ(read, value);
    EXPECT_EQ(profile.ReadString(QString(), QString(), "", read), 2 + section.size() + 1);
    EXPECT_EQ(read, "S\n" + section + "\n");
}

TEST_F(Profile, QuotedWriteKeepsBlanksAndQuotes)
{
    CProfile profile(m_path);
    struct Case
    {
        const char* value;
        bool quote;
        const char* stored;
        const char* readBack;
    } cases[] = {
        {"trailing   ", true, "\"trailing   \"", "trailing   "}, {"  leading", true, "\"  leading\"", "  leading"},
        {"\"quoted\"", true, "\"\"quoted\"\"", "\"quoted\""},    {"", true, "\"\"", ""},
        {"trailing   ", false, "trailing   ", "trailing"},       {"\"quoted\"", false, "\"quoted\"", "quoted"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(profile.WriteString("Sec", "Key", c.value, c.quote), 1);
        EXPECT_EQ(File(), "[Sec]\nKey=" + QByteArray(c.stored) + "\n") << c.value;
        QString read;
        profile.ReadString("Sec", "Key", "dflt", read);
        EXPECT_EQ(read, QString::fromUtf8(c.readBack)) << c.value;
    }
    ASSERT_EQ(profile.WriteString("Sec", "Key", QString()), 1);
    EXPECT_EQ(File(), "[Sec]\n");
}

TEST_F(Profile, NumbersAndStructures)
{
    CProfile profile(m_path);
    EXPECT_EQ(profile.WriteInt("Num", "Neg", -1), 1);
    EXPECT_EQ(profile.WriteHex("Num", "Colour", 0x00ff8000), 1);
    EXPECT_EQ(profile.WriteHex("Num", "Unset", unsigned(-1)), 1);
    const unsigned char bytes[] = {0x01, 0x02, 0x03};
    EXPECT_EQ(profile.WriteStruct("Num", "Bytes", bytes, 3), 1);
    EXPECT_EQ(File(), "[Num]\nNeg=-1\nColour=0x00ff8000\nUnset=0xffffffff\nBytes=01020306\n");

    EXPECT_EQ(IniGetInt("Num", "Neg", 0, m_path), -1);
    EXPECT_EQ(IniGetInt("Num", "Colour", 0, m_path), 0x00ff8000);
    EXPECT_EQ(IniGetInt("Num", "Unset", 0, m_path), -1);
    unsigned char read[3] = {};
    ASSERT_TRUE(IniGetStruct("Num", "Bytes", read, 3, m_path));
    EXPECT_EQ(read[0], 1);
    EXPECT_EQ(read[2], 3);

    // A 16-byte rectangle of negative numbers survives the trip.
    const qint32 rect[4] = {-10, 20, -300, 4000};
    EXPECT_EQ(profile.WriteStruct("Win", "Rect", rect, sizeof rect), 1);
    qint32 back[4] = {};
    ASSERT_TRUE(IniGetStruct("Win", "Rect", back, sizeof back, m_path));
    EXPECT_EQ(std::vector<qint32>(back, back + 4), std::vector<qint32>(rect, rect + 4));
}

TEST_F(Profile, BatchReplacesTheSectionWhole)
{
    SetFile("; settings\r\n[Before]\r\nk=1\r\n[Sec]\r\nGamma=3\r\nAlpha=old\r\n\r\n[After]\r\nz=9\r\n");
    {
        CProfile profile(m_path);
        EXPECT_EQ(profile.WriteString(QString(), "Alpha", "1"), 1);
        EXPECT_EQ(profile.WriteInt(QString(), "Beta", 2), 1);
        EXPECT_EQ(profile.WriteString(QString(), "ALPHA", "first place, second value", true), 1);
        EXPECT_EQ(profile.WriteHex(QString(), "Colour", 0xff), 1);
        const unsigned char one = 1;
        EXPECT_EQ(profile.WriteStruct(QString(), "One", &one, 1), 1);
        // Nothing is written before the flush.
        EXPECT_EQ(IniReadString("Sec", "Beta", "none", m_path), "none");
        EXPECT_EQ(profile.FlushSection("Sec"), 1);
        EXPECT_EQ(IniReadString("Sec", "Alpha", "", m_path), "first place, second value");
    }
    EXPECT_EQ(File(), "; settings\r\n[Before]\r\nk=1\r\n[Sec]\r\nAlpha=\"first place, second value\"\r\nBeta=2\r\n"
                      "Colour=0x000000ff\r\nOne=0101\r\n\r\n[After]\r\nz=9\r\n");
    EXPECT_EQ(IniReadString("Sec", "Gamma", "gone", m_path), "gone");
}

TEST_F(Profile, FlushOfAnEmptyBatchDeletesTheSection)
{
    SetFile("[A]\na=1\n[Sec]\nGamma=3\n[B]\nb=2\n");
    CProfile profile(m_path);
    EXPECT_EQ(profile.FlushSection("Sec"), 1);
    EXPECT_EQ(File(), "[A]\na=1\n[B]\nb=2\n");
    profile.WriteString(QString(), "k", "v");
    EXPECT_EQ(profile.FlushSection("Sec"), 1);
    EXPECT_EQ(profile.FlushSection("sec"), 1);
    EXPECT_EQ(File(), "[A]\na=1\n[B]\nb=2\n");
}

TEST_F(Profile, UnflushedBatchIsDiscarded)
{
    SetFile("[Sec]\nk=old\n");
    {
        CProfile profile(m_path);
        profile.WriteString(QString(), "k", "new");
        profile.WriteString(QString(), "x", "1");
    }
    CProfile profile(m_path);
    profile.WriteString(QString(), "k", "new");
    profile.ClearCache();
    profile.WriteString(QString(), "y", "2");
    EXPECT_EQ(profile.FlushSection("Other"), 1);
    EXPECT_EQ(File(), "[Sec]\nk=old\n[Other]\ny=2\n");
}

TEST_F(Profile, FlushFromText)
{
    SetFile("[Sec]\r\nold=1\r\n[Z]\r\nz=1\r\n");
    CProfile profile(m_path);
    profile.WriteString(QString(), "batched", "not written");
    EXPECT_EQ(profile.FlushSection("Sec", "a=1\nb=\"  2  \"\r\n\nc=3\n"), 1);
    EXPECT_EQ(File(), "[Sec]\r\na=1\r\nb=\"  2  \"\r\nc=3\r\n[Z]\r\nz=1\r\n");
    QString value;
    profile.ReadString("Sec", "b", "", value);
    EXPECT_EQ(value, "  2  ");
    EXPECT_EQ(profile.FlushSection("Sec", ""), 1);
    EXPECT_EQ(File(), "[Sec]\r\n[Z]\r\nz=1\r\n");
    EXPECT_EQ(profile.FlushSection(QString(), "a=1"), 0);
}

TEST_F(Profile, LineBreaksInValuesNeverMakeKeys)
{
    CProfile profile(m_path);
    profile.WriteString("Now", "Topic", "one\r\nInjected=1\n[Evil]", true);
    profile.WriteString(QString(), "Topic", QString::fromUtf8("two\nInjected=2\0x", 16), true);
    profile.FlushSection("Batch");
    EXPECT_EQ(File(), "[Now]\nTopic=\"one  Injected=1 [Evil]\"\n[Batch]\nTopic=\"two Injected=2 x\"\n");
    EXPECT_EQ(IniSectionNames(m_path), QStringList({"Now", "Batch"}));
    EXPECT_EQ(IniKeyNames("Batch", m_path), QStringList({"Topic"}));
}

TEST_F(Profile, FailedWritesReturnZeroAndKeepTheFile)
{
    CProfile missing(m_folder.Path("no/such/general.ini"));
    EXPECT_EQ(missing.WriteString("Sec", "k", "v"), 0);
    EXPECT_EQ(missing.WriteInt("Sec", "k", 1), 0);
    missing.WriteString(QString(), "k", "v");
    EXPECT_EQ(missing.FlushSection("Sec"), 0);
    EXPECT_EQ(missing.FlushSection("Sec", "k=v"), 0);
    EXPECT_EQ(missing.WriteString(QString(), "k", QString()), 0);
    QString value;
    EXPECT_EQ(missing.ReadString("Sec", "k", "dflt", value), 4);
    EXPECT_EQ(value, "dflt");
}

} // namespace
