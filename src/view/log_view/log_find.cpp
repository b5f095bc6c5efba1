#include "view/log_view/log_find.h"

#include "view/control_codes.h"

std::optional<CFindHit> FindForward(const CLogLineStore& lines, QStringView text, int line, int from)
{
    if (text.isEmpty())
        return std::nullopt;
    for (int i = std::max(line, 0); i < lines.Count(); ++i, from = 0) {
        const QString plain = StripControlCodes(lines.At(i));
        const qsizetype hit = plain.indexOf(text, from, Qt::CaseInsensitive);
        if (hit >= 0)
            return CFindHit{i, int(hit)};
    }
    return std::nullopt;
}

std::optional<CFindHit> FindBackward(const CLogLineStore& lines, QStringView text, int line, int before)
{
    if (text.isEmpty())
        return std::nullopt;
    for (int i = std::min(line, lines.Count() - 1); i >= 0; --i, before = -1) {
        if (before == 0)
            continue;
        const QString plain = StripControlCodes(lines.At(i));
        const qsizetype hit = plain.lastIndexOf(text, before < 0 ? -1 : before - 1, Qt::CaseInsensitive);
        if (hit >= 0)
            return CFindHit{i, int(hit)};
    }
    return std::nullopt;
}
