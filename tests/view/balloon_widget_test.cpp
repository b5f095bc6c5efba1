#include "view/balloon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include <climits>

namespace {

CUnreadSettings Settings(int position, int seconds = 7, int x = 0, int y = 0, int onFullscreen = 1)
{
    CUnreadSettings s;
    s.balloonPosition = position;
    s.balloonPopupTime = seconds;
    s.balloonX = x;
    s.balloonY = y;
    s.balloonOnFullscreen = onFullscreen;
    return s;
}

// Runs the event loop until the condition holds or the time is up.
template <class Condition> bool WaitFor(Condition condition, int milliseconds = 2000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

void Click(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

TEST(BalloonPlacement, TipGoesToACornerOfTheFreeArea)
{
    struct Case
    {
        QRect freeArea;
        int position;
        QPoint tip;
    };
    const QRect bottomBar(0, 0, 1920, 1040); // a task bar of 40 pixels along the bottom
    const QRect leftBar(60, 0, 1860, 1080);
    const Case cases[] = {
        {bottomBar, 0, {0, 0}},       {bottomBar, 1, {0, 1040}},  {bottomBar, 2, {1920, 0}},
        {bottomBar, 3, {1920, 1040}}, {leftBar, 0, {60, 0}},      {leftBar, 1, {60, 1080}},
        {leftBar, 3, {1920, 1080}},   {bottomBar, 4, {100, 200}}, {leftBar, 4, {100, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBalloonPlacement(Settings(c.position, 7, 100, 200)).TipPosition(c.freeArea), c.tip) << c.position;
}

TEST(BalloonPlacement, BalloonStaysInsideTheAreaOnTheTipsSide)
{
    struct Case
    {
        QPoint tip;
        QRect expected;
    };
    const QRect area(0, 0, 1920, 1040);
    const QSize size(300, 80);
    const Case cases[] = {
        // Bottom right: just above the task bar, against the right edge.
        {{1920, 1040}, {1620, 960, 300, 80}},
        {{0, 0}, {0, 0, 300, 80}},
        {{0, 1040}, {0, 960, 300, 80}},
        {{1920, 0}, {1620, 0, 300, 80}},
        // A free point extends right and down where there is room, else flips.
        {{100, 200}, {100, 200, 300, 80}},
        {{1900, 10}, {1600, 10, 300, 80}},
        {{100, 1000}, {100, 920, 300, 80}},
        // A point off the screen still gives a balloon on it.
        {{5000, -50}, {1620, 0, 300, 80}},
        {{-400, 3000}, {0, 960, 300, 80}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBalloonPlacement::BalloonRect(c.tip, size, area), c.expected) << c.tip.x() << "," << c.tip.y();
}

TEST(BalloonPlacement, TimeOut)
{
    EXPECT_EQ(CBalloonPlacement(Settings(3, 7)).TimeoutMs(), 7000);
    EXPECT_EQ(CBalloonPlacement(Settings(3, 1)).TimeoutMs(), 1000);
    EXPECT_EQ(CBalloonPlacement(Settings(3, 0)).TimeoutMs(), 0);
    EXPECT_EQ(CBalloonPlacement(Settings(3, -5)).TimeoutMs(), 0);
    EXPECT_EQ(CBalloonPlacement(Settings(3, INT_MAX)).TimeoutMs(), INT_MAX);
}

class BalloonWidget : public ::testing::Test
{
protected:
    QRect FreeArea() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    CUnreadSettings unread;
    CBalloon balloon{unread};
};

TEST_F(BalloonWidget, BottomRightCornerOfTheFreeArea)
{
    unread = Settings(3);
    ASSERT_TRUE(balloon.ShowNotification(QStringLiteral("#chan"), QStringLiteral("<a> hello")));
    ASSERT_TRUE(balloon.IsShown());
    const QRect area = FreeArea();
    const QRect geometry = balloon.frameGeometry();
    EXPECT_EQ(geometry.x() + geometry.width(), area.x() + area.width());
    EXPECT_EQ(geometry.y() + geometry.height(), area.y() + area.height());
    EXPECT_LE(balloon.findChild<QLabel*>(QStringLiteral("text"))->width(), CBalloon::kMaximumTextWidth);
    EXPECT_TRUE(balloon.IsTimerRunning());
}

TEST_F(BalloonWidget, FreePositionPutsTheTipAtTheGivenPoint)
{
    const QRect area = FreeArea();
    unread = Settings(4, 7, area.x() + 20, area.y() + 30);
    ASSERT_TRUE(balloon.ShowNotification(QStringLiteral("t"), QStringLiteral("x")));
    EXPECT_EQ(balloon.frameGeometry().topLeft(), QPoint(area.x() + 20, area.y() + 30));
}

TEST_F(BalloonWidget, TimeOutZeroStaysUntilClicked)
{
    unread = Settings(0, 0);
    ASSERT_TRUE(balloon.ShowNotification(QStringLiteral("t"), QStringLiteral("x")));
    EXPECT_FALSE(balloon.IsTimerRunning());
    EXPECT_FALSE(WaitFor([&] { return !balloon.IsShown(); }, 100));
    Click(&balloon);
    EXPECT_FALSE(balloon.IsShown());
}

TEST_F(BalloonWidget, HidesItselfAfterItsTimeOut)
{
    balloon.Show(QStringLiteral("t"), QStringLiteral("x"), 10, 10, 30);
    EXPECT_TRUE(balloon.IsShown());
    EXPECT_TRUE(WaitFor([&] { return !balloon.IsShown(); }));
    // Showing again replaces the text; hiding by hand stops the time-out.
    balloon.Show(QStringLiteral("t2"), QStringLiteral("y"), 10, 10, 5000);
    EXPECT_EQ(balloon.Title(), QStringLiteral("t2"));
    EXPECT_EQ(balloon.Text(), QStringLiteral("y"));
    balloon.Hide();
    EXPECT_FALSE(balloon.IsTimerRunning());
    EXPECT_FALSE(balloon.IsShown());
}

TEST_F(BalloonWidget, NetworkTextIsPlainText)
{
    const QString title = QStringLiteral("<img src=x>#chan");
    const QString text = QStringLiteral("<b>bold</b> <a href=\"http://x\">link</a> &amp;");
    balloon.Show(title, text, 0, 0, 0);
    EXPECT_EQ(balloon.Title(), title);
    EXPECT_EQ(balloon.Text(), text);
    for (QLabel* label : balloon.findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_FALSE(label->openExternalLinks());
    }
}

TEST_F(BalloonWidget, LongTextsStayWithinTheMaximumWidth)
{
    const QString title = QString(500, u'T');
    const QString text = QStringLiteral("word ").repeated(200);
    balloon.Show(title, text, 0, 0, 0);
    EXPECT_EQ(balloon.Title(), title);
    EXPECT_LE(balloon.findChild<QLabel*>(QStringLiteral("title"))->width(), CBalloon::kMaximumTextWidth);
    EXPECT_EQ(balloon.findChild<QLabel*>(QStringLiteral("text"))->width(), CBalloon::kMaximumTextWidth);
    EXPECT_LE(balloon.width(), CBalloon::kMaximumTextWidth + 80);
    EXPECT_GT(balloon.height(), 3 * balloon.fontMetrics().height());
    // A short text makes a narrow balloon.
    balloon.Show(QStringLiteral("t"), QStringLiteral("hi"), 0, 0, 0);
    EXPECT_LT(balloon.width(), CBalloon::kMaximumTextWidth / 2);
}

TEST_F(BalloonWidget, FullScreenWindowInFrontSuppressesIt)
{
    int asked = 0;
    balloon.SetFullScreenProbe([&] {
        ++asked;
        return true;
    });
    unread = Settings(3, 7, 0, 0, 1);
    EXPECT_FALSE(balloon.ShowNotification(QStringLiteral("t"), QStringLiteral("x")));
    EXPECT_FALSE(balloon.IsShown());
    EXPECT_EQ(asked, 1);
    // With BalloonOnFullscreen off the window in front is not even looked at.
    unread = Settings(3, 7, 0, 0, 0);
    EXPECT_TRUE(balloon.ShowNotification(QStringLiteral("t"), QStringLiteral("x")));
    EXPECT_TRUE(balloon.IsShown());
    EXPECT_EQ(asked, 1);
}

TEST_F(BalloonWidget, NoFullScreenStateWithoutAnX11Desktop)
{
    // The offscreen platform has no window in front.
    EXPECT_FALSE(IsForegroundWindowFullScreen());
    unread = Settings(3);
    EXPECT_TRUE(balloon.ShowNotification(QStringLiteral("t"), QStringLiteral("x")));
}

} // namespace
