#include "view/log_view/log_view_painter.h"

#include "view/control_codes.h"
#include "view/theme_apply.h"


namespace {

constexpr QPoint kOutlineOffsets[] = {
    {1, 1},                                                     // shadow
    {-1, 0},  {1, 0},  {0, -1}, {0, 1},                         // outline
    {-2, 0},  {2, 0},  {0, -2}, {0, 2}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, // thick outline, after the four
};

void Invert(QPainter& painter, const QRect& rect)
{
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(rect, Qt::white);
    painter.setCompositionMode(mode);
}

void PaintBackImage(QPainter& painter, QRect client, const QImage& image, int placement)
{
    if (image.isNull() || placement == 0)
        return;
    if (placement == PlaceTile) {
        painter.drawTiledPixmap(client, QPixmap::fromImage(image));
    } else if (placement == PlaceStretch) {
        painter.drawImage(client, image);
    } else {
        painter.drawImage(PlacedImageRect(image.deviceIndependentSize().toSize(), client, placement), image);
    }
}

QColor TextColor(const CLineRun& run, const CLogViewModel& model, const CLogViewLook& look)
{
    if ((run.marks & MarkLink) && look.linkColor != kDefaultColor)
        return ToQColor(look.linkColor);
    if (run.foreground != kDefaultColor)
        return ToQColor(run.foreground);
    const ColorRef style = model.StyleColor(run.style);
    return style != kDefaultColor ? ToQColor(style) : look.windowTextColor;
}

} // namespace

std::span<const QPoint> OutlineOffsets(int styleBits)
{
    const std::span<const QPoint> all(kOutlineOffsets);
    const bool one = styleBits & ViewOutlineOne;
    const bool four = styleBits & ViewOutlineFour;
    if (one && four)
        return all.subspan(1);
    if (four)
        return all.subspan(1, 4);
    if (one)
        return all.first(1);
    return {};
}

QRect PlacedImageRect(QSize image, QRect client, int placement)
{
    int x = client.left() + (client.width() - image.width()) / 2;
    int y = client.top() + (client.height() - image.height()) / 2;
    if (placement & PlaceLeft)
        x = client.left();
    else if (placement & PlaceRight)
        x = client.left() + client.width() - image.width();
    if (placement & PlaceTop)
        y = client.top();
    else if (placement & PlaceBottom)
        y = client.top() + client.height() - image.height();
    return QRect(QPoint(x, y), image);
}

// Calls `draw` for every run of the shown rows with the run, its rectangle and its text origin.
template <class Draw> void ForEachRun(CLogViewModel& model, CQtTextMeasurer& measurer, int scrollX, Draw draw)
{
    const int areaTop = model.TextArea().top();
    for (const CVisibleRow& visible : model.VisibleRows()) {
        const CLineRow& row = visible.Row();
        const int top = areaTop + visible.top;
        int x = model.RowLeft(visible) - scrollX;
        for (const CLineRun& run : row.runs) {
            const CRunFont font = RunFontFor(run.style, run.marks);
            const QRect rect(x, top, run.width, row.height);
            draw(run, font, rect, QPoint(x, top + row.height - run.height + measurer.Ascent(font)));
            x += run.width;
        }
    }
}

void PaintLogView(QPainter& painter, QRect client, CLogViewModel& model, CQtTextMeasurer& measurer,
                  const CLogViewLook& look, int scrollX, std::vector<QRect>& links)
{
    links.clear();
    painter.fillRect(client, look.backColor != kDefaultColor ? ToQColor(look.backColor) : look.windowColor);
    PaintBackImage(painter, client, look.backImage, look.backPlacement);

    ForEachRun(model, measurer, scrollX, [&](const CLineRun& run, const CRunFont&, const QRect& rect, QPoint) {
        if (run.background != kDefaultColor)
            painter.fillRect(rect, ToQColor(run.background));
        if (run.marks & MarkLink)
            links.push_back(rect);
    });

    // The outline: the text of every run without a background of its own, drawn once in the effect
    // colour on a layer that is then laid down at each offset.
    const std::span<const QPoint> outline =
        look.effectColor != kDefaultColor ? OutlineOffsets(model.StyleBits()) : std::span<const QPoint>();
    if (!outline.empty()) {
        const qreal ratio = painter.device()->devicePixelRatioF();
        QImage layer(client.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        QPainter layerPainter(&layer);
        layerPainter.setPen(ToQColor(look.effectColor));
        ForEachRun(model, measurer, scrollX,
                   [&](const CLineRun& run, const CRunFont& font, const QRect&, QPoint origin) {
                       if (run.background != kDefaultColor)
                           return;
                       layerPainter.setFont(measurer.Font(font));
                       layerPainter.drawText(origin - client.topLeft(), run.text);
                   });
        layerPainter.end();
        for (const QPoint& offset : outline)
            painter.drawImage(client.topLeft() + offset, layer);
    }

    ForEachRun(model, measurer, scrollX, [&](const CLineRun& run, const CRunFont& font, const QRect& rect, QPoint origin) {
        painter.setFont(measurer.Font(font));
        painter.setPen(TextColor(run, model, look));
        painter.drawText(origin, run.text);
        if (run.marks & MarkReverse)
            Invert(painter, rect);
    });
}

void InvertSelection(QPainter& painter, CLogViewModel& model, int scrollX)
{
    if (!model.HasSelection())
        return;
    const CTextPosition start = model.SelectionStart();
    const CTextPosition end = model.SelectionEnd();
    const int areaTop = model.TextArea().top();
    for (const CVisibleRow& visible : model.VisibleRows()) {
        if (visible.line < start.line || visible.line > end.line)
            continue;
        const CLineRow& row = visible.Row();
        const int rowLeft = model.RowLeft(visible);
        int left = rowLeft;
        int right = rowLeft + row.width;
        if (visible.line == start.line && start.character > row.firstChar) {
            if (start.character >= row.EndChar())
                continue;
            left = model.CharacterX(visible, start.character);
        }
        if (visible.line == end.line && end.character < row.EndChar()) {
            if (end.character <= row.firstChar)
                continue;
            right = model.CharacterX(visible, end.character);
        }
        if (left < right)
            Invert(painter, QRect(left - scrollX, areaTop + visible.top, right - left, row.height));
    }
}
