#pragma once

#include "platform/item_id.h"
#include "settings/dialogs/dialog_fields.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

class CServerTree;
struct CChannelItem;

// The channel dialog's checks, in order: the name (required, a channel name), the key, then, with a
// server, that no other child of the server (one whose record is not edited) already has the name.
std::optional<CFieldFault> CheckChannelFields(const QString& name, const QString& password, const CServerTree& tree,
                                              ItemId server, const CChannelItem* edited);

// A line of the import text that cannot be taken: where it stands in the text (with each CR LF taken as
// one LF, as an edit field holds it) and why.
struct CImportFault
{
    qsizetype start = 0;
    qsizetype length = 0;
    unsigned stringId = 0;
    QString argument; // the name of the existing child
};

// The channel names of the import text, one a line (empty lines skipped; an empty text gives one empty
// name), or the first line that is no channel name or, with a server, names a child of the server.
std::variant<QStringList, CImportFault> ParseImportedChannels(const QString& text, const CServerTree& tree,
                                                              ItemId server);
