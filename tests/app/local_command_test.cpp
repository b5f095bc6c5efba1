#include "app/local_command/local_command_codec.h"
#include "app/local_command/local_command_server.h"
#include "app/startup/private_runtime_folder.h"

#include "support/event_wait.h"
#include "support/temp_profile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Head(std::uint32_t server, std::uint32_t length)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(server, bytes.data());
    qToLittleEndian(length, bytes.data() + 4);
    return bytes;
}

TEST(LocalCommandCodec, FramesLinesAndRefusesWhatIsTooLong)
{
    struct Case
    {
        QByteArray bytes;
        ELocalCommandDecode result;
        ItemId server;
        QString line;
    };
    const Case cases[] = {
        {EncodeLocalCommand(7, "JOIN #a"), ELocalCommandDecode::Complete, 7, "JOIN #a"},
        {EncodeLocalCommand(7, "JOIN #a\r\nQUIT"), ELocalCommandDecode::Complete, 7, "JOIN #a"},
        {EncodeLocalCommand(9, QString::fromUtf8("PRIVMSG #日本 :やあ")), ELocalCommandDecode::Complete, 9,
         QString::fromUtf8("PRIVMSG #日本 :やあ")},
        {Head(7, 3) + QByteArray("a\0b", 3), ELocalCommandDecode::Complete, 7, "a"},
        {Head(7, 0), ELocalCommandDecode::Complete, 7, ""},
        {Head(7, 10) + "short", ELocalCommandDecode::NeedMore, 0, {}},
        {QByteArray("\x07\x00\x00", 3), ELocalCommandDecode::NeedMore, 0, {}},
        {Head(7, 4088) + QByteArray(4088, 'x'), ELocalCommandDecode::Complete, 7, QString(4088, 'x')},
        {Head(7, 4089), ELocalCommandDecode::Refused, 0, {}},
        {Head(7, 0xFFFFFFFFu), ELocalCommandDecode::Refused, 0, {}},
        {Head(7, 2) + "\xff\xfe", ELocalCommandDecode::Refused, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.left(16).toHex().toStdString());
        CLocalCommand command;
        qsizetype used = -1;
        ASSERT_EQ(DecodeLocalCommand(c.bytes, command, used), c.result);
        if (c.result != ELocalCommandDecode::Complete)
            continue;
        EXPECT_EQ(command.server, c.server);
        EXPECT_EQ(command.line, c.line);
        EXPECT_EQ(used, c.bytes.size());
    }
}

class RecordingSink : public ILocalCommandSink
{
public:
    bool SendRawLine(ItemId server, const QString& line) override
    {
        lines << QStringLiteral("%1 %2").arg(server).arg(line);
        return server == 7;
    }
    QStringList lines;
};

class LocalCommandServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::chmod(QFile::encodeName(folder.Path("")).constData(), 0700);
        ASSERT_TRUE(server.Listen(folder.Path(""), "alice"));
        client.connectToServer(server.SocketPath());
        ASSERT_TRUE(WaitUntil([this] { return client.state() == QLocalSocket::ConnectedState; }));
    }

    QByteArray Reply()
    {
        WaitUntil([this] { return client.bytesAvailable() >= 4 || client.state() != QLocalSocket::ConnectedState; });
        return client.read(4);
    }

    TempFolder folder;
    RecordingSink sink;
    CLocalCommandServer server{sink};
    QLocalSocket client;
};

TEST_F(LocalCommandServerTest, AnswersEachLineAndIsOnlyForItsUser)
{
    EXPECT_TRUE(server.SocketPath().endsWith("/VeskerCommand:alice"));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(server.SocketPath()).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    const QByteArray both = EncodeLocalCommand(7, "JOIN #a") + EncodeLocalCommand(8, "JOIN #b");
    client.write(both.left(5));
    client.flush();
    client.write(both.mid(5));
    EXPECT_EQ(Reply(), EncodeLocalCommandReply(true));
    EXPECT_EQ(Reply(), EncodeLocalCommandReply(false));
    EXPECT_EQ(sink.lines, QStringList({"7 JOIN #a", "8 JOIN #b"}));

    client.write(EncodeLocalCommand(0, "JOIN #c"));
    EXPECT_EQ(Reply(), EncodeLocalCommandReply(false));
    EXPECT_EQ(sink.lines.size(), 2);
}

TEST_F(LocalCommandServerTest, AnOverlongMessageDropsTheClient)
{
    client.write(Head(7, 5000) + QByteArray(5000, 'x'));
    EXPECT_TRUE(WaitUntil([this] { return client.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_TRUE(sink.lines.isEmpty());
}

TEST(LocalCommandServer, ListensOnlyInAPrivateFolder)
{
    TempFolder folder;
    RecordingSink sink;
    const QByteArray path = QFile::encodeName(folder.Path(""));
    for (const mode_t mode : {0755, 0710, 0701}) {
        SCOPED_TRACE(mode);
        ::chmod(path.constData(), mode);
        CLocalCommandServer server{sink};
        EXPECT_FALSE(server.Listen(folder.Path(""), "alice"));
        EXPECT_TRUE(server.SocketPath().isEmpty());
    }
    ::chmod(path.constData(), 0700);
    CLocalCommandServer server{sink};
    EXPECT_TRUE(server.Listen(folder.Path(""), "alice"));
    CLocalCommandServer none{sink};
    EXPECT_FALSE(none.Listen(QString(), "alice"));
}

// The peer program run as this user, or through runuser as another one; what it printed.
QString RunPeer(const QStringList& runAs, const QString& peer, const QString& socket, const QString& line)
{
    QProcess process;
    const QStringList arguments = QStringList{peer, socket, QStringLiteral("7"), line};
    if (runAs.isEmpty())
        process.start(peer, arguments.mid(1));
    else
        process.start(runAs.front(), runAs.mid(1) + arguments);
    // The server answers on this thread: the loop runs while the peer waits for its reply.
    if (!WaitUntil([&] { return process.state() == QProcess::NotRunning; }, 10000))
        process.kill();
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed() +
           QString::fromUtf8(process.readAllStandardError()).trimmed();
}

TEST_F(LocalCommandServerTest, AnotherUsersProcessIsRefusedEvenWhereItCanReachTheSocket)
{
    const QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser"));
    const passwd* nobody = ::getpwnam("nobody");
    if (runuser.isEmpty() || nobody == nullptr || ::getuid() != 0 || nobody->pw_uid == ::getuid())
        GTEST_SKIP() << "needs root, runuser and the user nobody";

    // For this test only, the folder and the socket let everyone in, and the peer program is where
    // nobody can run it: only the peer's uid stands in the way.
    const QString peer = folder.Path("peer");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VESKER_LOCAL_COMMAND_PEER), peer));
    ASSERT_EQ(::chmod(QFile::encodeName(peer).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.Path("")).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(server.SocketPath()).constData(), 0666), 0);

    struct Case
    {
        QStringList runAs;
        QString printed;
        int lines;
    };
    const Case cases[] = {
        {{runuser, QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")}, QStringLiteral("closed"), 0},
        {{}, QStringLiteral("reply 1"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runAs.join(u' ').toStdString());
        EXPECT_EQ(RunPeer(c.runAs, peer, server.SocketPath(), QStringLiteral("JOIN #x")), c.printed);
        EXPECT_EQ(sink.lines.size(), c.lines);
    }
    EXPECT_EQ(sink.lines, QStringList{QStringLiteral("7 JOIN #x")});
}

} // namespace
