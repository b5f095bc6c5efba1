#pragma once

#include "platform/item_id.h"

#include <QString>
#include <QStringView>

// Where the lines typed into the main view's input bar go. The program implements it over the server
// connections and DCC chats; tests record what it is given.
class IInputSender
{
public:
    virtual ~IInputSender() = default;
    // Sends a line on the server's connection; with runMacros the line also runs the event macros.
    virtual void SendToServer(ItemId server, const QString& line, bool runMacros) = 0;
    // Sends a text on the DCC chat item's connection.
    virtual void SendToChat(ItemId chat, const QString& text) = 0;
    // The length of a line in bytes in the server's encoding.
    virtual qsizetype EncodedLength(ItemId server, QStringView line) = 0;
};
