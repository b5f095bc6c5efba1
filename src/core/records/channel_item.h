#pragma once

#include "core/groups/group_masks.h"
#include "core/records/item_attachment.h"

#include <QString>

// The live state of a channel, talk or DCC chat, kept by the dispatcher; empty in a new record.
struct CChannelStatus
{
    QString joinedName;   // the name under which the channel was joined
    QString modes;        // current modes, "+" and the letters, then the parameters
    QString topic;        // current topic
    QString restoreTopic; // topic to set again on joining
    int queryFlags = 0;   // bit 0 MODE queried, bit 1 WHO queried, bit 2 rejoin after the part
    int flags = 0;        // further state bits of the dispatcher
};

enum ChannelQueryFlag
{
    kQueriedMode = 0x1,
    kQueriedWho = 0x2,
    kRejoinAfterPart = 0x4,
};

// One channel, talk or DCC chat item ("@" and the nick for a DCC chat): its items.ini settings (in
// file order), its live status, its log file and, for a DCC chat, its chat socket.
struct CChannelItem
{
    QString name;
    QString password; // channel key
    QString mode = QStringLiteral("+sn");
    QString topic;
    int hotKey = 0; // key code: virtual key in bits 0-7, modifier flags in bits 8-15
    int autoJoin = 0;
    int unreadNotify = 1;
    int eventNotify = 1;
    int catchKeyword = 1;
    CGroupMasks groupMasks;

    CChannelStatus status;
    int orderKey = 0; // used only while a dropped item is being placed

    // Owned, and not taken by copies: the log file (a CLogFile) and the DCC chat socket (a CDccChatSocket).
    CAttachmentSlot logFile;
    CAttachmentSlot chatSocket;
};
