#pragma once

#include "core/code_converter.h"
#include "core/records/item_attachment.h"
#include "net/socket.h"
#include "platform/item_id.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class CServerTree;
class IDccServers;
class IIrcEventOutput;
class INotifications;
struct CSettings;

// What every chat socket uses; everything must outlive the sockets. output and notifications may be
// null (nothing is shown or played).
struct CDccChatServices
{
    CServerTree& tree;
    const CSettings& settings;     // [DccCtcp] ports and own address
    IDccServers& servers;          // the offer line, the learned address and the proxy of the server
    IIrcEventOutput* output;       // the chat's lines
    INotifications* notifications; // the message sound
};

// The connection of one DCC chat item ("@" and the partner's nick, under its server): offers a chat by
// listening and sending the CTCP offer, or connects to an offered one; sends the user's lines and shows
// what arrives, line by line, guessing each line's encoding. It keeps the item's kind: waiting while
// listening or connecting, connected, closed. Owned by the chat item's record. UI thread only.
class CDccChatSocket : public CSocket, public CItemAttachment
{
public:
    // Bytes kept for a line not yet ended by LF; a full buffer is shown as one line.
    static constexpr int kLineBufferSize = 4095;

    // The converter takes the server's code page (50221 as 50220).
    CDccChatSocket(ItemId chat, const CDccChatServices& services);
    // A chat that is not closed shows its disconnection first (the item's kind is left: it is going).
    ~CDccChatSocket() override;

    // Listens on the first free port of the DCC range and offers it to the partner; false (an error
    // line, the item closed) when no port could be had or the offer could not be sent.
    bool Offer();
    // Connects to an offered chat, through the server's proxy when it uses one.
    bool ConnectToPeer(const QString& host, std::uint16_t port);
    // Shows and sends one line; false on a closed chat.
    bool SendLine(const QString& text);
    // Ends the connection or the offer without a line; the item's kind is left to the caller.
    void Abandon();

    ItemId Chat() const { return m_chat; }
    unsigned CodePage() const { return m_converter.CodePage(); }
    // Received bytes kept for a line whose LF has not come yet.
    int PendingBytes() const { return int(m_buffer.size()); }

protected:
    void OnAccept(int error) override;
    void OnConnect(int error) override;
    void OnReceive(int error) override;
    void OnClose(int error) override;

private:
    ItemId Server() const;
    QString Nick() const;
    void SetKind(int kind);
    // Shows the event in the chat item; false when this object was destroyed meanwhile.
    bool Print(const QString& command, const QString& nick, const QString& text, bool received);
    // Shows the complete lines of the buffer and keeps the rest; false when this object is gone.
    bool TakeLines();
    bool ShowReceivedLine(const char* bytes, int length);

    ItemId m_chat;
    CDccChatServices m_services;
    CCodeConverter m_converter;
    QByteArray m_buffer;
    bool m_open = false; // waiting or connected
};
