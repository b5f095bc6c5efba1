#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <vector>

// Cuts a text at one delimiter character. Every delimiter ends a token, so "a//b/" at "/" gives
// "a", "", "b", "" (or "a", "b" when empty tokens are skipped); an empty text gives one empty
// token (none when skipped). Out-of-range requests give an empty string, never a null one.
class CTokenizer
{
public:
    CTokenizer() = default;
    CTokenizer(const QString& text, QChar delimiter, bool skipEmpty = false);

    // Replaces any earlier tokens and resets the cursor; returns the token count.
    int Tokenize(const QString& text, QChar delimiter, bool skipEmpty = false);

    int GetCount() const { return static_cast<int>(m_tokens.size()); }

    // Token i, or the empty string when i is negative or not below the count.
    QString GetAt(int i) const;
    // The same without a copy; valid while this tokenizer lives and is not tokenized again.
    QStringView ViewAt(int i) const;

    // The token after the cursor, advancing the cursor; the empty string when there is none
    // (the cursor then stays on the last token).
    QString Next();

private:
    struct Token
    {
        qsizetype start;
        qsizetype length;
    };

    QString m_text;
    std::vector<Token> m_tokens;
    int m_cursor = -1;
};
