#include "app/local_command/local_command_server.h"

#include "app/startup/private_runtime_folder.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsPeerOfSameUser(qintptr socketDescriptor)
{
    ucred credentials {};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return size == sizeof(credentials) && credentials.uid == ::getuid();
}

CLocalCommandServer::CLocalCommandServer(ILocalCommandSink& sink, QObject* parent)
    : QObject(parent), m_sink(sink)
{
}

CLocalCommandServer::~CLocalCommandServer() = default;

QString CLocalCommandServer::SocketName(const QString& userName)
{
    return QStringLiteral("VeskerCommand:%1").arg(userName);
}

bool CLocalCommandServer::Listen(const QString& folder, const QString& userName)
{
    if (folder.isEmpty() || !IsPrivateFolder(folder))
        return false;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = QDir(folder).filePath(SocketName(userName));
    QLocalServer::removeServer(path);
    // Read and write for this user only (connecting needs write access).
    if (!m_server->listen(path) || ::chmod(QFile::encodeName(path).constData(), 0600) != 0) {
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &CLocalCommandServer::OnNewConnection);
    return true;
}

QString CLocalCommandServer::SocketPath() const
{
    return m_server ? m_server->fullServerName() : QString();
}

void CLocalCommandServer::OnNewConnection()
{
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        if (!IsPeerOfSameUser(client->socketDescriptor())) {
            client->abort();
            client->deleteLater();
            continue;
        }
        // The bytes of a message not yet whole, kept with the client's connection.
        auto pending = std::make_shared<QByteArray>();
        connect(client, &QLocalSocket::readyRead, this, [this, client, pending] { OnReadyRead(client, *pending); });
        if (client->bytesAvailable() > 0)
            OnReadyRead(client, *pending);
    }
}

void CLocalCommandServer::OnReadyRead(QLocalSocket* client, QByteArray& pending)
{
    pending += client->readAll();
    for (;;) {
        CLocalCommand command;
        qsizetype used = 0;
        const ELocalCommandDecode result = DecodeLocalCommand(pending, command, used);
        if (result == ELocalCommandDecode::NeedMore)
            break;
        if (result == ELocalCommandDecode::Refused) {
            client->abort();
            client->deleteLater();
            return;
        }
        pending.remove(0, used);
        const bool sent = command.server != kNoItem && m_sink.SendRawLine(command.server, command.line);
        client->write(EncodeLocalCommandReply(sent));
    }
}
