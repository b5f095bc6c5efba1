#include "view/main_view/nick_completion.h"

namespace {

bool IsNickWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'-' || (u >= u'A' && u <= u'}') || (u >= u'0' && u <= u'9');
}

bool BeginsWith(const QString& nick, const QString& prefix)
{
    return nick.startsWith(prefix, Qt::CaseInsensitive);
}

// The first nick from `from` on that begins with prefix, or -1.
qsizetype FindPrefixed(const QStringList& nicks, const QString& prefix, qsizetype from)
{
    for (qsizetype i = from; i < nicks.size(); ++i) {
        if (BeginsWith(nicks[i], prefix))
            return i;
    }
    return -1;
}

} // namespace

QStringView NickWordBefore(QStringView text, int caret)
{
    if (caret < 0 || caret > text.size())
        return {};
    qsizetype start = caret;
    while (start > 0 && IsNickWordChar(text[start - 1]))
        --start;
    return text.mid(start, caret - start);
}

std::optional<CCompletionEdit> CNickCompleter::Complete(const CCompletionInput& input, const QStringList& nicks)
{
    CCompletionEdit edit;
    QString word;
    if (input.selectionStart >= 0 && input.selectionLength > 0) {
        word = input.text.mid(input.selectionStart, input.selectionLength);
        edit.start = input.selectionStart;
        edit.length = int(word.size());
        edit.selectInserted = true;
    } else {
        const QStringView found = NickWordBefore(input.text, input.caret);
        if (found.isEmpty())
            return std::nullopt;
        word = found.toString();
        edit.start = input.caret - int(found.size());
        edit.length = int(found.size());
    }

    qsizetype row = -1;
    if (!m_prefix.isEmpty()) {
        for (qsizetype i = FindPrefixed(nicks, m_prefix, 0); i >= 0; i = FindPrefixed(nicks, m_prefix, i + 1)) {
            if (nicks[i].compare(word, Qt::CaseInsensitive) == 0) {
                row = FindPrefixed(nicks, m_prefix, i + 1);
                if (row < 0)
                    row = FindPrefixed(nicks, m_prefix, 0);
                break;
            }
        }
    }
    if (row < 0) {
        m_prefix = word;
        row = FindPrefixed(nicks, m_prefix, 0);
    }
    if (row < 0)
        return std::nullopt;
    edit.nick = nicks[row];
    return edit;
}
