#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// A plain IRC client of a test, on a non-blocking socket to a server on 127.0.0.1: it registers, sends
// lines and answers the server's pings. It reads while the calling thread's event loop runs, so that a
// client under test on the same thread goes on meanwhile.
class IrcTestClient
{
public:
    using LineTest = std::function<bool(const QString& line)>;
    using LineHandler = std::function<void(const QString& line)>;

    IrcTestClient() = default;
    ~IrcTestClient();
    IrcTestClient(const IrcTestClient&) = delete;
    IrcTestClient& operator=(const IrcTestClient&) = delete;

    // Connects and registers under the nick; true once the welcome has come.
    bool Connect(std::uint16_t port, const QByteArray& nick);
    // Sends one line; the CR LF is added.
    void Send(const QByteArray& line);
    // Takes the lines that have arrived into lines, answering PING.
    void Pump();

    // Runs the event loop until a line that no wait has looked at yet passes the test; each line looked
    // at goes to the handler first. The lines after it wait for the next call. False after the time-out.
    bool WaitForLine(const LineTest& done, const LineHandler& handle = {}, int timeoutMs = 10000);
    // The same, for a line that holds the text.
    bool WaitFor(const QByteArray& text, int timeoutMs = 10000);
    // Runs the event loop, taking the lines that arrive meanwhile, until the condition holds; false after
    // the time-out.
    bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

    // Every line received, without its line end.
    QStringList lines;

private:
    int m_fd = -1;
    QByteArray m_pending;
    qsizetype m_next = 0; // the first line that no wait has looked at
};
