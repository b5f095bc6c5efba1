#include "log/recent_lines_store.h"

#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <sys/stat.h>
#include <zlib.h>

namespace {

CRecentLinesRecord Record(const QString& server, const QString& channel, const QStringList& lines)
{
    CRecentLinesRecord record;
    record.server = server;
    record.channel = channel;
    record.lines = lines;
    return record;
}

std::uint32_t SizeWord(const QByteArray& file)
{
    return std::uint32_t(uchar(file[0])) | std::uint32_t(uchar(file[1])) << 8 | std::uint32_t(uchar(file[2])) << 16 |
           std::uint32_t(uchar(file[3])) << 24;
}

QByteArray Inflate(const QByteArray& file)
{
    QByteArray data(qsizetype(SizeWord(file)), '\0');
    uLongf length = uLongf(data.size());
    if (uncompress(reinterpret_cast<Bytef*>(data.data()), &length, reinterpret_cast<const Bytef*>(file.constData() + 4),
                   uLong(file.size() - 4)) != Z_OK)
        return "<broken>";
    data.resize(qsizetype(length));
    return data;
}

// A file made of the given uncompressed data and a size word.
QByteArray FileOf(const QByteArray& data, std::uint32_t sizeWord)
{
    uLongf length = compressBound(uLong(data.size()));
    QByteArray compressed(qsizetype(length), '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()), &length, reinterpret_cast<const Bytef*>(data.constData()),
             uLong(data.size()));
    compressed.resize(qsizetype(length));
    QByteArray file(4, '\0');
    for (int i = 0; i < 4; ++i)
        file[i] = char((sizeWord >> (8 * i)) & 0xFF);
    return file + compressed;
}

QByteArray FileOf(const QByteArray& data)
{
    return FileOf(data, std::uint32_t(data.size()));
}

QByteArray Units(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray Head(const QString& server, const QString& channel, std::uint32_t first = 0)
{
    QByteArray head(kRecentLinesHeadBytes, '\0');
    head.replace(0, Units(server).size(), Units(server));
    head.replace(128, Units(channel).size(), Units(channel));
    for (int i = 0; i < 4; ++i)
        head[256 + i] = char((first >> (8 * i)) & 0xFF);
    return head;
}

TEST(RecentLinesFormat, NothingToSaveIsFourZeroBytes)
{
    const QByteArray file = EncodeRecentLines({});
    EXPECT_EQ(file, QByteArray(4, '\0'));
    std::vector<CRecentLinesRecord> records;
    EXPECT_FALSE(DecodeRecentLines(file, records));
    EXPECT_TRUE(records.empty());
}

TEST(RecentLinesFormat, ARecordIsItsHeadItsLinesAndANul)
{
    CRecentLinesRecord record = Record(QStringLiteral("Net"), QStringLiteral("#chan"), {"ab", ""});
    record.firstVisibleLine = 7;
    record.rowInLine = 2;
    record.atBottom = false;
    record.selected = true;
    record.unread = 0x80000003u;
    const QByteArray file = EncodeRecentLines({record});
    ASSERT_GE(file.size(), 4);
    EXPECT_EQ(SizeWord(file), 286u);
    const QByteArray data = Inflate(file);
    ASSERT_EQ(data.size(), 286);
    EXPECT_EQ(data.left(8), Units(QStringLiteral("Net")) + QByteArray(2, '\0'));
    EXPECT_EQ(data.mid(128, 12), Units(QStringLiteral("#chan")) + QByteArray(2, '\0'));
    EXPECT_EQ(data.mid(256, 20), QByteArray::fromHex("0700000002000000000000000100000003000080"));
    EXPECT_EQ(data.mid(276), Units(QStringLiteral("ab\n\n")) + QByteArray(2, '\0'));
}

TEST(RecentLinesFormat, RoundTripDropsEmptyLines)
{
    CRecentLinesRecord first = Record(QStringLiteral("Net"), QStringLiteral("#日本語"),
                                      {"\x02"
                                       "bold\x0F",
                                       "", "x"});
    first.firstVisibleLine = 1;
    first.unread = 5;
    CRecentLinesRecord second = Record(QStringLiteral("Other"), QStringLiteral("#b"), {});
    second.selected = true;
    second.atBottom = false;
    std::vector<CRecentLinesRecord> read;
    ASSERT_TRUE(DecodeRecentLines(EncodeRecentLines({first, second}), read));
    first.lines = {"\x02"
                   "bold\x0F",
                   "x"};
    EXPECT_EQ(read, (std::vector<CRecentLinesRecord>{first, second}));
}

TEST(RecentLinesFormat, LinesLoseTheUnitsThatSeparateRecords)
{
    const CRecentLinesRecord record = Record(QStringLiteral("Net"), QStringLiteral("#a"),
                                             {QStringLiteral("one\ntwo"), QString::fromUtf16(u"nul\u0000end", 7)});
    const CRecentLinesRecord next = Record(QStringLiteral("Net"), QStringLiteral("#b"), {"b"});
    std::vector<CRecentLinesRecord> read;
    ASSERT_TRUE(DecodeRecentLines(EncodeRecentLines({record, next}), read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].lines, (QStringList{"onetwo", "nulend"}));
    EXPECT_EQ(read[1].channel, QStringLiteral("#b"));
    EXPECT_EQ(read[1].lines, QStringList{"b"});
}

TEST(RecentLinesFormat, NamesOf64UnitsAreLeftOut)
{
    const QString long64(64, u'n');
    const QString long63(63, u'n');
    std::vector<CRecentLinesRecord> read;
    ASSERT_TRUE(DecodeRecentLines(
        EncodeRecentLines({Record(long64, QStringLiteral("#a"), {"x"}), Record(QStringLiteral("Net"), long64, {"y"}),
                           Record(long63, long63, {"z"})}),
        read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].server, long63);
    EXPECT_EQ(read[0].channel, long63);
    EXPECT_EQ(read[0].lines, QStringList{"z"});
}

TEST(RecentLinesFormat, DamagedFilesRestoreNothing)
{
    const QByteArray good = EncodeRecentLines({Record(QStringLiteral("Net"), QStringLiteral("#a"), {"line"})});
    QByteArray corrupt = good;
    corrupt[8] = char(corrupt[8] ^ 0x55);
    QByteArray hugeSize = good;
    hugeSize[3] = char(0x7F);
    QByteArray tooSmall = good;
    tooSmall[0] = char(uchar(tooSmall[0]) - 1);
    const QByteArray cases[] = {QByteArray(),
                                QByteArray(3, '\0'),
                                QByteArray(4, '\0'),
                                good.left(good.size() - 3),
                                corrupt,
                                hugeSize,
                                tooSmall,
                                QByteArray::fromHex("10000000") + QByteArray(8, 'x')};
    for (const QByteArray& file : cases) {
        std::vector<CRecentLinesRecord> read;
        EXPECT_FALSE(DecodeRecentLines(file, read)) << file.toHex().toStdString();
        EXPECT_TRUE(read.empty());
    }
}

TEST(RecentLinesFormat, TheRealLengthIsWalkedNotTheRecordedOne)
{
    QByteArray data =
        Head(QStringLiteral("Net"), QStringLiteral("#a")) + Units(QStringLiteral("x\n")) + QByteArray(2, '\0');
    std::vector<CRecentLinesRecord> read;
    ASSERT_TRUE(DecodeRecentLines(FileOf(data, std::uint32_t(data.size() + 1000)), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].lines, QStringList{"x"});
}

TEST(RecentLinesFormat, OnlyWholeHeadsAreRead)
{
    const QByteArray data = Head(QStringLiteral("Net"), QStringLiteral("#a")) + QByteArray(2, '\0') +
                            Head(QStringLiteral("Net"), QStringLiteral("#b")).left(200);
    std::vector<CRecentLinesRecord> read;
    ASSERT_TRUE(DecodeRecentLines(FileOf(data), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].channel, QStringLiteral("#a"));
}

TEST(RecentLinesFormat, AMissingTerminatorEndsAtTheBuffer)
{
    // An odd byte at the end is no unit.
    const QByteArray data = Head(QStringLiteral("Net"), QStringLiteral("#a")) + Units(QStringLiteral("ab\ncd")) + "z";
    std::vector<CRecentLinesRecord> read;
    ASSERT_TRUE(DecodeRecentLines(FileOf(data), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].lines, (QStringList{"ab", "cd"}));
}

TEST(RecentLinesFormat, NamesAreReadWithinTheirField)
{
    // No NUL in the server field: the name stops at 64 units and the channel field is its own.
    QByteArray head = Head(QString(), QStringLiteral("#a"));
    head.replace(0, 128, Units(QString(64, u's')));
    std::vector<CRecentLinesRecord> read;
    ASSERT_TRUE(DecodeRecentLines(FileOf(head + QByteArray(2, '\0')), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].server, QString(64, u's'));
    EXPECT_EQ(read[0].channel, QStringLiteral("#a"));
}

// A device that refuses to write after a number of bytes.
class CFailingDevice final : public QIODevice
{
public:
    explicit CFailingDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override
    {
        if (length > m_room)
            return -1;
        m_room -= length;
        return length;
    }

private:
    qint64 m_room;
};

TEST(RecentLinesFormat, EveryWriteIsChecked)
{
    std::vector<CRecentLinesRecord> records;
    for (int i = 0; i < 50; ++i) {
        QStringList lines;
        for (int j = 0; j < 100; ++j)
            lines.append(QStringLiteral("line %1 of %2 with some text %3").arg(j).arg(i).arg(j * i * 7919));
        records.push_back(Record(QStringLiteral("Net"), QStringLiteral("#c%1").arg(i), lines));
    }
    const qsizetype full = EncodeRecentLines(records).size();
    for (const qint64 room : {qint64(0), qint64(3), qint64(4), qint64(5000), qint64(full - 1)}) {
        CFailingDevice device(room);
        EXPECT_FALSE(WriteRecentLines(device, records)) << room;
    }
    CFailingDevice enough(full);
    EXPECT_TRUE(WriteRecentLines(enough, records));
}

TEST(RecentLinesFile, SavesAndLoads)
{
    TempFolder folder;
    CRecentLinesFile file(folder.Path(QStringLiteral("log.dat")));
    std::vector<CRecentLinesRecord> read;
    EXPECT_FALSE(file.Load(read));

    const std::vector<CRecentLinesRecord> records{Record(QStringLiteral("Net"), QStringLiteral("#a"), {"x", "y"})};
    ASSERT_TRUE(file.Save(records));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("log.dat")), EncodeRecentLines(records));
    ASSERT_TRUE(file.Load(read));
    EXPECT_EQ(read, records);

