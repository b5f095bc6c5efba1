#include "log/log_file.h"

#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "platform/path_combine.h"
#include "support/temp_profile.h"
#include "support/test_attachment_maker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <functional>

namespace {

const QDateTime kNoon(QDate(2024, 8, 15), QTime(13, 5, 9));

class LogFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CLogFileSettings& s = settings.logFile;
        s.savePath = folder.Path(QStringLiteral("logs"));
        s.channelLogCheck = s.talkLogCheck = s.dccChatLogCheck = s.urlLogCheck = 1;
        s.channelLogFormat = QStringLiteral("%c\\%y%m%d-%s.txt");
        s.talkLogFormat = QStringLiteral("Talk\\%y%m%d-%c-%s.txt");
        s.dccChatLogFormat = QStringLiteral("DccChat\\%y%m%d-%c-%s.txt");
        s.urlLogFormat = QStringLiteral("Url\\%y%m%d.txt");
        s.headerFormat = QStringLiteral("-------- Start logging at %y/%m/%d %H:%M:%S");
        server = tree.AddItem(kTreeRoot, QStringLiteral("irc.example"), kKindServerRegistered);
    }

    ItemId Child(const QString& name, int kind) { return tree.AddItem(server, name, kind); }

    // The path below the save folder, or the whole path when it lies elsewhere.
    QString Relative(const QString& path) const
    {
        const QString base = QDir::cleanPath(settings.logFile.savePath) + u'/';
        return path.startsWith(base) ? path.mid(base.size()) : path;
    }
    QByteArray Read(const QString& relative) const
    {
        QFile file(QDir::cleanPath(settings.logFile.savePath) + u'/' + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    std::unique_ptr<CLogFile> Log(ItemId item, QDateTime at = kNoon)
    {
        auto log = std::make_unique<CLogFile>(item, tree, settings.logFile);
        log->SetClock([at] { return at; });
        return log;
    }
    // Every file under the temp folder.
    QStringList AllFiles() const
    {
        QStringList files;
        QDirIterator it(folder.Path(QString()), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    TempFolder folder;
    CSettings settings;
    CServerTree tree{settings};
    ItemId server = kNoItem;
};

TEST_F(LogFileTest, KindsFollowTheItemKind)
{
    EXPECT_EQ(CLogFile(kNoItem, tree, settings.logFile).Kind(), kLogFileUrl);
    EXPECT_EQ(CLogFile(server, tree, settings.logFile).Kind(), kLogFileNone);
    EXPECT_EQ(CLogFile(Child(QStringLiteral("#a"), kKindChannelNotJoined), tree, settings.logFile).Kind(),
              kLogFileChannel);
    EXPECT_EQ(CLogFile(Child(QStringLiteral("nick"), kKindTalkOffline), tree, settings.logFile).Kind(), kLogFileTalk);
    EXPECT_EQ(CLogFile(Child(QStringLiteral("@peer"), kKindDccChatClosed), tree, settings.logFile).Kind(),
              kLogFileDccChat);
    EXPECT_EQ(CLogFile(12345, tree, settings.logFile).Kind(), kLogFileNone);
    for (int kind = 0; kind <= 15; ++kind) {
        const int expected = kind >= kKindChannelJoined && kind <= kKindChannelNotJoined   ? kLogFileChannel
                             : kind == kKindTalkOpen || kind == kKindTalkOffline           ? kLogFileTalk
                             : kind >= kKindDccChatConnected && kind <= kKindDccChatClosed ? kLogFileDccChat
                                                                                           : kLogFileNone;
        EXPECT_EQ(LogFileKindFor(7, kind), expected) << kind;
    }
}

struct PathCase
{
    const char16_t* name;
    int itemKind;
    const char16_t* expected; // below the save folder
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << QString::fromUtf16(c.name).toStdString() << " (kind " << c.itemKind << ")";
}

class LogFilePaths : public LogFileTest, public ::testing::WithParamInterface<PathCase>
{
};

TEST_P(LogFilePaths, DefaultPatterns)
{
    const PathCase& c = GetParam();
    const ItemId item = c.itemKind ? Child(QString::fromUtf16(c.name), c.itemKind) : kNoItem;
    const auto log = Log(item);
    const QString path = MakeLogFilePath(*log);
    EXPECT_EQ(Relative(path), QString::fromUtf16(c.expected));
    EXPECT_TRUE(IsPathInsideFolder(path, QDir::cleanPath(settings.logFile.savePath))) << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogFilePaths,
    ::testing::Values(PathCase{u"#chan", kKindChannelJoined, u"#chan/240815-irc.example.txt"},
                      PathCase{u"nick", kKindTalkOpen, u"Talk/240815-nick-irc.example.txt"},
                      // A DCC chat item's name loses its first character.
                      PathCase{u"@peer", kKindDccChatConnected, u"DccChat/240815-peer-irc.example.txt"},
                      PathCase{u"", 0, u"Url/240815.txt"},
                      PathCase{u"#a/b", kKindChannelJoined, u"#a_b/240815-irc.example.txt"},
                      PathCase{u"#\u65e5\u672c", kKindChannelJoined, u"#\u65e5\u672c/240815-irc.example.txt"},
                      // Names from the network never leave the folder or make odd files.
                      PathCase{u"..", kKindTalkOpen, u"Talk/240815-__-irc.example.txt"},
                      PathCase{u"#..", kKindChannelJoined, u"#../240815-irc.example.txt"},
                      PathCase{u"@..", kKindDccChatConnected, u"DccChat/240815-__-irc.example.txt"},
                      PathCase{u"@.", kKindDccChatConnected, u"DccChat/240815-_-irc.example.txt"},
                      PathCase{u"a\u0001b\nc\u007f", kKindTalkOpen, u"Talk/240815-a_b_c_-irc.example.txt"},
                      PathCase{u"..\\..\\x", kKindTalkOpen, u"Talk/240815-.._.._x-irc.example.txt"}));

TEST_F(LogFileTest, DotNamesNeverClimbOutOfTheFolder)
{
    settings.logFile.talkLogFormat = QStringLiteral("Talk\\%c\\%y%m%d.txt");
    const std::pair<const char16_t*, const char16_t*> cases[] = {{u"..", u"Talk/__/240815.txt"},
                                                                 {u".", u"Talk/_/240815.txt"},
                                                                 {u"...", u"Talk/___/240815.txt"},
                                                                 {u"../..", u"Talk/.._../240815.txt"},
                                                                 {u"x..", u"Talk/x../240815.txt"}};
    for (const auto& [name, expected] : cases) {
        const auto log = Log(Child(QString::fromUtf16(name), kKindTalkOpen));
        EXPECT_EQ(Relative(MakeLogFilePath(*log)), QString::fromUtf16(expected));
        log->WriteLine(u"x");
    }
    for (const QString& file : AllFiles())
        EXPECT_TRUE(file.startsWith(folder.Path(QStringLiteral("logs/Talk/")))) << file.toStdString();
}

TEST_F(LogFileTest, EveryCharacterThatCannotStandInAFileNameBecomesAnUnderscore)
{
    for (const char16_t c : u"/<>*?\"|:;\\") {
        if (c == 0)
            break;
        const QString name = QStringLiteral("a") + QChar(c) + QStringLiteral("b");
        EXPECT_EQ(SanitizeLogFileName(name), QStringLiteral("a_b")) << name.toStdString();
    }
    EXPECT_EQ(SanitizeLogFileName(u"..."), QStringLiteral("___"));
    EXPECT_EQ(SanitizeLogFileName(u"a.b"), QStringLiteral("a.b"));
    EXPECT_EQ(SanitizeLogFileName(u""), QString());
    EXPECT_EQ(SanitizeLogFileName(u"[x]{y}"), QStringLiteral("[x]{y}"));
}

TEST_F(LogFileTest, ServerNameIsSanitisedToo)
{
    const ItemId other = tree.AddItem(kTreeRoot, QStringLiteral("net:6667/x"), kKindServerRegistered);
    const auto log = Log(tree.AddItem(other, QStringLiteral("#c"), kKindChannelJoined));
    EXPECT_EQ(Relative(MakeLogFilePath(*log)), QStringLiteral("#c/240815-net_6667_x.txt"));
}

TEST_F(LogFileTest, PatternThatLeavesTheSaveFolderWritesNothing)
{
    settings.logFile.urlLogFormat = QStringLiteral("..\\outside.txt");
    const auto log = Log(kNoItem);
    EXPECT_EQ(MakeLogFilePath(*log), QString());
    log->WriteLine(u"line");
    EXPECT_FALSE(log->IsOpen());
    EXPECT_FALSE(QFile::exists(folder.Path(QStringLiteral("outside.txt"))));
    // A leading separator in the pattern still means a place inside the folder.
    settings.logFile.urlLogFormat = QStringLiteral("\\%y.txt");
    EXPECT_EQ(Relative(MakeLogFilePath(*log)), QStringLiteral("24.txt"));
}

TEST_F(LogFileTest, SaveFolderIsRelativeToTheProgramFolderUnlessAbsolute)
{
    settings.logFile.savePath = QStringLiteral("logs\\sub\\");
    EXPECT_EQ(LogSaveFolder(settings.logFile),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/logs/sub")));
    settings.logFile.savePath = folder.Path(QStringLiteral("abs"));
    EXPECT_EQ(LogSaveFolder(settings.logFile), QDir::cleanPath(folder.Path(QStringLiteral("abs"))));
    // The default: "VeskerLog" in the user's documents folder.
    settings.logFile.savePath = DefaultLogFolder(StandardDocumentsFolder());
    EXPECT_EQ(LogSaveFolder(settings.logFile),
              QDir::cleanPath(StandardDocumentsFolder() + QStringLiteral("VeskerLog")));
}

TEST_F(LogFileTest, WritesUtf8LinesWithCrLfAndKeepsTheFileOpen)
{
    const auto log = Log(Child(QStringLiteral("#chan"), kKindChannelJoined));
    log->WriteLine(u"13:05 <a> hello");
    log->WriteLine(u"13:05 <b> \u3053\u3093\u306b\u3061\u306f");
    EXPECT_TRUE(log->IsOpen());
    EXPECT_EQ(Relative(log->CurrentPath()), QStringLiteral("#chan/240815-irc.example.txt"));
    // Written through to the system at once: another reader sees both lines while the file is open.
    EXPECT_EQ(
        Read(QStringLiteral("#chan/240815-irc.example.txt")),
        QByteArray("13:05 <a> hello\r\n13:05 <b> \xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf\r\n"));
    // A new opening appends.
    log->Close();
    EXPECT_FALSE(log->IsOpen());
    EXPECT_TRUE(log->CurrentPath().isEmpty());
    log->WriteLine(u"again");
    EXPECT_TRUE(Read(QStringLiteral("#chan/240815-irc.example.txt")).endsWith("\r\nagain\r\n"));
}

TEST_F(LogFileTest, SystemClockNamesFilesByTheLocalDate)
{
    const QString before = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    CLogFile log(kNoItem, tree, settings.logFile);
    log.WriteLine(u"now");
    const QString after = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QString name = Relative(log.CurrentPath());
    EXPECT_TRUE(name == QStringLiteral("Url/%1.txt").arg(before) || name == QStringLiteral("Url/%1.txt").arg(after))
        << name.toStdString();
}

TEST_F(LogFileTest, EachOpeningWritesTheHeaderAfterAnEmptyLine)
{
    settings.logFile.headerCheck = 1;
    const auto log = Log(kNoItem);
    log->WriteLine(u"one");
    log->WriteLine(u"two");
    log->Close();
    log->WriteLine(u"three");
    EXPECT_EQ(Read(QStringLiteral("Url/240815.txt")), QByteArray("\r\n-------- Start logging at 24/08/15 13:05:09\r\n"
                                                                 "one\r\ntwo\r\n"
                                                                 "\r\n-------- Start logging at 24/08/15 13:05:09\r\n"
                                                                 "three\r\n"));
}

TEST_F(LogFileTest, DateChangeStartsANewFileAtTheNextLine)
{
    settings.logFile.headerCheck = 1;
    QDateTime now(QDate(2024, 12, 31), QTime(23, 59, 59));
    CLogFile log(Child(QStringLiteral("nick"), kKindTalkOpen), tree, settings.logFile);
    log.SetClock([&now] { return now; });
    log.WriteLine(u"before midnight");
    now = QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1));
    log.WriteLine(u"after midnight");
    EXPECT_EQ(Relative(log.CurrentPath()), QStringLiteral("Talk/250101-nick-irc.example.txt"));
    EXPECT_EQ(Read(QStringLiteral("Talk/241231-nick-irc.example.txt")),
              QByteArray("\r\n-------- Start logging at 24/12/31 23:59:59\r\nbefore midnight\r\n"));
    EXPECT_EQ(Read(QStringLiteral("Talk/250101-nick-irc.example.txt")),
              QByteArray("\r\n-------- Start logging at 25/01/01 00:00:01\r\nafter midnight\r\n"));
}

TEST_F(LogFileTest, SamePathAfterTheSecondsMoveOrInOtherLetterCaseKeepsTheFile)
{
    settings.logFile.headerCheck = 1;
    QDateTime now(QDate(2024, 8, 15), QTime(13, 5, 9));
    const ItemId item = Child(QStringLiteral("#chan"), kKindChannelJoined);
    CLogFile log(item, tree, settings.logFile);
    log.SetClock([&now] { return now; });
    log.WriteLine(u"1");
    now = now.addSecs(1);
    log.WriteLine(u"2");
    tree.Records().FindChannelItem(item)->name = QStringLiteral("#CHAN");
    now = now.addSecs(1);
    log.WriteLine(u"3");
    log.WriteLine(u"4");
    EXPECT_EQ(Relative(log.CurrentPath()), QStringLiteral("#chan/240815-irc.example.txt"));
    EXPECT_EQ(Read(QStringLiteral("#chan/240815-irc.example.txt")),
              QByteArray("\r\n-------- Start logging at 24/08/15 13:05:09\r\n1\r\n2\r\n3\r\n4\r\n"));
}

TEST_F(LogFileTest, PathFollowsSettingsAndNamesAtTheNextLine)
{
    // The clock stands still, so only the settings and the names can move the file.
    const ItemId item = Child(QStringLiteral("#chan"), kKindChannelJoined);
    const auto log = Log(item);
    log->WriteLine(u"1");
    settings.logFile.channelLogFormat = QStringLiteral("%c.log");
    log->WriteLine(u"2");
    tree.Records().FindChannelItem(item)->name = QStringLiteral("#renamed");
    log->WriteLine(u"3");
    tree.Records().FindServerItem(server)->name = QStringLiteral("other");
    settings.logFile.channelLogFormat = QStringLiteral("%s.log");
    log->WriteLine(u"4");
    settings.logFile.savePath = folder.Path(QStringLiteral("moved"));
    log->WriteLine(u"5");
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("logs/#chan/240815-irc.example.txt")), QByteArray("1\r\n"));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("logs/#chan.log")), QByteArray("2\r\n"));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("logs/#renamed.log")), QByteArray("3\r\n"));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("logs/other.log")), QByteArray("4\r\n"));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("moved/other.log")), QByteArray("5\r\n"));
}

