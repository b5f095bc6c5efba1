#include "irc/protocol/dcc_offer.h"

#include "core/settings/dcc_settings.h"
#include "core/util/decimal_text.h"
#include "irc/protocol/ctcp_reply.h"
#include "platform/wide_format.h"

#include <QList>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <climits>

namespace {

constexpr int kKindPiece = 1;
constexpr int kLocalNamePiece = 7;

QList<QStringView> Pieces(QStringView text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

QStringView PieceAt(const QList<QStringView>& pieces, int i)
{
    return i < pieces.size() ? pieces[i] : QStringView(u"");
}

std::uint16_t PortOf(QStringView piece)
{
    return static_cast<std::uint16_t>(WtoiValue(piece));
}

// A file size as _wtoi64 reads it; a negative number gives 0.
std::uint64_t SizeOf(QStringView text)
{
    const std::int64_t value = Wtoi64Value(text);
    return value < 0 ? 0 : static_cast<std::uint64_t>(value);
}

bool IsDigitsOnly(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Past the offered size a size is negative as _wtoi64 reads it; those are 0 too.
std::int64_t SignedSize(std::uint64_t size)
{
    return size > static_cast<std::uint64_t>(INT64_MAX) ? 0 : static_cast<std::int64_t>(size);
}

} // namespace

QString DccOfferKind(QStringView ctcpText)
{
    return PieceAt(Pieces(ctcpText), kKindPiece).toString().toUpper();
}

QString DccOfferSummary(QStringView ctcpText)
{
    const QList<QStringView> pieces = Pieces(ctcpText);
    return FormatString(u"%s: %s", PieceAt(pieces, 1), PieceAt(pieces, 2));
}

QString DccAddressText(QStringView piece)
{
    if (!IsDigitsOnly(piece))
        return piece.toString();
    const std::uint32_t address = ReadUnsigned32(piece);
    return FormatString(u"%d.%d.%d.%d", (address >> 24) & 0xFF, (address >> 16) & 0xFF, (address >> 8) & 0xFF,
                        address & 0xFF);
}

CDccFileOffer ParseDccSend(QStringView ctcpText)
{
    const QList<QStringView> pieces = Pieces(ctcpText);
    CDccFileOffer offer;
    offer.offeredName = PieceAt(pieces, 2).toString();
    QStringView local = PieceAt(pieces, kLocalNamePiece);
    if (local.startsWith(u':'))
        local = ctcpText.mid(local.data() - ctcpText.data() + 1);
    else
        local = offer.offeredName;
    offer.localName = DccSafeFileName(local);
    offer.host = DccAddressText(PieceAt(pieces, 3));
    offer.port = PortOf(PieceAt(pieces, 4));
    offer.size = SizeOf(PieceAt(pieces, 5));
    offer.mode = WtoiValue(PieceAt(pieces, 6));
    return offer;
}

CDccResumePosition ParseDccResumePosition(QStringView ctcpText)
{
    const QList<QStringView> pieces = Pieces(ctcpText);
    CDccResumePosition resume;
    resume.port = PortOf(PieceAt(pieces, 3));
    resume.position = SizeOf(PieceAt(pieces, 4));
    return resume;
}

CDccChatOffer ParseDccChat(QStringView ctcpText)
{
    const QList<QStringView> pieces = Pieces(ctcpText);
    CDccChatOffer offer;
    offer.address = DccAddressText(PieceAt(pieces, 3));
    offer.port = PortOf(PieceAt(pieces, 4));
    return offer;
}

QStringView DccPathFileName(QStringView path)
{
    return path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}

QString DccSafeFileName(QStringView name)
{
    const QStringView last = DccPathFileName(name);
    QString file;
    file.reserve(last.size());
    for (QChar c : last)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            file.append(c);
    if (file.isEmpty() || file == u"." || file == u"..")
        return QString();
    if (file.startsWith(u'.'))
        file[0] = u'_';
    return file;
}

QString DccWireFileName(QStringView path)
{
    QString name = DccPathFileName(path).toString();
    name.replace(u' ', u'_');
    return name;
}

QString DccAddressNumber(const QString& addressText)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(addressText.toUtf8().constData(), nullptr, &hints, &found) != 0 || found == nullptr)
        return addressText;
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const std::uint32_t number = ntohl(address->sin_addr.s_addr);
    freeaddrinfo(found);
    return FormatString(u"%u", number);
}

QString DccSendOfferLine(const QString& nick, const QString& fileName, const QString& address, std::uint16_t port,
                         std::uint64_t size)
{
    return FormatString(u"PRIVMSG %s :\x01"
                        u"DCC SEND %s %s %u %I64d\x01",
                        nick, fileName, address, unsigned{port}, SignedSize(size));
}

QString DccSendOfferLineExtended(const QString& nick, const QString& fileName, const QString& address,
                                 std::uint16_t port, std::uint64_t size, const QString& realName)
{
    return FormatString(u"PRIVMSG %s :\x01"
                        u"DCC SEND %s %s %u %I64d 2 :%s\x01",
                        nick, fileName, address, unsigned{port}, SignedSize(size), realName);
}

QString DccResumeLine(const QString& nick, const QString& offeredName, std::uint16_t port, std::uint64_t position)
{
    return FormatString(u"PRIVMSG %s :\x01"
                        u"DCC RESUME %s %u %I64d\x01",
                        nick, offeredName, unsigned{port}, SignedSize(position));
}

QString DccAcceptLine(const QString& nick, const QString& fileName, std::uint16_t port, std::uint64_t position)
{
    return FormatString(u"PRIVMSG %s :\x01"
                        u"DCC ACCEPT %s %u %I64d\x01",
                        nick, fileName, unsigned{port}, SignedSize(position));
}

QString DccChatOfferLine(const QString& nick, const QString& address, std::uint16_t port)
{
    return FormatString(u"PRIVMSG %s :\x01"
                        u"DCC CHAT chat %s %u\x01",
                        nick, address, unsigned{port});
}

QString DccOwnAddressText(const CDccCtcpSettings& settings, const QString& learnedAddress)
{
    if (!settings.myAddress.isEmpty())
        return settings.myAddress;
    if (!learnedAddress.isEmpty())
        return learnedAddress;
    return QStringLiteral("127.0.0.1");
}
