#pragma once

#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/irc_test_client.h"
#include "support/peer_process.h"
#include "support/temp_profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <functional>

inline const QString kWeechatNick = QStringLiteral("weepeer");

// The CTCP body of a line the peer sent ("DCC CHAT chat 2130706433 5000"), or an empty view.
inline QStringView WeechatCtcpBody(const QString& line)
{
    const qsizetype start = line.indexOf(u'\x01');
    if (!line.startsWith(u':' + kWeechatNick + u'!') || start < 0 || !line.endsWith(u'\x01'))
        return {};
    return QStringView(line).mid(start + 1).chopped(1);
}

// Runs the event loop, handing every line the client has not handed on yet to handle, until the
// condition holds.
inline bool PumpLinesUntil(IrcTestClient& client, qsizetype& seen, const std::function<void(const QString&)>& handle,
                           const std::function<bool()>& condition, int timeoutMs = 20000)
{
    return WaitUntil(
        [&] {
            client.Pump();
            while (seen < client.lines.size())
                handle(client.lines[seen++]);
            return condition();
        },
        timeoutMs);
}

// WeeChat without a terminal, in a folder of its own, on the given server; it accepts and resumes
// every file offered into its download folder and takes commands through its FIFO.
class WeechatPeer
{
public:
    bool Start(std::uint16_t ircPort)
    {
        QDir().mkpath(m_folder.Path("home"));
        QDir().mkpath(m_folder.Path("downloads"));
        const std::uint16_t firstPort = FindFreePort();
        const QStringList commands{
            "/set fifo.file.enabled on",
            "/set logger.file.flush_delay 0",
            "/set fifo.file.path " + FifoPath(),
            "/set xfer.file.auto_accept_files on",
            "/set xfer.file.auto_resume on",
            "/set xfer.file.use_nick_in_filename off",
            "/set xfer.file.auto_accept_chats on",
            "/set xfer.file.download_path " + DownloadPath(QString()),
            "/set xfer.network.own_ip 127.0.0.1",
            "/set xfer.network.port_range " + QString::number(firstPort) + "-" + QString::number(firstPort + 20),
            "/server add test 127.0.0.1/" + QString::number(ircPort),
            "/set irc.server.test.nicks " + kWeechatNick,
            "/set irc.server.test.autojoin #dcc",
            "/connect test",
        };
        return m_process.Start(QStringLiteral("weechat-headless"),
                               {"--dir", m_folder.Path("home"), "--stdout", "-r", commands.join(u';')});
    }
    bool FifoReady() const { return QFileInfo::exists(FifoPath()); }
    // A command in the server's buffer.
    bool Command(const QString& command)
    {
        QFile fifo(FifoPath());
        if (!fifo.open(QIODevice::WriteOnly))
            return false;
        return fifo.write(("irc.server.test *" + command + "\n").toUtf8()) > 0;
    }
    // Text typed into a buffer of another plugin (a DCC chat is "xfer.irc_dcc.test.<nick>").
    bool BufferInput(const QString& buffer, const QString& text)
    {
        QFile fifo(FifoPath());
        if (!fifo.open(QIODevice::WriteOnly))
            return false;
        return fifo.write((buffer + " *" + text + "\n").toUtf8()) > 0;
    }
    QString DownloadPath(const QString& name) const { return m_folder.Path("downloads/" + name); }
    // What it printed and the logs of its buffers, for failure messages.
    QByteArray Output()
    {
        QByteArray text = m_process.Output();
        const QDir logs(m_folder.Path("home/logs"));
        for (const QString& name : logs.entryList(QDir::Files))
            text += "\n--- " + name.toUtf8() + "\n" + m_folder.ReadBytes("home/logs/" + name);
        return text;
    }

private:
    QString FifoPath() const { return m_folder.Path("weechat.fifo"); }

    TempFolder m_folder;
    PeerProcess m_process;
};
