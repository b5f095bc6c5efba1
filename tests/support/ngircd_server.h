#pragma once

#include "peer_process.h"
#include "temp_profile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// An ngircd on 127.0.0.1 for tests, from a configuration written into a folder of its own: a plain
// port and, when a certificate is given, a TLS port. It runs in the foreground and is stopped when the
// object ends; Stop and Start again keep the ports (to test reconnecting).
class NgircdServer
{
public:
    struct Options
    {
        QString password;             // the server password; empty: none
        bool requireAuthPing = false; // a PING that must be answered before registering
        int pingTimeout = 120;        // seconds of silence before the server pings (5 at least)
        QString certificate;          // PEM files for the TLS port; empty: no TLS port
        QString key;
    };

    explicit NgircdServer(Options options);
    ~NgircdServer();
    NgircdServer(const NgircdServer&) = delete;
    NgircdServer& operator=(const NgircdServer&) = delete;

    // Writes the configuration (once), starts the server and waits until it listens; false with
    // Error() telling why.
    bool Start();
    // Terminates the server; its clients lose their connections.
    void Stop() { m_process.Stop(); }
    bool IsRunning() const { return m_process.IsRunning(); }

    std::uint16_t Port() const { return m_port; }
    std::uint16_t TlsPort() const { return m_tlsPort; }
    // What the server has logged so far.
    QByteArray Output() { return m_process.Output(); }
    QString Error() const { return m_error; }

private:
    bool WriteConfiguration();

    Options m_options;
    TempFolder m_folder;
    PeerProcess m_process;
    std::uint16_t m_port = 0;
    std::uint16_t m_tlsPort = 0;
    bool m_written = false;
    QString m_error;
};
