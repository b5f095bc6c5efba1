#pragma once

#include "platform/item_id.h"

#include <QString>
#include <QStringView>

#include <cstdint>

// The DCC offers that come in as CTCP texts ("DCC SEND name address port size [mode [:local name]]",
// "DCC ACCEPT name port position", "DCC RESUME name port position", "DCC CHAT chat address port"), taken
// apart at blanks. Missing pieces give empty texts and zeros.

// A file offered to us.
struct CDccFileOffer
{
    ItemId server = kNoItem;
    QString nick;        // the sender
    QString offeredName; // the name as offered
    // The offered name, or the text after a ":" as the eighth piece, made a file name of the receive
    // folder (DccSafeFileName), so that the sender cannot name a place outside it; empty when nothing
    // of it names a file there.
    QString localName;
    QString host; // dotted, or the address piece as it stands
    std::uint16_t port = 0;
    std::uint64_t size = 0;
    int mode = 0;       // below 2 the receiver acknowledges
    bool start = false; // accepted: start when a place is free
};

// ACCEPT (for the receive list) or RESUME (for the send list).
struct CDccResumePosition
{
    ItemId server = kNoItem;
    QString nick;
    std::uint16_t port = 0;
    std::uint64_t position = 0;
};

// A chat offered to us.
struct CDccChatOffer
{
    ItemId server = kNoItem;
    QString nick;
    QString address; // dotted, or as it stands
    std::uint16_t port = 0;
};

// The kind of an offer: its second piece upper-cased ("SEND", "CHAT"...).
QString DccOfferKind(QStringView ctcpText);

// The second and third piece joined as the offer is shown: "CHAT: chat".
QString DccOfferSummary(QStringView ctcpText);

// An address piece made of decimal digits only is an IPv4 address as an unsigned number, most
// significant byte first (3232235777 is "192.168.1.1"); any other piece (a host name) stays as it is.
QString DccAddressText(QStringView piece);

CDccFileOffer ParseDccSend(QStringView ctcpText);
CDccResumePosition ParseDccResumePosition(QStringView ctcpText);
CDccChatOffer ParseDccChat(QStringView ctcpText);

// ---- names of received files ----------------------------------------------------------------------

// A name from the network (or typed by the user) as a file of the receive folder: only what follows its
// last slash or backslash, without control characters; empty when that is empty, "." or ".."; else a
// leading "." is made "_" (no hidden files).
QString DccSafeFileName(QStringView name);

// ---- offers we send -------------------------------------------------------------------------------

// The last part of a path: what follows its last slash or backslash.
QStringView DccPathFileName(QStringView path);

// The name a file is announced under: the last part of its path, blanks made "_".
QString DccWireFileName(QStringView path);

// The address number an offer carries: the text resolved to IPv4 as the decimal number of its host-order
// value (192.168.0.1 is "3232235521"); the text itself when it cannot be resolved.
QString DccAddressNumber(const QString& addressText);

// The PRIVMSG lines of the offers, each with its CTCP delimiters and without a line end.
QString DccSendOfferLine(const QString& nick, const QString& fileName, const QString& address, std::uint16_t port,
                         std::uint64_t size);
// The extended offer: mode 2 and, after the colon, the unaltered file name.
QString DccSendOfferLineExtended(const QString& nick, const QString& fileName, const QString& address,
                                 std::uint16_t port, std::uint64_t size, const QString& realName);
QString DccResumeLine(const QString& nick, const QString& offeredName, std::uint16_t port, std::uint64_t position);
QString DccAcceptLine(const QString& nick, const QString& fileName, std::uint16_t port, std::uint64_t position);
QString DccChatOfferLine(const QString& nick, const QString& address, std::uint16_t port);

struct CDccCtcpSettings;

// The own address announced in offers: [DccCtcp] MyAddress, else the address the server connection
// learned, else 127.0.0.1.
QString DccOwnAddressText(const CDccCtcpSettings& settings, const QString& learnedAddress);