TEST_F(LogFileTest, ChannelListSelectsChannelsInAnyLetterCase)
{
    struct Case
    {
        int listType;
        QStringList list;
        bool written;
    };
    const Case cases[] = {
        {0, {}, true},
        {0, {QStringLiteral("#OTHER")}, true},
        {0, {QStringLiteral("#other"), QStringLiteral("#CHAN")}, false},
        {1, {QStringLiteral("#CHAN")}, true},
        {1, {QStringLiteral("#other")}, false},
        {1, {}, false},
    };
    const ItemId channel = Child(QStringLiteral("#Chan"), kKindChannelJoined);
    const ItemId talk = Child(QStringLiteral("#chan-talk"), kKindTalkOpen);
    int n = 0;
    for (const Case& c : cases) {
        settings.logFile.listType = c.listType;
        settings.logFile.channels = c.list;
        settings.logFile.channelLogFormat = QStringLiteral("c%1.txt").arg(n);
        settings.logFile.talkLogFormat = QStringLiteral("t%1.txt").arg(n);
        Log(channel)->WriteLine(u"x");
        EXPECT_EQ(QFile::exists(folder.Path(QStringLiteral("logs/c%1.txt").arg(n))), c.written) << n;
        // The list is about channels only.
        settings.logFile.channels = QStringList{QStringLiteral("#chan-talk")};
        Log(talk)->WriteLine(u"x");
        EXPECT_TRUE(QFile::exists(folder.Path(QStringLiteral("logs/t%1.txt").arg(n)))) << n;
        ++n;
    }
}

