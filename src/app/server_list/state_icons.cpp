#include "app/server_list/state_icons.h"

#include "core/server_tree/item_kind.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

const QColor kOutline(0x40, 0x40, 0x40);
const QColor kGreen(0x2E, 0xA0, 0x3C);
const QColor kAmber(0xE8, 0xA0, 0x10);
const QColor kRed(0xD0, 0x30, 0x30);
const QColor kBlue(0x30, 0x70, 0xD0);
const QColor kGrey(0xA8, 0xA8, 0xA8);
const QColor kPale(0xE8, 0xE8, 0xE8);

QPen Pen(const QColor& colour, qreal width = 1.0)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A server: a tower with a lamp; a disconnected one is grey and crossed out.
void PaintServer(QPainter& p, int kind)
{
    const bool offline = kind == kKindServerDisconnected;
    p.setPen(Pen(kOutline));
    p.setBrush(offline ? kPale : QColor(0xC8, 0xD8, 0xF0));
    p.drawRoundedRect(QRectF(3.5, 1.5, 9, 13), 1.5, 1.5);
    p.setPen(Pen(offline ? kGrey : kOutline));
    p.drawLine(QPointF(5.5, 4), QPointF(10.5, 4));
    QColor lamp = kGrey;
    if (kind == kKindServerRegistered)
        lamp = kGreen;
    else if (kind == kKindServerConnecting)
        lamp = kAmber;
    p.setPen(Pen(kOutline));
    p.setBrush(lamp);
    p.drawEllipse(QRectF(4.5, 6.5, 7, 7));
    if (kind == kKindServerConnecting) {
        // The arc of something going on.
        p.setBrush(Qt::NoBrush);
        p.setPen(Pen(kAmber, 1.5));
        p.drawArc(QRectF(10.5, 8.5, 5, 6), 300 * 16, 200 * 16);
    }
    if (offline) {
        p.setPen(Pen(kRed, 2.0));
        p.drawLine(QPointF(10, 10), QPointF(15, 15));
        p.drawLine(QPointF(15, 10), QPointF(10, 15));
    }
}

// A channel: a "#" on a square whose colour tells the state.
void PaintChannel(QPainter& p, int kind)
{
    QColor back = kPale, mark = kGrey;
    switch (kind) {
    case kKindChannelJoined:
        back = kGreen;
        mark = Qt::white;
        break;
    case kKindChannelJoinPending:
        back = QColor(0xFF, 0xE0, 0x90);
        mark = QColor(0x90, 0x60, 0x00);
        break;
    case kKindChannelLeft:
        back = kRed;
        mark = Qt::white;
        break;
    default:
        break;
    }
    p.setPen(Pen(kind == kKindChannelNotJoined ? kGrey : kOutline));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
    p.setPen(Pen(mark, 1.5));
    p.drawLine(QPointF(6.5, 4), QPointF(5.5, 12));
    p.drawLine(QPointF(10.5, 4), QPointF(9.5, 12));
    p.drawLine(QPointF(4, 6.5), QPointF(12, 6.5));
    p.drawLine(QPointF(4, 9.5), QPointF(12, 9.5));
    if (kind == kKindChannelJoinPending) {
        // A small clock: waiting to be joined.
        p.setPen(Pen(kOutline));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(9.5, 9.5, 6, 6));
        p.drawLine(QPointF(12.5, 12.5), QPointF(12.5, 10.8));
        p.drawLine(QPointF(12.5, 12.5), QPointF(14, 12.5));
    }
}

QPainterPath Balloon()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(1.5, 2.5, 13, 9), 3.5, 3.5);
    QPainterPath tail;
    tail.moveTo(4, 10);
    tail.lineTo(3.5, 14.5);
    tail.lineTo(8, 10.5);
    tail.closeSubpath();
    return path.united(tail);
}

// A talk: a speech balloon, blue while open, hollow and grey while the server is offline.
void PaintTalk(QPainter& p, int kind)
{
    const bool open = kind == kKindTalkOpen;
    p.setPen(Pen(open ? kOutline : kGrey));
    p.setBrush(open ? kBlue : QBrush(Qt::NoBrush));
    p.drawPath(Balloon());
    p.setPen(Qt::NoPen);
    p.setBrush(open ? QColor(Qt::white) : kGrey);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QRectF(4.5 + i * 3, 6, 2, 2));
}

// A DCC chat: two arrows facing each other inside a circle; green connected, amber with a dashed ring
// while connecting, grey when closed.
void PaintDccChat(QPainter& p, int kind)
{
    QColor ring = kGrey, fill = kPale, arrows = kGrey;
    if (kind == kKindDccChatConnected) {
        ring = kOutline;
        fill = kGreen;
        arrows = Qt::white;
    } else if (kind == kKindDccChatConnecting) {
        ring = kAmber;
        fill = QColor(0xFF, 0xF0, 0xC8);
        arrows = QColor(0x90, 0x60, 0x00);
    }
    QPen ringPen = Pen(ring, kind == kKindDccChatConnecting ? 1.5 : 1.0);
    if (kind == kKindDccChatConnecting)
        ringPen.setStyle(Qt::DashLine);
    p.setPen(ringPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Pen(arrows, 1.5));
    p.drawLine(QPointF(4, 6), QPointF(11.5, 6));
    p.drawLine(QPointF(9.5, 4), QPointF(11.5, 6));
    p.drawLine(QPointF(12, 10), QPointF(4.5, 10));
    p.drawLine(QPointF(6.5, 12), QPointF(4.5, 10));
    if (kind == kKindDccChatClosed) {
        p.setPen(Pen(kRed, 1.5));
        p.drawLine(QPointF(4, 13), QPointF(12, 3));
    }
}

QPixmap Paint(int kind)
{
    QPixmap pixmap(kStateIconSize, kStateIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (IsServerKind(kind))
        PaintServer(p, kind);
    else if (IsChannelKind(kind))
        PaintChannel(p, kind);
    else if (IsTalkKind(kind))
        PaintTalk(p, kind);
    else
        PaintDccChat(p, kind);
    return pixmap;
}

} // namespace

QPixmap TreeStateIcon(int kind)
{
    if (!IsItemKind(kind))
        return QPixmap();
    static std::array<QPixmap, kKindDccChatClosed + 1> icons;
    QPixmap& icon = icons[kind];
    if (icon.isNull())
        icon = Paint(kind);
    return icon;
}
