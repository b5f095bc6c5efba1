#pragma once

#include "core/code_converter.h"
#include "core/records/item_attachment.h"
#include "irc/connection/send_queue.h"
#include "net/socket.h"
#include "platform/item_id.h"
#include "platform/wide_format.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <memory>

class CIrcMessage;
class CServerTree;
class QTimer;
struct CConnectSettings;
struct CIrcConnectionServices;
struct CServerItem;

// The partial line of a connection: received bytes are appended after it and taken apart at LF.
class CReceiveLineBuffer
{
public:
    static constexpr int kSize = 4096;

    // Where the next read goes, and how much it may bring: at most 4095 bytes with the kept ones.
    char* FreeSpace();
    int FreeSize() const { return kSize - 1 - Kept(); }
    // Takes count bytes that a read put at FreeSpace().
    void Commit(int count) { m_size += count; }

    // The next whole line, without its LF and a CR before it, and cut at a NUL; valid until the next
    // FreeSpace(). False when no LF is left. A line that fills the buffer without an LF comes out
    // as it stands, and its rest, up to the next LF, is dropped as it arrives.
    bool NextLine(QByteArrayView& line);

    int Kept() const { return m_size - m_begin; }
    void Clear();

private:
    char m_data[kSize];
    int m_begin = 0;   // start of the partial line
    int m_scanned = 0; // bytes up to here hold no LF
    int m_size = 0;
    bool m_dropping = false; // the rest of an over-long line is being dropped
};

// The connection of one server item, for the item's whole life (its record owns it). It registers
// with the server, turns received bytes into lines that the plugins, the dispatcher and the macros
// see in turn, sends every outgoing line through Send, which filters, gates by the connection's
// state, echoes and paces the traffic on a thread of its own, and reconnects after a loss.
//
// Settings read when used: [Connect] AutoReconnect, ReconnectInterval, ReconnectFrequency and
// RestoreOnReconnect. UI thread, apart from the sending thread.
class CIrcSocket : public CSocket, public CItemAttachment
{
public:
    // The server record must be registered in the tree already (its code page is taken from it); the
    // tree, the settings and the services (filled by their owner, who may change them while no line is
    // being handled) must outlive the connection. This is how the program's attachment maker makes a
    // server's connection.
    CIrcSocket(ItemId serverItem, CServerTree& tree, const CConnectSettings& settings,
               const CIrcConnectionServices& services);
    ~CIrcSocket() override;

    ItemId ServerItem() const { return m_item; }

    // Starts, or starts again, a connection to the record's host and port: status line, the server item
    // made kKindServerConnecting, proxy and TLS settings, then the connect thread; the outcome comes as
    // OnConnect.
    void Connect();

    // Formats a line (the system's own wide-printf formats; outside text only as an argument) and
    // sends it. 1 when the line was sent, queued or dropped by a plugin; 0 when the connection's
    // state refused it. The line is cut at its first CR, LF or NUL.
    template <typename... Args> int Send(QStringView format, const Args&... args)
    {
        return SendLine(FormatString(format, args...));
    }
    // Sends a line that is already made (no formatting).
    int SendLine(QString line);

    // The next Send also runs the event macros for its line (the user typed it).
    void SetRunMacros() { m_runMacros = true; }
    // The next Send skips the plugins' send filter.
    void SetSkipFilter() { m_skipFilter = true; }

    // Ends the reconnecting: its status line when an attempt was scheduled, the count back to 0.
    void StopReconnect();
    // Erases every queued line; only while no sending thread runs.
    void ClearSendQueue() { m_queue.Clear(); }

    // The reconnect timer's work: connects when the server is disconnected, and stops the timer.
    void OnReconnectTimer();

    unsigned RetryCount() const { return m_retryCount; }
    bool IsReconnectScheduled() const;
    int ReconnectDelayMs() const;
    bool IsSendThreadRunning() const { return m_sendThread.IsRunning(); }
    const CSendQueue& Queue() const { return m_queue; }
    unsigned CodePage() const { return m_converter.CodePage(); }

protected:
    void OnConnect(int error) override;
    void OnReceive(int error) override;
    // error -1: closed by the user after a QUIT, which never reconnects.
    void OnClose(int error) override;

private:
    static constexpr int kClosedByUser = -1;

    void HandleReceivedLine(QByteArrayView bytes);
    void PrintStatus(const QString& text);
    void PrintError(const QString& text);
    void AddTrafficLine(const QString& text);
    void FlushQuit();
    void ShutDownBeforeClose(bool waitForServer);
    void ResetChildItems(int error);
    void ResetLiveStatus(int error);
    int WriteToSocket(const char* data, int length);

    const ItemId m_item;
    CServerTree& m_tree;
    CServerItem* const m_server;
    const CConnectSettings& m_settings;
    const CIrcConnectionServices& m_services;
    unsigned m_retryCount = 0;
    std::atomic<bool> m_runMacros{false};
    std::atomic<bool> m_skipFilter{false};
    CCodeConverter m_converter;
    CReceiveLineBuffer m_receive;
    // Counts the connects and closes, so that a line's handling can tell that the connection it came
    // on ended meanwhile.
    unsigned m_serial = 0;
    std::unique_ptr<QTimer> m_reconnectTimer;
    CSendQueue m_queue;
    CSendQueueThread m_sendThread; // after the queue: it ends first
};

// The connection of a server item of the tree, or null.
CIrcSocket* FindIrcSocket(const CServerTree& tree, ItemId server);

// The code page a connection works with: the record's, with 50221 as 50220.
unsigned ConnectionCodePage(int recordCodePage);

// A copy of a line to be shown or logged, with the password of PASS and OPER masked.
QString MaskPasswords(const CIrcMessage& message);

// The keep-alive timer: every [Connect] PongInterval seconds, when [Connect] ForcePong is set, each
// registered server gets "PONG" with its host name. The main frame runs one for the program.
class CKeepAliveTimer
{
public:
    // The tree and the settings must outlive the timer.
    CKeepAliveTimer(const CServerTree& tree, const CConnectSettings& settings);
    ~CKeepAliveTimer();
    CKeepAliveTimer(const CKeepAliveTimer&) = delete;
    CKeepAliveTimer& operator=(const CKeepAliveTimer&) = delete;

    void Start();
    void Stop();
    bool IsActive() const;
    // The timer's work, then the timer set again with the interval as it is now.
    void Tick();

private:
    const CServerTree& m_tree;
    const CConnectSettings& m_settings;
    std::unique_ptr<QTimer> m_timer;
};
