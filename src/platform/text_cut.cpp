#include "platform/text_cut.h"

qsizetype CutLength(QStringView text, qsizetype maxUnits)
{
    if (maxUnits <= 0)
        return 0;
    if (text.size() <= maxUnits)
        return text.size();
    if (text[maxUnits - 1].isHighSurrogate() && text[maxUnits].isLowSurrogate())
        return maxUnits - 1;
    return maxUnits;
}

QString CutText(const QString& text, qsizetype maxUnits)
{
    const qsizetype keep = CutLength(text, maxUnits);
    return keep == text.size() ? text : text.left(keep);
}

QStringView FirstLineOf(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return text.first(i);
    }
    return text;
}