    ASSERT_TRUE(file.Save({}));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("log.dat")), QByteArray(4, '\0'));
    read.clear();
    EXPECT_FALSE(file.Load(read));
}

TEST(RecentLinesFile, ANewFileIsTheUsersAloneAnOldOneKeepsItsMode)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("log.dat"));
    auto mode = [&path] {
        struct stat st = {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 07777;
    };
    CRecentLinesFile file(path);
    const std::vector<CRecentLinesRecord> records{Record(QStringLiteral("Net"), QStringLiteral("#a"), {"x"})};
    ASSERT_TRUE(file.Save(records));
    EXPECT_EQ(mode(), mode_t(0600));

    ::chmod(QFile::encodeName(path).constData(), 0640);
    ASSERT_TRUE(file.Save(records));
    EXPECT_EQ(mode(), mode_t(0640));
}

TEST(RecentLinesFile, ATruncatedFileLoadsNothing)
{
    TempFolder folder;
    const QByteArray bytes = EncodeRecentLines({Record(QStringLiteral("Net"), QStringLiteral("#a"), {"x"})});
    folder.WriteBytes(QStringLiteral("log.dat"), bytes.left(bytes.size() / 2));
    std::vector<CRecentLinesRecord> read;
    EXPECT_FALSE(CRecentLinesFile(folder.Path(QStringLiteral("log.dat"))).Load(read));
    EXPECT_TRUE(read.empty());
}

