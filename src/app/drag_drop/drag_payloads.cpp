#include "app/drag_drop/drag_payloads.h"

#include <QtEndian>

namespace {

constexpr qsizetype kItemBytes = 4;

void AppendItem(QByteArray& bytes, ItemId item)
{
    char raw[kItemBytes];
    qToLittleEndian<quint32>(item, raw);
    bytes.append(raw, kItemBytes);
}

ItemId ReadItem(QByteArrayView bytes)
{
    return qFromLittleEndian<quint32>(bytes.data());
}

void AppendUnit(QByteArray& bytes, char16_t unit)
{
    char raw[2];
    qToLittleEndian<quint16>(unit, raw);
    bytes.append(raw, 2);
}

} // namespace

QByteArray EncodeTreeItemPayload(ItemId item)
{
    QByteArray bytes;
    AppendItem(bytes, item);
    return bytes;
}

std::optional<ItemId> DecodeTreeItemPayload(QByteArrayView bytes)
{
    if (bytes.size() != kItemBytes)
        return std::nullopt;
    const ItemId item = ReadItem(bytes);
    if (item == kNoItem)
        return std::nullopt;
    return item;
}

QByteArray EncodeListItemPayload(ItemId item, const QStringList& nicks)
{
    QByteArray bytes;
    AppendItem(bytes, item);
    for (const QString& nick : nicks) {
        for (QChar c : nick)
            AppendUnit(bytes, c.unicode());
        AppendUnit(bytes, u'\n');
    }
    AppendUnit(bytes, 0);
    return bytes;
}

std::optional<CListItemPayload> DecodeListItemPayload(QByteArrayView bytes)
{
    if (bytes.size() < kItemBytes)
        return std::nullopt;
    const QByteArrayView text = bytes.sliced(kItemBytes);
    if (text.size() % 2 != 0 || text.size() < 2)
        return std::nullopt;
    const qsizetype units = text.size() / 2 - 1;
    if (qFromLittleEndian<quint16>(text.data() + units * 2) != 0)
        return std::nullopt;
    CListItemPayload payload;
    payload.item = ReadItem(bytes);
    if (payload.item == kNoItem)
        return std::nullopt;
    QString nicks(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        nicks[i] = QChar(qFromLittleEndian<quint16>(text.data() + i * 2));
    payload.nicks = nicks.split(u'\n', Qt::SkipEmptyParts);
    return payload;
}

bool IsInvitableNick(const QString& nick)
{
    if (nick.isEmpty())
        return false;
    for (QChar c : nick)
        if (c == u'\r' || c == u'\n' || c == u'\0' || c == u' ' || c == u'\t')
            return false;
    return true;
}
