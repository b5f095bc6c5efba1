#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// A stretch [start, end) of a text, in UTF-16 units.
struct CTextSpan
{
    qsizetype start = 0;
    qsizetype end = 0;

    qsizetype Length() const { return end - start; }
    bool operator==(const CTextSpan&) const = default;
};

// A regular expression that a user wrote (keywords, macro masks, input checks), compiled once and then
// matched many times. Patterns are ECMAScript-style as PCRE2 reads them; "\uXXXX" is taken as the
// character of that code. Case-insensitive matching folds Unicode letters (fullwidth ones too).
// A pattern that does not compile never throws: it matches nothing, and ErrorText says why.
class CRegex
{
public:
    // Matches nothing.
    CRegex() = default;
    explicit CRegex(const QString& pattern, bool caseInsensitive = false);

    // A pattern that matches the text as it stands, every character taken literally.
    static CRegex Literal(QStringView text, bool caseInsensitive = false);
    // The text with every character that is special in a pattern escaped.
    static QString Escape(QStringView text);

    const QString& Pattern() const { return m_pattern; }
    bool IsValid() const { return m_valid; }
    // Why the pattern does not compile, and where (a position in the pattern as written); empty and -1
    // when it compiles.
    QString ErrorText() const;
    qsizetype ErrorOffset() const;

    // Whether the pattern matches the empty text (such a pattern would hit every text somewhere).
    bool MatchesEmpty() const;
    // A match anywhere in the text.
    bool Contains(QStringView text) const;
    // The first match at or after from; false when there is none.
    bool Find(QStringView text, CTextSpan& match, qsizetype from = 0) const;
    // A match of the whole text.
    bool MatchesWhole(QStringView text) const;
    // The same, giving the texts of capture groups 1 to n in order (empty for a group that took no part).
    bool MatchesWhole(QStringView text, QStringList& captures) const;
    // Every match, left to right, as a global search finds them (empty matches included).
    std::vector<CTextSpan> FindAll(QStringView text) const;

private:
    const QRegularExpression& Whole() const;

    QString m_pattern;
    QRegularExpression m_expression;
    mutable QRegularExpression m_whole; // the anchored form, for MatchesWhole
    QString m_error;
    qsizetype m_errorOffset = -1;
    bool m_valid = false;
};
