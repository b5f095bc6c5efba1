#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The state of a line edit that a completion reads: its text, the caret and the selected range.
struct CCompletionInput
{
    QString text;
    int caret = 0;
    int selectionStart = -1; // -1: nothing selected
    int selectionLength = 0;
};

// What a completion does to the edit: replace [start, start + length) by the nick, and select the
// nick afterwards when the word came from a selection.
struct CCompletionEdit
{
    int start = 0;
    int length = 0;
    QString nick;
    bool selectInserted = false;
};

// Nick completion of one input bar. The word is the selection, or the run of nick characters ('-',
// 'A' to '}', digits) before the caret. The first completion of a word remembers it as the prefix;
// completing again on a nick that begins with the prefix takes the next such nick in the list's order,
// wrapping at the end, so repeated completions cycle through every nick that begins with what the user
// first typed. Nicks and words compare without regard to case.
class CNickCompleter
{
public:
    std::optional<CCompletionEdit> Complete(const CCompletionInput& input, const QStringList& nicks);

    const QString& Prefix() const { return m_prefix; }

private:
    QString m_prefix;
};

// The nick word that ends at the caret, or an empty view.
QStringView NickWordBefore(QStringView text, int caret);
