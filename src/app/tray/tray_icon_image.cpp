#include "app/tray/tray_icon_image.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int kDigitWidth = 5;
constexpr int kDigitHeight = 7;

constexpr std::uint8_t kDigits[10][kDigitHeight] = {
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, // 9
};


constexpr QRgb kFills[3] = {qRgb(0xD8, 0xD8, 0xD8), qRgb(0x2F, 0x6F, 0xD0), qRgb(0xE8, 0x6A, 0x10)};
constexpr QRgb kEdges[3] = {qRgb(0x70, 0x70, 0x70), qRgb(0x17, 0x3C, 0x80), qRgb(0x8A, 0x3A, 0x00)};

void DrawBubble(QImage& image, int index)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(0.5, 0.5, 15, 12), 3, 3);
    QPainterPath tail;
    tail.moveTo(3, 12);
    tail.lineTo(3, 15.5);
    tail.lineTo(7.5, 12);
    tail.closeSubpath();
    painter.setPen(QPen(QColor(kEdges[index]), 1));
    painter.setBrush(QColor(kFills[index]));
    painter.drawPath(bubble.united(tail));
}

void DrawDigit(QImage& image, int digit, int x, int y)
{
    const QRgb color = kTrayDigitColor.rgba();
    for (int row = 0; row < kDigitHeight; ++row)
        for (int column = 0; column < kDigitWidth; ++column)
            if (kDigits[digit][row] & (0x10 >> column))
                image.setPixel(x + column, y + row, color);
}

} // namespace

int TrayIconIndex(std::uint32_t unreadWord)
{
    if ((unreadWord >> 16) != 0)
        return 2;
    return (unreadWord & 0xFFFF) != 0 ? 1 : 0;
}

const std::uint8_t* TrayDigitRows(int digit)
{
    return kDigits[std::clamp(digit, 0, 9)];
}

QImage TrayIconImage(std::uint32_t unreadWord)
{
    QImage image(kTrayIconSize, kTrayIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int index = TrayIconIndex(unreadWord);
    DrawBubble(image, index);
    if (index != 0) {
        const int count = std::min<int>(static_cast<int>(unreadWord & 0xFFFF), 99);
        DrawDigit(image, count / 10, kTrayTensX, kTrayDigitsY);
        DrawDigit(image, count % 10, kTrayUnitsX, kTrayDigitsY);
    }
    return image;
}
