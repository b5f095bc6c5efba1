#include "ngircd_server.h"

#include "free_port.h"

#include <QStringList>

NgircdServer::NgircdServer(Options options) : m_options(std::move(options)) {}

NgircdServer::~NgircdServer()
{
    Stop();
}

bool NgircdServer::WriteConfiguration()
{
    m_port = FindFreePort();
    const bool tls = !m_options.certificate.isEmpty();
    if (tls) {
        do
            m_tlsPort = FindFreePort();
        while (m_tlsPort == m_port);
    }
    QStringList lines{
        "[Global]",
        "Name = irc.test.local",
        "Info = Vesker test server",
        "AdminInfo1 = test",
        "AdminInfo2 = test",
        "AdminEMail = test@irc.test.local",
        "Listen = 127.0.0.1",
        "Ports = " + QString::number(m_port),
        "MotdFile = " + m_folder.Path("motd"),
    };
    if (!m_options.password.isEmpty())
        lines << "Password = " + m_options.password;
    lines << "[Limits]"
          << "MaxConnectionsIP = 0" << "MaxPenaltyTime = 0"
          << "PingTimeout = " + QString::number(m_options.pingTimeout) << "PongTimeout = 5"
          << "[Options]"
          << "DNS = no"
          << "Ident = no"
          << "PAM = no" << QStringLiteral("RequireAuthPing = %1").arg(m_options.requireAuthPing ? "yes" : "no");
    if (tls)
        lines << "[SSL]"
              << "CertFile = " + m_options.certificate << "KeyFile = " + m_options.key
              << "Ports = " + QString::number(m_tlsPort);
    m_folder.WriteBytes("motd", "Vesker test server\n");
    m_folder.WriteBytes("ngircd.conf", lines.join(u'\n').toUtf8() + '\n');
    return true;
}

bool NgircdServer::Start()
{
    if (!m_written)
        m_written = WriteConfiguration();
    // The server leaves root for "nobody" after reading its files; it writes no pid file.
    return m_process.StartServer(QStringLiteral("ngircd"), {"-n", "-f", m_folder.Path("ngircd.conf")},
                                 m_folder.Path(QString()), {m_port, m_tlsPort}, m_error);
}