TEST(RecentLinesFile, AFailedSaveKeepsTheOldFile)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("log.dat"));
    CRecentLinesFile file(path);
    ASSERT_TRUE(file.Save({Record(QStringLiteral("Net"), QStringLiteral("#a"), {"old"})}));
    const QByteArray old = folder.ReadBytes(QStringLiteral("log.dat"));
    // A name the file system cannot hold makes the save fail before anything is replaced.
    CRecentLinesFile elsewhere(folder.Path(QStringLiteral("missing/log.dat")));
    EXPECT_FALSE(elsewhere.Save({Record(QStringLiteral("Net"), QStringLiteral("#a"), {"new"})}));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("log.dat")), old);
}

TEST(RecentLinesFile, AFileThatFailedToLoadIsReplacedOnlyByLines)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("log.dat"));
    const QByteArray damaged = QByteArray("\x10\x00\x00\x00not a zlib stream", 21);
    folder.WriteBytes(QStringLiteral("log.dat"), damaged);
    CRecentLinesFile file(path);
    std::vector<CRecentLinesRecord> read;
    ASSERT_FALSE(file.Load(read));
    EXPECT_TRUE(file.LoadFailed());

    // Channels without a line leave it as it is.
    EXPECT_TRUE(file.Save({}));
    EXPECT_TRUE(file.Save({Record(QStringLiteral("Net"), QStringLiteral("#a"), {})}));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("log.dat")), damaged);

    // A line to keep takes its place, and from then on the file is saved as usual.
    const std::vector<CRecentLinesRecord> lines{Record(QStringLiteral("Net"), QStringLiteral("#a"), {"new"})};
    ASSERT_TRUE(file.Save(lines));
    EXPECT_FALSE(file.LoadFailed());
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("log.dat")), EncodeRecentLines(lines));
    ASSERT_TRUE(file.Save({}));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("log.dat")), QByteArray(4, '\0'));
}

TEST(RecentLinesFile, AMissingFileIsNoFailedLoad)
{
    TempFolder folder;
    CRecentLinesFile file(folder.Path(QStringLiteral("log.dat")));
    std::vector<CRecentLinesRecord> read;
    EXPECT_FALSE(file.Load(read));
    EXPECT_FALSE(file.LoadFailed());
    ASSERT_TRUE(file.Save({}));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("log.dat")), QByteArray(4, '\0'));
}

} // namespace
