#include "core/tokenizer.h"

CTokenizer::CTokenizer(const QString& text, QChar delimiter, bool skipEmpty)
{
    Tokenize(text, delimiter, skipEmpty);
}

int CTokenizer::Tokenize(const QString& text, QChar delimiter, bool skipEmpty)
{
    m_text = text;
    m_tokens.clear();
    m_cursor = -1;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = m_text.indexOf(delimiter, start);
        qsizetype stop = end < 0 ? m_text.size() : end;
        if (stop > start || !skipEmpty)
            m_tokens.push_back({start, stop - start});
        if (end < 0)
            break;
        start = end + 1;
    }
    return GetCount();
}

QStringView CTokenizer::ViewAt(int i) const
{
    if (i < 0 || i >= GetCount())
        return u"";
    const Token& token = m_tokens[static_cast<size_t>(i)];
    return QStringView(m_text).mid(token.start, token.length);
}

QString CTokenizer::GetAt(int i) const
{
    QStringView token = ViewAt(i);
    if (token.isEmpty())
        return QStringLiteral("");
    return token.toString();
}

QString CTokenizer::Next()
{
    if (m_cursor + 1 >= GetCount())
        return QStringLiteral("");
    ++m_cursor;
    return GetAt(m_cursor);
}