TEST_F(LogFileTest, CheckOffClosesTheOpenFileAtTheNextLine)
{
    const auto channel = Log(Child(QStringLiteral("#chan"), kKindChannelJoined));
    const auto talk = Log(Child(QStringLiteral("nick"), kKindTalkOpen));
    const auto chat = Log(Child(QStringLiteral("@peer"), kKindDccChatConnected));
    const auto url = Log(kNoItem);
    for (CLogFile* log : {channel.get(), talk.get(), chat.get(), url.get()}) {
        log->WriteLine(u"on");
        EXPECT_TRUE(log->IsOpen()) << log->Kind();
    }
    int* checks[] = {&settings.logFile.channelLogCheck, &settings.logFile.talkLogCheck,
                     &settings.logFile.dccChatLogCheck, &settings.logFile.urlLogCheck};
    for (CLogFile* log : {channel.get(), talk.get(), chat.get(), url.get()}) {
        *checks[log->Kind()] = 0;
        const QString path = log->CurrentPath();
        log->WriteLine(u"off");
        EXPECT_FALSE(log->IsOpen()) << log->Kind();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("on\r\n")) << log->Kind();
    }
}

TEST_F(LogFileTest, ChannelRecordsOwnTheirLogFile)
{
    CTestAttachmentMaker maker;
    CServerTree owning(settings, &maker);
    maker.logFile = [&](ItemId item) { return std::make_unique<CLogFile>(item, owning, settings.logFile); };
    const ItemId net = owning.AddItem(kTreeRoot, QStringLiteral("irc.example"), kKindServerRegistered);
    const ItemId channel = owning.AddItem(net, QStringLiteral("#owned"), kKindChannelJoined);
    const ItemId chat = owning.AddItem(net, QStringLiteral("@peer"), kKindDccChatConnecting);
    auto* log = owning.Records().FindChannelItem(channel)->logFile.GetAs<CLogFile>();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->Kind(), kLogFileChannel);
    EXPECT_EQ(owning.Records().FindChannelItem(chat)->logFile.GetAs<CLogFile>()->Kind(), kLogFileDccChat);
    log->WriteLine(u"kept");
    ASSERT_TRUE(log->IsOpen());
    const QString path = log->OpenedFileName();
    EXPECT_TRUE(path.startsWith(folder.Path(QStringLiteral("logs/#owned/"))));
    owning.DeleteItem(channel);
    EXPECT_EQ(owning.Records().FindChannelItem(channel), nullptr);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept\r\n"));
}

