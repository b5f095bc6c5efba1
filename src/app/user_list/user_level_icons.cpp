#include "app/user_list/user_level_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace {

const QColor kOutline(0x40, 0x40, 0x40);

// The colour of each level: none, voice, half-op, op, admin, owner.
const std::array<QColor, kUserLevelCount> kLevelColours{
    QColor(0xC8, 0xC8, 0xC8), QColor(0x30, 0xA0, 0x40), QColor(0x20, 0xA0, 0xB0),
    QColor(0xE0, 0x80, 0x10), QColor(0xD0, 0x30, 0x30), QColor(0x90, 0x40, 0xC0),
};

// A person: head and shoulders, with a badge of the level's shape at the lower right.
void PaintPerson(QPainter& p, int level)
{
    const QColor colour = kLevelColours[level];
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(level == 0 ? QColor(0xF0, 0xF0, 0xF0) : colour.lighter(150));
    p.drawEllipse(QRectF(4.5, 1.5, 6, 6));
    QPainterPath body;
    body.moveTo(1.5, 14.5);
    body.cubicTo(1.5, 8.5, 13.5, 8.5, 13.5, 14.5);
    body.closeSubpath();
    p.drawPath(body);
    if (level == 0)
        return;
    p.setBrush(colour);
    p.setPen(QPen(Qt::white, 1.0));
    const QRectF badge(9, 9, 7, 7);
    switch (level) {
    case 1: // voice: a round badge
        p.drawEllipse(badge);
        break;
    case 2: // half-op: a half-filled round badge
        p.drawEllipse(badge);
        p.setBrush(Qt::white);
        p.drawPie(badge, 90 * 16, 180 * 16);
        break;
    case 3: { // op: a diamond
        QPolygonF diamond{QPointF(12.5, 8.5), QPointF(16, 12.5), QPointF(12.5, 16), QPointF(9, 12.5)};
        p.drawPolygon(diamond);
        break;
    }
    case 4: // admin: a square
        p.drawRect(badge);
        break;
    default: { // owner: a star
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 == 0 ? 4.0 : 1.8;
            const double angle = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(12.5 + radius * std::cos(angle), 12.5 + radius * std::sin(angle));
        }
        p.drawPolygon(star);
        break;
    }
    }
}

// The other strip: a face whose colour is the level's, and whose mouth grows with the level.
void PaintFace(QPainter& p, int level)
{
    const QColor colour = kLevelColours[level];
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(colour.lighter(level == 0 ? 100 : 130));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kOutline);
    p.drawEllipse(QRectF(4.5, 5, 2, 2));
    p.drawEllipse(QRectF(9.5, 5, 2, 2));
    p.setBrush(Qt::NoBrush);
    const double depth = 0.5 + level * 0.7;
    QPainterPath mouth;
    mouth.moveTo(4.5, 10);
    mouth.quadTo(8, 10 + depth * 2, 11.5, 10);
    p.drawPath(mouth);
}

QPixmap Paint(int level, bool otherStrip)
{
    QPixmap pixmap(kUserIconSize, kUserIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (otherStrip)
        PaintFace(p, level);
    else
        PaintPerson(p, level);
    return pixmap;
}

} // namespace

QPixmap UserLevelIcon(int level, bool otherStrip)
{
    if (level < 0 || level >= kUserLevelCount)
        return QPixmap();
    static std::array<std::array<QPixmap, kUserLevelCount>, 2> icons;
    QPixmap& icon = icons[otherStrip ? 1 : 0][level];
    if (icon.isNull())
        icon = Paint(level, otherStrip);
    return icon;
}
