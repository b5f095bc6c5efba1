#include "dcc/chat/dcc_chat_socket.h"

#include "core/code_page_detect.h"
#include "core/format.h"
#include "core/full_width_kana.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/notification_settings.h"
#include "core/settings/settings.h"
#include "dcc/dcc_address.h"
#include "dcc/dcc_servers.h"
#include "irc/connection/connection_interfaces.h"
#include "irc/output/notifications.h"
#include "irc/protocol/dcc_offer.h"
#include "irc/protocol/irc_message.h"
#include "platform/socket_error.h"

#include <utility>

namespace {

enum ChatText : unsigned
{
    kTextConnecting = 61660, // "%s:%u に接続中..."
    kTextListening = 61661,  // "ポート %u で接続待機中..."
    kTextConnected = 61662,
    kTextDisconnected = 61663, // "切断しました"
};

unsigned ChatCodePage(const CServerItem* server)
{
    const int page = server != nullptr ? server->codePage : 50220;
    return page == 50221 ? 50220u : unsigned(page);
}

} // namespace

CDccChatSocket::CDccChatSocket(ItemId chat, const CDccChatServices& services)
    : m_chat(chat), m_services(services),
      m_converter(ChatCodePage(services.tree.Records().FindServerItem(services.tree.GetParentItem(chat))))
{
    m_buffer.reserve(kLineBufferSize);
}

CDccChatSocket::~CDccChatSocket()
{
    // The item is being deleted: its line is still shown and logged, its kind no longer matters.
    if (m_open && Print(QStringLiteral("SYSTEM"), QString(), LoadResourceString(kTextDisconnected), true))
        Close();
}

ItemId CDccChatSocket::Server() const
{
    return m_services.tree.GetParentItem(m_chat);
}

QString CDccChatSocket::Nick() const
{
    const CChannelItem* record = m_services.tree.Records().FindChannelItem(m_chat);
    return record != nullptr ? record->name.mid(1) : QString();
}

void CDccChatSocket::SetKind(int kind)
{
    m_open = kind != kKindDccChatClosed;
    if (m_services.tree.Contains(m_chat))
        m_services.tree.SetItemKind(m_chat, kind);
}

bool CDccChatSocket::Print(const QString& command, const QString& nick, const QString& text, bool received)
{
    IIrcEventOutput* output = m_services.output;
    const CChannelItem* record = m_services.tree.Records().FindChannelItem(m_chat);
    if (output == nullptr || record == nullptr)
        return true;
    const std::weak_ptr<char> alive = Lifetime();
    const ItemId server = Server();
    CIrcMessage message(server, command, m_services.tree.Records().FindServerItem(server));
    message.nick = nick;
    message.prefix = nick;
    message.channel = record->name;
    message.trailing = text;
    output->Print(message, received);
    return !alive.expired();
}

bool CDccChatSocket::Offer()
{
    Close();
    m_buffer.clear();
    const std::uint16_t port = ListenOnDccPort(*this, m_services.settings.dccCtcp);
    if (port == 0) {
        const int error = GetLastSocketError();
        if (!Print(QStringLiteral("ERROR"), QString(), SocketErrorText(error != 0 ? error : kWsaEaddrinuse), true))
            return false;
        SetKind(kKindDccChatClosed);
        Close();
        return false;
    }
    if (!Print(QStringLiteral("SYSTEM"), QString(), FormatResourceString(kTextListening, unsigned(port)), true))
        return false;
    SetKind(kKindDccChatConnecting);
    AsyncSelect(kFdAccept | kFdClose);
    const ItemId server = Server();
    const QString address =
        DccAddressNumber(DccOwnAddressText(m_services.settings.dccCtcp, m_services.servers.LearnedAddress(server)));
    if (!m_services.servers.SendLine(server, DccChatOfferLine(Nick(), address, port))) {
        OnClose(0);
        return false;
    }
    return true;
}