TEST_F(LogFileTest, ServerItemsAreNeverWritten)
{
    const auto log = Log(server);
    log->WriteLine(u"x");
    EXPECT_FALSE(log->IsOpen());
    EXPECT_EQ(MakeLogFilePath(*log), QString());
    EXPECT_TRUE(AllFiles().isEmpty());
}

TEST_F(LogFileTest, BlockedNameFallsBackToNumberedNames)
{
    // A folder where the file should be: it cannot be opened for writing, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(folder.Path(QStringLiteral("logs/Url/240815.txt"))));
    const auto log = Log(kNoItem);
    log->WriteLine(u"first");
    ASSERT_TRUE(log->IsOpen());
    EXPECT_EQ(Relative(log->CurrentPath()), QStringLiteral("Url/240815.txt"));
    EXPECT_EQ(Relative(log->OpenedFileName()), QStringLiteral("Url/240815(1).txt"));
    // The open file is kept while the pattern gives the same path.
    log->WriteLine(u"second");
    EXPECT_EQ(Read(QStringLiteral("Url/240815(1).txt")), QByteArray("first\r\nsecond\r\n"));
    // The pattern's name is tried first at every opening.
    log->Close();
    ASSERT_TRUE(QDir().rmdir(folder.Path(QStringLiteral("logs/Url/240815.txt"))));
    log->WriteLine(u"third");
    EXPECT_EQ(Read(QStringLiteral("Url/240815.txt")), QByteArray("third\r\n"));
}

