#pragma once

#include <QWidget>

class CDockingViewWindow;
class CDockingWindow;

// The tool window of a floating pane. Its title bar belongs to the window manager; the pane's own
// caption band starts a docking drag. Closing it hides the pane; its place and size are the pane's
// float position and size.
class CFloatingFrame : public QWidget
{
public:
    CFloatingFrame(CDockingWindow& host, CDockingViewWindow& frame);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CDockingWindow& m_host;
    CDockingViewWindow& m_frame;
};