bool CDccChatSocket::ConnectToPeer(const QString& host, std::uint16_t port)
{
    Close();
    m_buffer.clear();
    if (!Print(QStringLiteral("SYSTEM"), QString(), FormatResourceString(kTextConnecting, host, unsigned(port)), true))
        return false;
    SetKind(kKindDccChatConnecting);
    const CProxySettings proxy = m_services.servers.Proxy(Server());
    SetProxy(proxy.type, proxy.type == kProxyNone ? QString() : proxy.host, proxy.port, proxy.user, proxy.password);
    if (!Connect(host, port, true)) {
        const int error = GetLastSocketError();
        OnClose(error != 0 ? error : kWsaEinval);
        return false;
    }
    return true;
}

void CDccChatSocket::Abandon()
{
    Close();
    m_buffer.clear();
    m_open = false;
}

bool CDccChatSocket::SendLine(const QString& text)
{
    if (!m_open || m_services.tree.GetItemKind(m_chat) == kKindDccChatClosed)
        return false;
    const ItemId server = Server();
    const CServerItem* record = m_services.tree.Records().FindServerItem(server);
    const QString line = record != nullptr && record->codePage == 50220 ? ToFullWidthKana(text) : text;
    QString me = record != nullptr ? record->status.currentNick : QString();
    if (me.isEmpty() && record != nullptr)
        me = record->nickname;
    if (!Print(QStringLiteral("PRIVMSG"), me, line, false))
        return true;
    const QByteArray bytes = m_converter.Encode(line + QStringLiteral("\r\n"));
    if (!bytes.isEmpty())
        Send(bytes);
    return true;
}

void CDccChatSocket::OnAccept(int error)
{
    if (error != 0) {
        OnClose(error);
        return;
    }
    const int accepted = Accept();
    if (accepted < 0)
        return; // nothing pending after all; the next connection is reported again
    Close();
    if (!Attach(accepted, kFdAllEvents)) {
        OnClose(kWsaEnotsock);
        return;
    }
    OnConnect(0);
}

void CDccChatSocket::OnConnect(int error)
{
    if (error != 0) {
        OnClose(error);
        return;
    }
    if (!Print(QStringLiteral("SYSTEM"), QString(), LoadResourceString(kTextConnected), true))
        return;
    SetKind(kKindDccChatConnected);
}

void CDccChatSocket::OnReceive(int error)
{
    if (error != 0)
        return;
    for (;;) {
        const int kept = int(m_buffer.size());
        m_buffer.resize(kLineBufferSize);
        const int count = Receive(m_buffer.data() + kept, kLineBufferSize - kept);
        m_buffer.resize(kept + (count > 0 ? count : 0));
        if (count <= 0)
            return;
        if (!TakeLines())
            return;
    }
}

bool CDccChatSocket::TakeLines()
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = m_buffer.indexOf('\n', start);
        if (lf < 0)
            break;
        qsizetype end = lf;
        if (end > start && m_buffer[end - 1] == '\r')
            --end;
        if (!ShowReceivedLine(m_buffer.constData() + start, int(end - start)))
            return false;
        start = lf + 1;
    }
    m_buffer.remove(0, start);
    // A line that fills the whole buffer without its LF goes on as it is rather than stall the chat.
    if (m_buffer.size() >= kLineBufferSize) {
        const QByteArray full = std::exchange(m_buffer, QByteArray());
        m_buffer.reserve(kLineBufferSize);
        return ShowReceivedLine(full.constData(), int(full.size()));
    }
    return true;
}

bool CDccChatSocket::ShowReceivedLine(const char* bytes, int length)
{
    const int guess = DetectCodePage(bytes, length);
    if (guess == 50220 || guess == 65001)
        m_converter = CCodeConverter(unsigned(guess));
    const QString text = m_converter.Decode(QByteArrayView(bytes, length));
    if (text.isEmpty())
        return true;
    if (!Print(QStringLiteral("PRIVMSG"), Nick(), text, true))
        return false;
    if (m_services.notifications != nullptr)
        m_services.notifications->PlayEventSound(m_chat, kSoundDccChatMessage);
    return true;
}

void CDccChatSocket::OnClose(int error)
{
    if (error > 0 && !Print(QStringLiteral("ERROR"), QString(), ErrorText(error), true))
        return;
    if (!Print(QStringLiteral("SYSTEM"), QString(), LoadResourceString(kTextDisconnected), true))
        return;
    SetKind(kKindDccChatClosed);
    Close();
}
