#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

// One accepted connection of a ScriptedPeer, with blocking helpers that give up after a time-out or
// when the peer is being stopped.
class PeerConnection
{
public:
    PeerConnection(int fd, int stopFd) : m_fd(fd), m_stopFd(stopFd) {}

    // Exactly count bytes, or what came before the close or the time-out.
    QByteArray Read(int count, int timeoutMs = 5000);
    // Bytes up to and including the next LF (or what came before a close or the time-out).
    QByteArray ReadLine(int timeoutMs = 5000);
    bool Write(const QByteArray& bytes);
    // Waits until the other side closes (true) or the time-out passes.
    bool WaitClosed(int timeoutMs = 5000);
    // Waits until the peer is stopped, keeping the connection open and silent.
    void Hold();
    // Closes with a reset instead of an orderly close.
    void Reset();
    int Handle() const { return m_fd; }

private:
    bool WaitReadable(int timeoutMs);

    int m_fd;
    int m_stopFd;
};

// A TCP server on 127.0.0.1 at a port of its own that plays a script on each connection, one after the
// other, on a thread of its own: for the replies real peers cannot be made to give.
class ScriptedPeer
{
public:
    using Script = std::function<void(PeerConnection&)>;

    explicit ScriptedPeer(Script script);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    std::uint16_t Port() const { return m_port; }
    int Connections() const { return m_connections.load(); }
    // True once every accepted connection's script has ended.
    bool Idle() const { return m_running.load() == 0; }

private:
    void Serve();

    Script m_script;
    int m_listenFd = -1;
    int m_stopPipe[2] = {-1, -1};
    std::uint16_t m_port = 0;
    std::atomic<int> m_connections{0};
    std::atomic<int> m_running{0};
    std::thread m_thread;
};

// A script that writes the greeting, then sends back every line it reads until the client closes or stays
// silent for 5 s.
ScriptedPeer::Script GreetAndEcho(const QByteArray& greeting);

// A port on 127.0.0.1 whose listen queue is full, so that a new connect gets no answer at all.
class SilentListener
{
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::uint16_t Port() const { return m_port; }
    bool IsFull() const { return m_full; }

private:
    int m_listenFd = -1;
    int m_filler = -1;
    std::uint16_t m_port = 0;
    bool m_full = false;
};
