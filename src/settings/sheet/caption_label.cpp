#include "settings/sheet/caption_label.h"

#include <QLinearGradient>
#include <QPainter>

CCaptionLabel::CCaptionLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setMinimumHeight(fontMetrics().height() + 8);
}

void CCaptionLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPalette& colors = palette();
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, colors.color(QPalette::ButtonText));
    gradient.setColorAt(1, colors.color(QPalette::Button));
    painter.fillRect(rect(), gradient);
    painter.setPen(colors.color(QPalette::Button));
    painter.drawText(rect().adjusted(2, 0, -2, 0), static_cast<int>(alignment()), text());
}
