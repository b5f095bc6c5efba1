#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

// A server or proxy program that a test starts and that is stopped when the object ends.
class PeerProcess
{
public:
    PeerProcess() = default;
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // Starts the program (stdin stays open as a pipe); false when it cannot be started. What an earlier
    // run printed is forgotten.
    bool Start(const QString& program, const QStringList& arguments, const QString& workingFolder = QString());
    // Starts a server program and waits until it listens on each of the ports that is not 0; false with
    // error telling why.
    bool StartServer(const QString& program, const QStringList& arguments, const QString& workingFolder,
                     std::initializer_list<std::uint16_t> ports, QString& error);
    // Waits until the process accepts connections on 127.0.0.1:port; false if it died or took too long.
    bool WaitListening(std::uint16_t port, int timeoutMs = 10000);
    // Waits until its standard output or error holds the text; false if it died or took too long.
    // This blocks without running the event loop.
    bool WaitForOutput(const QByteArray& text, int timeoutMs = 10000);
    // The first line of standard output (without its line end), waiting for it.
    QByteArray ReadOutputLine(int timeoutMs = 10000);
    void WriteInput(const QByteArray& bytes);
    bool IsRunning() const;
    // Everything it printed so far, standard output and error (for checks and failure messages).
    QByteArray Output();
    // Terminates it (SIGTERM, then SIGKILL) and waits for it.
    void Stop();

private:
    void Collect();

    QProcess m_process;
    QByteArray m_output;
    QByteArray m_stdout;
};
