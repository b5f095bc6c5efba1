#pragma once

#include "peer_process.h"
#include "temp_profile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// An InspIRCd on 127.0.0.1 for tests, from a configuration written into a folder of its own, with one
// client port. It runs in the foreground (as root only because the tests may run as root) and is
// stopped when the object ends; Stop and Start again keep the port.
class InspircdServer
{
public:
    struct Options
    {
        QString serverName = QStringLiteral("irc.inspircd.test");
        int pingFrequency = 120; // seconds between the server's pings of a quiet client
    };

    InspircdServer();
    explicit InspircdServer(Options options);
    ~InspircdServer();
    InspircdServer(const InspircdServer&) = delete;
    InspircdServer& operator=(const InspircdServer&) = delete;

    // Writes the configuration (once), starts the server and waits until it listens; false with
    // Error() telling why.
    bool Start();
    void Stop() { m_process.Stop(); }
    bool IsRunning() const { return m_process.IsRunning(); }

    std::uint16_t Port() const { return m_port; }
    const QString& ServerName() const { return m_options.serverName; }
    QByteArray Output() { return m_process.Output(); }
    QString Error() const { return m_error; }

private:
    bool WriteConfiguration();

    Options m_options;
    TempFolder m_folder;
    PeerProcess m_process;
    std::uint16_t m_port = 0;
    bool m_written = false;
    QString m_error;
};