TEST_F(LogFileTest, LineIsDroppedWhenNoNameOpens)
{
    ASSERT_TRUE(QDir().mkpath(folder.Path(QStringLiteral("logs/Url/240815.txt"))));
    for (int n = 1; n <= 9; ++n)
        ASSERT_TRUE(QDir().mkpath(folder.Path(QStringLiteral("logs/Url/240815(%1).txt").arg(n))));
    const auto log = Log(kNoItem);
    log->WriteLine(u"lost");
    EXPECT_FALSE(log->IsOpen());
    EXPECT_TRUE(log->CurrentPath().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.Path(QStringLiteral("logs/Url/240815(10).txt"))));
    // The next line tries again.
    ASSERT_TRUE(QDir().rmdir(folder.Path(QStringLiteral("logs/Url/240815(4).txt"))));
    log->WriteLine(u"kept");
    EXPECT_EQ(Read(QStringLiteral("Url/240815(4).txt")), QByteArray("kept\r\n"));
}

TEST_F(LogFileTest, GatheredLinesWaitForTheirWriteAndKeepTheirOrder)
{
    settings.logFile.headerCheck = 1;
    const auto log = Log(kNoItem);
    log->GatherLines();
    log->WriteLine(u"one");
    log->WriteLine(u"two");
    log->WriteLine(u"\u3053");
    ASSERT_TRUE(log->IsOpen());
    EXPECT_EQ(Read(QStringLiteral("Url/240815.txt")), QByteArray()) << "nothing reaches the file while it gathers";
    log->WriteGathered();
    EXPECT_FALSE(log->IsGathering());
    const QByteArray gathered("\r\n-------- Start logging at 24/08/15 13:05:09\r\none\r\ntwo\r\n\xe3\x81\x93\r\n");
    EXPECT_EQ(Read(QStringLiteral("Url/240815.txt")), gathered);
    // Nothing is gathered any more: the next line goes out at once.
    log->WriteLine(u"three");
    EXPECT_EQ(Read(QStringLiteral("Url/240815.txt")), gathered + "three\r\n");
}

