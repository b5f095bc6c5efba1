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
