#include "inspircd_server.h"

#include "free_port.h"

#include <QStringList>

InspircdServer::InspircdServer() : InspircdServer(Options()) {}

InspircdServer::InspircdServer(Options options) : m_options(std::move(options)) {}

InspircdServer::~InspircdServer()
{
    Stop();
}

bool InspircdServer::WriteConfiguration()
{
    m_port = FindFreePort();
    const QString folder = m_folder.Path(QString());
    const QStringList lines{
        QStringLiteral("<server name=\"%1\" description=\"Vesker test server\" network=\"VeskerTest\">")
            .arg(m_options.serverName),
        QStringLiteral("<admin name=\"test\" nick=\"test\" email=\"test@%1\">").arg(m_options.serverName),
        QStringLiteral("<bind address=\"127.0.0.1\" port=\"%1\" type=\"clients\">").arg(m_port),
        // No flood limits, no DNS or ident lookups: tests connect and talk at once.
        QStringLiteral("<connect allow=\"*\" timeout=\"60\" threshold=\"1000\" commandrate=\"100000\" fakelag=\"no\" "
                       "pingfreq=\"%1\" localmax=\"100\" globalmax=\"100\" resolvehostnames=\"no\" useident=\"no\">")
            .arg(m_options.pingFrequency),
        QStringLiteral("<files motd=\"%1/motd.txt\">").arg(folder),
        QStringLiteral("<dns server=\"127.0.0.1\" timeout=\"1\">"),
        QStringLiteral("<pid file=\"%1/inspircd.pid\">").arg(folder),
    };
    m_folder.WriteBytes(QStringLiteral("motd.txt"), "Vesker test server\n");
    m_folder.WriteBytes(QStringLiteral("inspircd.conf"), lines.join(u'\n').toUtf8() + '\n');
    return true;
}

bool InspircdServer::Start()
{
    if (!m_written)
        m_written = WriteConfiguration();
    const QStringList arguments{QStringLiteral("--config"), m_folder.Path(QStringLiteral("inspircd.conf")),
                                QStringLiteral("--nofork"), QStringLiteral("--runasroot"), QStringLiteral("--nolog")};
    return m_process.StartServer(QStringLiteral("inspircd"), arguments, m_folder.Path(QString()), {m_port}, m_error);
}
