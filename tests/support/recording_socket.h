#pragma once

#include "net/socket.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// A CSocket that records its notifications ("connect 0", "receive 0", ...) and, when it reads, the
// bytes it received; for tests of the socket layer and of what is built on it.
class RecordingSocket : public CSocket
{
public:
    // Read in OnReceive until the socket has nothing more (on by default).
    bool readOnReceive = true;
    // Start TLS in OnConnect (as an IRC connection does for a TLS server) and send this right after.
    bool startTlsOnConnect = false;
    QByteArray sendOnConnect;
    // Called at the end of each notification, with its name.
    std::function<void(const QString&)> after;

    QStringList events;
    QByteArray received;
    int lastError = -1;

    int Count(const QString& name) const
    {
        int count = 0;
        for (const QString& e : events)
            count += e.startsWith(name + u' ') ? 1 : 0;
        return count;
    }
    bool Has(const QString& event) const { return events.contains(event); }

protected:
    void OnAccept(int error) override { Record("accept", error); }
    void OnConnect(int error) override
    {
        if (error == 0 && startTlsOnConnect)
            StartSsl();
        if (error == 0 && !sendOnConnect.isEmpty())
            Send(sendOnConnect);
        Record("connect", error);
    }
    void OnReceive(int error) override
    {
        if (readOnReceive) {
            char buffer[4096];
            int n;
            while ((n = Receive(buffer, sizeof buffer)) > 0)
                received.append(buffer, n);
        }
        Record("receive", error);
    }
    void OnSend(int error) override { Record("send", error); }
    void OnOutOfBandData(int error) override { Record("oob", error); }
    void OnClose(int error) override { Record("close", error); }

private:
    void Record(const QString& name, int error)
    {
        events << name + u' ' + QString::number(error);
        lastError = error;
        if (after)
            after(name);
    }
};
