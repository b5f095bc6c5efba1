#include "irc/protocol/dcc_offer.h"

#include "core/util/decimal_text.h"
#include "irc/protocol/ctcp_reply.h"
#include "platform/wide_format.h"

#include <QList>

#include <algorithm>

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

// The name as a file of the receive folder: what follows its last slash or backslash; a name that would
// leave the folder ("." or "..", or nothing after the last separator) becomes "_". Empty stays empty.
QString ReceivedFileName(QStringView name)
{
    if (name.isEmpty())
        return QString();
    const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const QStringView file = name.mid(separator + 1);
    if (file.isEmpty() || file == u"." || file == u"..")
        return QStringLiteral("_");
    return file.toString();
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
    offer.localName = ReceivedFileName(local);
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
