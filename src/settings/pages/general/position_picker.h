#pragma once

#include <QLabel>

// "ドラッグ指定": pressing the left button on it and letting go somewhere on the screen picks that
// screen position. While the button is held the cursor is a cross; Escape, the right or middle button,
// or losing the mouse ends without a position. Drawn like a tool tip.
class CPositionPicker : public QLabel
{
    Q_OBJECT
public:
    explicit CPositionPicker(QWidget* parent = nullptr);

    bool IsPicking() const { return m_picking; }

signals:
    void Picked(QPoint screenPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Start();
    void Finish(bool accepted, QPoint screenPosition = {});

    bool m_picking = false;
};