// Whatever ends the file while it gathers writes the gathered lines to it first.
TEST_F(LogFileTest, GatheredLinesReachTheirFileWhenItEnds)
{
    struct Case
    {
        const char* name;
        std::function<void(std::unique_ptr<CLogFile>&)> end;
    };
    const Case cases[] = {
        {"close", [](std::unique_ptr<CLogFile>& log) { log->Close(); }},
        {"check off",
         [this](std::unique_ptr<CLogFile>& log) {
             settings.logFile.urlLogCheck = 0;
             log->WriteLine(u"not logged");
         }},
        {"destroyed", [](std::unique_ptr<CLogFile>& log) { log.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.logFile.urlLogCheck = 1;
        QFile::remove(folder.Path(QStringLiteral("logs/Url/240815.txt")));
        auto log = Log(kNoItem);
        log->GatherLines();
        log->WriteLine(u"a");
        log->WriteLine(u"b");
        c.end(log);
        EXPECT_EQ(Read(QStringLiteral("Url/240815.txt")), QByteArray("a\r\nb\r\n"));
        if (log) {
            EXPECT_FALSE(log->IsOpen());
        }
    }
}

TEST_F(LogFileTest, DateChangeWhileGatheringWritesTheOldFileAndGathersForTheNew)
{
    QDateTime now(QDate(2024, 12, 31), QTime(23, 59, 59));
    CLogFile log(Child(QStringLiteral("nick"), kKindTalkOpen), tree, settings.logFile);
    log.SetClock([&now] { return now; });
    log.GatherLines();
    log.WriteLine(u"before midnight 1");
    log.WriteLine(u"before midnight 2");
    now = QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1));
    log.WriteLine(u"after midnight");
    EXPECT_EQ(Read(QStringLiteral("Talk/241231-nick-irc.example.txt")),
              QByteArray("before midnight 1\r\nbefore midnight 2\r\n"));
    EXPECT_EQ(Read(QStringLiteral("Talk/250101-nick-irc.example.txt")), QByteArray());
    log.WriteGathered();
    EXPECT_EQ(Read(QStringLiteral("Talk/250101-nick-irc.example.txt")), QByteArray("after midnight\r\n"));
}

