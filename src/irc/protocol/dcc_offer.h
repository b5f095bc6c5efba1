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
    // The offered name, or the text after a ":" as the eighth piece, cut to what follows its last slash
    // or backslash, so that the sender cannot name a place outside the receive folder.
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
