#include "settings/pages/general/position_picker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CPositionPicker::CPositionPicker(QWidget* parent) : QLabel(QStringLiteral("ドラッグ指定"), parent)
{
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(fontMetrics().horizontalAdvance(text()) + 12, fontMetrics().height() + 8);
}

void CPositionPicker::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPalette& colors = palette();
    painter.fillRect(rect(), colors.color(QPalette::ToolTipBase));
    painter.setPen(colors.color(QPalette::ToolTipText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void CPositionPicker::Start()
{
    m_picking = true;
    setCursor(Qt::CrossCursor);
    grabMouse(Qt::CrossCursor);
    grabKeyboard();
}

void CPositionPicker::Finish(bool accepted, QPoint screenPosition)
{
    if (!m_picking)
        return;
    m_picking = false;
    releaseKeyboard();
    releaseMouse();
    unsetCursor();
    if (accepted)
        emit Picked(screenPosition);
}

void CPositionPicker::mousePressEvent(QMouseEvent* event)
{
    if (!m_picking) {
        if (event->button() == Qt::LeftButton)
            Start();
        return;
    }
    if (event->button() == Qt::LeftButton)
        Finish(true, event->globalPosition().toPoint());
    else
        Finish(false);
}

void CPositionPicker::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_picking && event->button() == Qt::LeftButton)
        Finish(true, event->globalPosition().toPoint());
}

void CPositionPicker::keyPressEvent(QKeyEvent* event)
{
    if (m_picking && (event->key() == Qt::Key_Escape || (event->modifiers() & Qt::AltModifier)))
        Finish(false);
}

void CPositionPicker::keyReleaseEvent(QKeyEvent* event)
{
    if (m_picking && event->key() == Qt::Key_Escape)
        Finish(false);
}

bool CPositionPicker::event(QEvent* event)
{
    if (m_picking && (event->type() == QEvent::UngrabMouse || event->type() == QEvent::WindowDeactivate ||
                      event->type() == QEvent::Hide))
        Finish(false);
    return QLabel::event(event);
}
