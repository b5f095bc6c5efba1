#pragma once

#include "platform/item_id.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// The private formats of the drags between the server tree and the user list.
inline const QString kTreeItemFormat = QStringLiteral("Vesker_TreeItem");
inline const QString kListItemFormat = QStringLiteral("Vesker_ListItem");

// "Vesker_TreeItem": the dragged item as 4 bytes, little-endian.
QByteArray EncodeTreeItemPayload(ItemId item);
// The item of exactly 4 bytes that are not 0; nothing otherwise. The item still has to be looked up.
std::optional<ItemId> DecodeTreeItemPayload(QByteArrayView bytes);

// "Vesker_ListItem": the item whose users were dragged (4 bytes, little-endian), then each nick followed
// by LF, as UTF-16LE, then a 0 unit.
struct CListItemPayload
{
    ItemId item = kNoItem;
    QStringList nicks; // the pieces between the line feeds, empty ones skipped
};

QByteArray EncodeListItemPayload(ItemId item, const QStringList& nicks);
// Nothing for fewer than 4 bytes, an odd text length, a text that does not end with its 0 unit, or an
// item of 0. Nicks are not checked here (IsInvitableNick).
std::optional<CListItemPayload> DecodeListItemPayload(QByteArrayView bytes);

// A nick that may go into a command line: not empty, and without CR, LF, NUL, blank or tab.
bool IsInvitableNick(const QString& nick);
