#pragma once

#include "core/regex.h"
#include "core/settings/notification_settings.h"

#include <QString>
#include <QStringList>

#include <array>

#include <string>
#include <vector>

// Finds the user's keywords in a message text and marks them in the keyword style. The keys and the
// URL patterns are compiled once, when the settings are given; a text is then only searched.
//
// A key that is not a valid pattern (with UseRegExp on), an empty key and a key that matches the empty
// text are left out, so they neither mark nor veto anything.
class CKeywordCatcher
{
public:
    CKeywordCatcher() = default;
    // [Keyword] settings and the URL schemes of [LogView].
    CKeywordCatcher(const CKeywordSettings& settings, const QStringList& urlSchemes);

    // Marks every keyword of the text outside the URLs with a switch to the keyword style before it and a
    // switch back after it (nested where keys overlap) and returns true; unchanged and false when no
    // keyword was found, or when an exclusion word was found outside the URLs.
    bool Catch(QString& text) const;

    // The keys left out, by list and position, with the reason (for the settings pages).
    struct SkippedKey
    {
        bool exclusion = false; // an InvalidKey, else a ValidKey
        int index = 0;
        QString error; // the pattern's error; empty for an empty key or one that matches the empty text
    };
    const std::vector<SkippedKey>& SkippedKeys() const { return m_skipped; }

private:
    // A compiled key. A plain key of ASCII characters is also kept as text (in small letters when case
    // is ignored): in a text of ASCII characters it matches just where that text is found, so such a
    // text is searched without the pattern.
    struct Key
    {
        CRegex regex;
        std::u16string literal; // empty unless the key is plain ASCII text
    };
    // A URL pattern, with its scheme in small letters when that is ASCII: a text of ASCII characters
    // without the scheme holds no such URL.
    struct UrlPattern
    {
        CRegex regex;
        std::u16string scheme;
    };
    class CSubject;

    void AddKeys(const QStringList& keys, bool useRegExp, bool caseInsensitive, bool exclusion, std::vector<Key>& into);
    std::vector<CTextSpan> UrlSpans(const QString& text, const CSubject& subject) const;
    static bool Overlaps(const CTextSpan& match, const std::vector<CTextSpan>& spans);
    static std::vector<CTextSpan> FindAll(const Key& key, const QString& text, const CSubject& subject,
                                          bool caseInsensitive);

    void BuildAnyKeyword(const QStringList& keys, bool useRegExp);
    bool MayHoldKeyword(const QString& text) const;
    bool HoldsAsciiLiteral(const QString& text) const;

    std::vector<UrlPattern> m_urlPatterns;
    std::vector<Key> m_exclusions;
    std::vector<Key> m_keywords;
    // Every keyword as one alternative of a single pattern: a text it does not match holds no keyword,
    // so most texts are searched once. Invalid when the keys cannot share a pattern (back references).
    CRegex m_anyKeyword;
    // Whether every keyword is plain ASCII text; then an ASCII text is searched for them in one pass, by
    // the small letters they start with.
    bool m_asciiLiterals = false;
    std::array<bool, 128> m_literalStarts{};
    std::vector<SkippedKey> m_skipped;
    bool m_caseInsensitive = false;
};