TEST_F(LogFileTest, GatheringWritesWholeLinesWhenMuchIsKept)
{
    const auto log = Log(kNoItem);
    log->GatherLines();
    const QString text(200, u'x');
    constexpr int kLines = 5000; // about a megabyte
    for (int i = 0; i < kLines; ++i)
        log->WriteLine(QString::number(i) + text);
    const QByteArray early = Read(QStringLiteral("Url/240815.txt"));
    EXPECT_FALSE(early.isEmpty());
    EXPECT_TRUE(early.endsWith("\r\n"));
    EXPECT_TRUE(early.startsWith("0xx"));
    log->WriteGathered();
    const QList<QByteArray> lines = Read(QStringLiteral("Url/240815.txt")).split('\n');
    ASSERT_EQ(lines.size(), kLines + 1);
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(lines[i], QByteArray::number(i) + text.toLatin1() + '\r') << i;
}

// A write that fails closes the file and drops what it held, gathered or not; the next line opens it again.
TEST_F(LogFileTest, FailedWriteClosesTheFileAndTheNextLineTriesAgain)
{
    const QString path = folder.Path(QStringLiteral("logs/Url/240815.txt"));
    ASSERT_TRUE(QDir().mkpath(folder.Path(QStringLiteral("logs/Url"))));
    for (const bool gather : {false, true}) {
        SCOPED_TRACE(gather ? "gathered" : "line by line");
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path));
        const auto log = Log(kNoItem);
        if (gather)
            log->GatherLines();
        log->WriteLine(u"lost 1");
        log->WriteLine(u"lost 2");
        log->WriteGathered();
        EXPECT_FALSE(log->IsOpen());
        ASSERT_TRUE(QFile::remove(path));
        log->WriteLine(u"kept");
        EXPECT_EQ(Read(QStringLiteral("Url/240815.txt")), QByteArray("kept\r\n"));
        log->Close();
        ASSERT_TRUE(QFile::remove(path));
    }
}

TEST_F(LogFileTest, FoldersAreMadeAsNeeded)
{
    settings.logFile.urlLogFormat = QStringLiteral("a\\b\\c\\%Y\\%m.log");
    Log(kNoItem)->WriteLine(u"deep");
    EXPECT_EQ(Read(QStringLiteral("a/b/c/2024/08.log")), QByteArray("deep\r\n"));
}

TEST(LogFileFallbackName, InsertsBeforeTheExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/l/a.txt", "/l/a(3).txt"}, {"/l/a", "/l/a(3)"},         {"/l.d/a", "/l.d/a(3)"},
        {"/l/a.b.c", "/l/a.b(3).c"}, {"/l/a.b c", "/l/a.b c(3)"}, {"/l/.txt", "/l/(3).txt"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(LogFileFallbackName(QString::fromUtf8(path), 3), QString::fromUtf8(expected)) << path;
}

} // namespace
