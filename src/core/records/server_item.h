#pragma once

#include "core/groups/group_masks.h"
#include "core/records/item_attachment.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>

// The live state of a server, kept by the dispatcher; empty in a new record.
struct CServerStatus
{
    QString userModes;                   // own user modes, "+" and the letters
    QString currentNick;                 // own current nick
    QString userName;                    // own user name
    QString host;                        // own host
    QString address;                     // own address text
    int extendedList = 0;                // the server answers the extended channel-list request
    std::uint32_t lastCtcpReplyTick = 0; // time of the last CTCP reply (flood guard)
    int flags = 0;                       // further state bits of the dispatcher
};

// The items.ini ProxyType values (the socket layer numbers them from 1, with 0 for none).
enum ItemProxyType
{
    kItemProxySocks4a = 0,
    kItemProxySocks5 = 1,
    kItemProxyHttpConnect = 2,
};

// One server item: its items.ini settings (in file order), its live status and its connection.
struct CServerItem
{
    QString name;
    QString host;
    int port = 6667;
    int ssl = 0;
    QString sslFingerprint; // pinned SHA-256 certificate fingerprint; empty: the trust store decides
    QString userId = QStringLiteral("UserID");
    QString password;
    QString nickname = QStringLiteral("MyNick");
    QString realname = QStringLiteral("My real name");
    int autoConnect = 0;
    QString partMessage = QStringLiteral("See you...");
    QString quitMessage = QStringLiteral("See you...");
    QString awayMessage = QStringLiteral("Away from keyboard");
    QString userInfo = QStringLiteral("User information");
    int codePage = 50220;
    int invisible = 1;
    int fastQuery = 0;
    QStringList startupCommands;
    int useProxy = 0;
    QString proxyHost;
    int proxyPort = 1080;
    int proxyType = kItemProxySocks4a;
    QString proxyUserId;
    QString proxyPassword;
    std::set<QString> macroSets; // names of the macro sets enabled for this server
    CGroupMasks groupMasks;

    CServerStatus status;
    int orderKey = 0; // used only while a dropped item is being placed

    // The server's connection (a CIrcSocket); owned, and not taken by copies.
    CAttachmentSlot connection;
};
