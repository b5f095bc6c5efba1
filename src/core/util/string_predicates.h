#pragma once

#include <QRegularExpressionMatch>
#include <QString>
#include <QStringView>

// The position of the first c1 that is immediately followed by c2, stepping by whole characters (a
// surrogate pair is one step); -1 when there is none.
qsizetype FindCharPair(QStringView text, QChar c1, QChar c2);

// Exact, case-sensitive comparisons.
inline bool IsSameString(QStringView a, QStringView b)
{
    return a == b;
}
inline bool IsDifferentString(QStringView a, QStringView b)
{
    return a != b;
}

// The text of sub-match n; empty when the group took no part in the match or does not exist.
QString GetSubMatch(const QRegularExpressionMatch& match, int n);
