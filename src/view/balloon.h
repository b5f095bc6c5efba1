#pragma once

#include "core/settings/notification_settings.h"

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>

class QLabel;

// Where the notification balloon goes and how long it stays, from the [Unread] balloon settings.
// Rectangles are screen coordinates; a point on a right or bottom edge lies just outside the area, as
// the corner of the area it is.
class CBalloonPlacement
{
public:
    explicit CBalloonPlacement(const CUnreadSettings& settings);

    // BalloonOnFullscreen: no balloon and no sound while the window in front fills the screen.
    bool SuppressedOnFullScreen() const { return m_suppressOnFullScreen; }
    bool IsFreePosition() const { return m_position == 4; }
    // The point of the balloon's tip: BalloonPosition 4 is (BalloonX, BalloonY); otherwise a corner of the
    // free area (the screen less its panels): the right edge when bit 2 is set, else the left, the bottom
    // when bit 1 is set, else the top (0 top left, 1 bottom left, 2 top right, 3 bottom right).
    QPoint TipPosition(const QRect& freeArea) const;
    // Milliseconds before it hides itself; 0 (BalloonPopupTime 0 or less) = it stays until clicked or
    // hidden.
    int TimeoutMs() const;

    // The balloon's rectangle for its tip: it extends right and down from the tip, to the left or up
    // where that would leave the area, and is then kept inside the area.
    static QRect BalloonRect(const QPoint& tip, const QSize& size, const QRect& area);

private:
    int m_position;
    QPoint m_freePoint;
    int m_popupSeconds;
    bool m_suppressOnFullScreen;
};

// The notification balloon: a frameless window above all others that shows a title and a text, both as
// plain text, never taking the focus. A click on it hides it, and so does its time-out. One belongs to
// the main frame, which also hides it whenever it is activated.
class CBalloon : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kMaximumTextWidth = 400;

    // The [Unread] settings must outlive the balloon; they are read when a notification shows.
    explicit CBalloon(const CUnreadSettings& settings, QWidget* owner = nullptr);

    // Shows the balloon with its tip at (x, y); with a time-out above 0 (ms) it hides itself after it.
    // Showing again replaces the texts and starts the time-out anew.
    void Show(const QString& title, const QString& text, int x, int y, int timeoutMs);
    void Hide();
    bool IsShown() const { return isVisible(); }
    QString Title() const;
    QString Text() const;
    bool IsTimerRunning() const { return m_timer.isActive(); }

    // Places and shows the balloon by the [Unread] settings on the primary screen, or
    // the screen of (BalloonX, BalloonY); false when it was suppressed because a full-screen window is in
    // front. The caller plays the balloon sound when it was shown.
    bool ShowNotification(const QString& title, const QString& text);

    // What tells whether the window in front fills the screen; by default the X11 desktop's full-screen
    // state of the active window, and false where that cannot be told.
    void SetFullScreenProbe(std::function<bool()> probe);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_title;
    QLabel* m_text;
    QString m_titleText;
    QTimer m_timer;
    const CUnreadSettings& m_settings;
    std::function<bool()> m_fullScreenProbe;
};

// Whether the active window of an X11 desktop is full screen; false on any other platform.
bool IsForegroundWindowFullScreen();
