#include "app/bars/effect_tags.h"

#include <algorithm>

QString ColorTag(int textColorIndex, int backColorIndex)
{
    if (textColorIndex <= 0)
        return QStringLiteral("<C>");
    const QString text = QStringLiteral("%1").arg(textColorIndex - 1, 2, 10, QLatin1Char('0'));
    if (backColorIndex <= 0)
        return QStringLiteral("<C%1>").arg(text);
    return QStringLiteral("<C%1,%2>").arg(text).arg(backColorIndex - 1, 2, 10, QLatin1Char('0'));
}

CEditText InsertEffectTag(const CEditText& edit, std::uint16_t command, int textColorIndex, int backColorIndex)
{
    QString open;
    QString close;
    switch (command) {
    case kEffectBold:
        open = close = QStringLiteral("<B>");
        break;
    case kEffectUnderline:
        open = close = QStringLiteral("<U>");
        break;
    case kEffectReverse:
        open = close = QStringLiteral("<R>");
        break;
    case kEffectStop:
        open = close = QStringLiteral("<S>");
        break;
    case kEffectApplyColor:
        open = ColorTag(textColorIndex, backColorIndex);
        close = QStringLiteral("<C>");
        break;
    default:
        return edit;
    }
    const int size = int(edit.text.size());
    const int start = std::clamp(std::min(edit.selectionStart, edit.selectionEnd), 0, size);
    const int end = std::clamp(std::max(edit.selectionStart, edit.selectionEnd), 0, size);
    CEditText result;
    if (start == end) {
        result.text = edit.text.left(start) + open + edit.text.mid(start);
        result.selectionStart = result.selectionEnd = start + int(open.size());
        return result;
    }
    const QString wrapped = open + edit.text.mid(start, end - start) + close;
    result.text = edit.text.left(start) + wrapped + edit.text.mid(end);
    result.selectionStart = start;
    result.selectionEnd = start + int(wrapped.size());
    return result;
}
