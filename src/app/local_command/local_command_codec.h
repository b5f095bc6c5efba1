#pragma once

#include "platform/item_id.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A raw line another program of the same user hands to one of our servers: the server's item id
// (32-bit little-endian), the length of the line (32-bit little-endian), then the line in UTF-8.
// The answer is a 32-bit little-endian 1 when the line was sent, else 0.
struct CLocalCommand
{
    ItemId server = kNoItem;
    QString line; // cut at its first CR, LF or NUL
};

constexpr qsizetype kLocalCommandMaxBytes = 4096; // the whole message, head included
constexpr qsizetype kLocalCommandHeadBytes = 8;

enum class ELocalCommandDecode { NeedMore, Complete, Refused };

// Decodes the message at the front of bytes. Complete fills command and used (the bytes it took);
// Refused for a message longer than kLocalCommandMaxBytes or a line that is not UTF-8.
ELocalCommandDecode DecodeLocalCommand(QByteArrayView bytes, CLocalCommand& command, qsizetype& used);

QByteArray EncodeLocalCommand(ItemId server, const QString& line);
QByteArray EncodeLocalCommandReply(bool sent);
