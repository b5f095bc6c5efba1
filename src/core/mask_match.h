#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>

// Wildcard masks over user addresses ("nick!user@host"): case-insensitive, "*" matches any run of
// characters (the empty run too), "?" exactly one character, and ";" separates alternative patterns
// within one mask. Every other character, "[", "]", "\" and "/" included, stands for itself.
//
// Matching never backtracks or recurses, and its memory is linear in the text and the mask. Each
// alternative reads the text once, in time linear in the text and the alternative, except that a segment
// with "?" (between two "*") costs, for each text character it reads, one step per 64 of its units.

// A text folded once for matching against many masks.
class CMaskSubject
{
public:
    explicit CMaskSubject(QStringView text);

    bool Matches(QStringView mask) const;
    // True when any mask of the list matches; an empty list matches nothing.
    bool MatchesAny(const QStringList& masks) const;

private:
    std::u32string m_text;
};

bool MatchMask(QStringView text, QStringView mask);
