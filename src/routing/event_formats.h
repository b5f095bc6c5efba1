#pragma once

#include "view/format_theme.h"

#include <QString>

#include <array>

class CIrcMessage;

// The number of the event format that shows a message: JOINED and PARTED for one's own joins and parts,
// ERRORREPLY for every error numeric, else the format named by the message's command. Commands and
// numerics are looked up by their code; only a command that is not the word of its code (KICKED, or the
// program's own SYSTEM_ALL) is looked up by name.
int EventFormatIdOf(const CIrcMessage& message, bool fromMe);

// The display lines of the event formats, as the routing puts them into lines: a record's style switch
// and text joined once, and joined again only when the record's text changes. UI thread only.
class CEventFormatLines
{
public:
    // The formats must outlive the lines.
    explicit CEventFormatLines(const CFormatTheme& formats) : m_formats(formats) {}

    struct Line
    {
        const QString& text; // valid until the next call for the same record
        int show;            // the EventFormatShow bits
    };
    Line Get(int id);

private:
    struct Joined
    {
        QString source; // the record's text it was made from, shared with the record
        QString line;
    };

    const CFormatTheme& m_formats;
    std::array<Joined, kEventFormatCount> m_joined;
};
