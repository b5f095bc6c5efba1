#pragma once

#include <QToolBar>

// The tool bar inside a bar: fixed in place, and drawing no panel of its own, so the frame's background
// shows behind its buttons.
class CBarToolBar : public QToolBar
{
public:
    explicit CBarToolBar(QWidget* parent = nullptr) : QToolBar(parent)
    {
        setMovable(false);
        setFloatable(false);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};
