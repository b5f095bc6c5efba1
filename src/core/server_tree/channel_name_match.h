#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Compares channel names the way servers see them: as ISO-2022-JP bytes (code page 50221), without
// regard to ASCII case. A name that coder cannot hold whole (its characters would become "?") is
// compared as UTF-16 with ASCII case folding instead, so two different such names never match.
class CChannelNameMatcher
{
public:
    bool Match(const QString& a, const QString& b) const;

private:
    struct Encoded
    {
        QByteArray bytes;
        bool whole = false;
    };

    Encoded Encode(const QString& name) const;

    // Encoded names, kept because lookups by name run for every received line.
    mutable QHash<QString, Encoded> m_cache;
};
