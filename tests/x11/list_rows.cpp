#include "list_rows.h"

#include <algorithm>

namespace {

// Fewer pixels of the colours than this in a line or column are taken for chance pixels of other drawings.
constexpr int kAreaPixels = 20;

bool SameColour(QRgb a, QRgb b)
{
    return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

// The list's colours in one order: the background, the selection, the other fills.
std::vector<QRgb> AllColours(const ListColours& colours)
{
    std::vector<QRgb> all = {colours.background, colours.selection};
    all.insert(all.end(), colours.otherFills.begin(), colours.otherFills.end());
    return all;
}

// The index of the pixel's colour in AllColours, or -1.
int ColourIndex(QRgb pixel, const std::vector<QRgb>& all)
{
    for (std::size_t i = 0; i < all.size(); ++i)
        if (SameColour(pixel, all[i]))
            return int(i);
    return -1;
}

const QRgb* Line(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

} // namespace

QRect ListArea(const QImage& screen, const ListColours& colours)
{
    const QImage image = screen.convertToFormat(QImage::Format_RGB32);
    const std::vector<QRgb> all = AllColours(colours);
    std::vector<int> columns(std::size_t(image.width()), 0);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = Line(image, y);
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            if (ColourIndex(line[x], all) >= 0) {
                ++count;
                ++columns[std::size_t(x)];
            }
        if (count >= kAreaPixels) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    const auto enough = [](int count) { return count >= kAreaPixels; };
    const auto first = std::find_if(columns.begin(), columns.end(), enough);
    const auto last = std::find_if(columns.rbegin(), columns.rend(), enough);
    if (top < 0 || first == columns.end())
        return QRect();
    return QRect(QPoint(int(first - columns.begin()), top), QPoint(int(columns.rend() - last) - 1, bottom));
}

std::vector<ListRow> FindListRows(const QImage& screen, const ListColours& colours)
{
    std::vector<ListRow> rows;
    const QImage image = screen.convertToFormat(QImage::Format_RGB32);
    const QRect area = ListArea(image, colours);
    if (area.isEmpty())
        return rows;
    const std::vector<QRgb> all = AllColours(colours);
    constexpr int kEmpty = -2;
    int previous = kEmpty;
    long long sumX = 0;
    int shown = 0;
    auto finish = [&] {
        if (!rows.empty() && shown > 0)
            rows.back().inside = QPoint(int(sumX / shown), (rows.back().top + rows.back().bottom) / 2);
        sumX = 0;
        shown = 0;
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* line = Line(image, y);
        std::vector<int> counts(all.size(), 0);
        int other = 0;
        long long lineSumX = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            const int index = ColourIndex(line[x], all);
            if (index >= 0) {
                ++counts[std::size_t(index)];
                continue;
            }
            ++other;
            lineSumX += x;
        }
        // A line without any of the list's colours (a focus frame's dotted edge) belongs to the row
        // above it.
        if (std::all_of(counts.begin(), counts.end(), [](int count) { return count == 0; })) {
            if (previous != kEmpty)
                rows.back().bottom = y;
            continue;
        }
        // The line's fill: the most frequent of the list's colours; a line all background is empty.
        const int fill = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
        const int kind = counts[0] == area.width() ? kEmpty : fill;
        if (kind != previous) {
            finish();
            if (kind != kEmpty)
                rows.push_back(ListRow{y, y, kind == 1, QPoint()});
            previous = kind;
        }
        if (kind == kEmpty)
            continue;
        rows.back().bottom = y;
        sumX += lineSumX;
        shown += other;
    }
    finish();
    for (ListRow& row : rows)
        if (row.inside.isNull())
            row.inside = QPoint(area.center().x(), (row.top + row.bottom) / 2);
    return rows;
}
