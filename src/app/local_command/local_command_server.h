#pragma once

#include "app/local_command/local_command_codec.h"

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

// Where the lines of other programs go: the program sends the line on the server's connection
// without the plugins' send filter. True when the line was sent.
class ILocalCommandSink
{
public:
    virtual ~ILocalCommandSink() = default;
    virtual bool SendRawLine(ItemId server, const QString& line) = 0;
};

// The local command socket: "VeskerCommand:<user>" in the user's private runtime folder, mode 0600,
// taking messages only from processes of the same user. A client that sends a message that is too
// long or malformed, or that belongs to another user, is dropped.
class CLocalCommandServer : public QObject
{
    Q_OBJECT
public:
    explicit CLocalCommandServer(ILocalCommandSink& sink, QObject* parent = nullptr);
    ~CLocalCommandServer() override;

    // Listens in folder, which must be private (IsPrivateFolder); an old socket file of ours is
    // replaced, which is safe because the caller holds the profile lock. False when the folder is not
    // private or it cannot listen.
    bool Listen(const QString& folder, const QString& userName);
    QString SocketPath() const;

    static QString SocketName(const QString& userName);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* client, QByteArray& pending);

    ILocalCommandSink& m_sink;
    std::unique_ptr<QLocalServer> m_server;
};

// Whether the process at the other end of a connected local socket runs as this user.
bool IsPeerOfSameUser(qintptr socketDescriptor);
