#include "app/controls/color_request.h"

CSystemColors SystemColorsOf(const QPalette& palette)
{
    return {palette.color(QPalette::WindowText), palette.color(QPalette::ButtonText), palette.color(QPalette::Base),
            palette.color(QPalette::Button)};
}

std::optional<CColorAnswer> ResolveColorRequest(ColorRequestKind kind, ColorRef text, ColorRef back,
                                                const QImage& pattern, const CSystemColors& system)
{
    const bool hasPattern = !pattern.isNull();
    QColor textColor = ToQColor(text);
    QColor backColor = ToQColor(back);
    if (!textColor.isValid() && backColor.isValid())
        textColor = kind == ColorRequestKind::Button ? system.buttonText : system.windowText;
    if (!textColor.isValid() && !backColor.isValid() && !hasPattern)
        return std::nullopt;
    if (!backColor.isValid()) {
        const bool fieldLike = kind == ColorRequestKind::Edit || kind == ColorRequestKind::ListBox;
        backColor = fieldLike ? system.window : system.buttonFace;
        if (kind == ColorRequestKind::ScrollBar)
            return std::nullopt;
    }
    CColorAnswer answer;
    answer.text = textColor;
    answer.opaque = backColor.isValid();
    if (hasPattern)
        answer.back = QBrush(pattern);
    else if (backColor.isValid())
        answer.back = QBrush(backColor);
    else
        answer.back = QBrush(Qt::NoBrush);
    return answer;
}

QPalette ApplyColorAnswer(const QPalette& base, const std::optional<CColorAnswer>& answer)
{
    QPalette palette = base;
    if (!answer)
        return palette;
    if (answer->text.isValid()) {
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
            palette.setColor(QPalette::Active, role, answer->text);
            palette.setColor(QPalette::Inactive, role, answer->text);
        }
    }
    if (answer->opaque) {
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
            palette.setBrush(role, answer->back);
    }
    return palette;
}
