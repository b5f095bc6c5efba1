#include "core/util/string_predicates.h"

qsizetype FindCharPair(QStringView text, QChar c1, QChar c2)
{
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == c1 && i + 1 < text.size() && text[i + 1] == c2)
            return i;
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        i += pair ? 2 : 1;
    }
    return -1;
}

QString GetSubMatch(const QRegularExpressionMatch& match, int n)
{
    const QString text = match.captured(n);
    return text.isNull() ? QStringLiteral("") : text;
}
