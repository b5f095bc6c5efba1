#include "app/drag_drop/drop_target.h"

#include "support/event_wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>

#include <memory>

namespace {

struct RecordingDropHandler : IDropHandler
{
    Qt::DropAction answer = Qt::CopyAction;
    QList<QPoint> overs;
    QList<QPoint> drops;
    int leaves = 0;

    Qt::DropAction OnDragOver(const QMimeData&, QPoint point, Qt::DropActions, Qt::KeyboardModifiers) override
    {
        overs << point;
        return answer;
    }
    void OnDragLeave() override { ++leaves; }
    Qt::DropAction OnDrop(const QMimeData&, QPoint point, Qt::DropActions, Qt::KeyboardModifiers) override
    {
        drops << point;
        return answer;
    }
};

class DropTargetWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 200; ++i)
            view.addItem(QStringLiteral("item %1").arg(i));
        view.resize(200, 160);
        view.show();
        QCoreApplication::processEvents();
        target = std::make_unique<CDropTarget>(view, handler, [this] { return now; });
        Bar()->setValue(100);
        data.setText(QStringLiteral("text"));
    }

    QScrollBar* Bar() { return view.verticalScrollBar(); }
    QWidget* Viewport() { return view.viewport(); }
    int Bottom() { return Viewport()->height() - 1; }

    bool Enter(QPoint point)
    {
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Viewport(), &enter);
        return enter.isAccepted();
    }
    Qt::DropAction Move(QPoint point)
    {
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Viewport(), &move);
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }

    QListWidget view;
    RecordingDropHandler handler;
    std::uint32_t now = 5000;
    std::unique_ptr<CDropTarget> target;
    QMimeData data;
};

TEST_F(DropTargetWidget, ScrollsOneLineAtMostEveryTwoHundredMillisecondsNearAnEdge)
{
    EXPECT_FALSE(view.hasAutoScroll());
    const int step = Bar()->singleStep();
    ASSERT_TRUE(Enter(QPoint(50, 10)));
    EXPECT_EQ(Bar()->value(), 100 - step);
    now += 100;
    Move(QPoint(50, 10));
    EXPECT_EQ(Bar()->value(), 100 - step);
    now += 100;
    Move(QPoint(50, 10));
    EXPECT_EQ(Bar()->value(), 100 - 2 * step);
    // Twenty pixels inside: no scroll, however long.
    now += 1000;
    Move(QPoint(50, 20));
    EXPECT_EQ(Bar()->value(), 100 - 2 * step);
    now += 1000;
    Move(QPoint(50, Bottom() - 10));
    EXPECT_EQ(Bar()->value(), 100 - step);
    // No horizontal range: the left edge scrolls nothing.
    now += 1000;
    const int horizontal = view.horizontalScrollBar()->value();
    Move(QPoint(5, 80));
    EXPECT_EQ(view.horizontalScrollBar()->value(), horizontal);
    EXPECT_EQ(Bar()->value(), 100 - step);
    // The clock wrapping around keeps the pace.
    now = 0xFFFFFFF0u;
    Move(QPoint(50, 10));
    EXPECT_EQ(Bar()->value(), 100 - 2 * step);
    now = 0x00000010u;
    Move(QPoint(50, 10));
    EXPECT_EQ(Bar()->value(), 100 - 2 * step);
    now = 0x000000C0u;
    Move(QPoint(50, 10));
    EXPECT_EQ(Bar()->value(), 100 - 3 * step);
}

TEST_F(DropTargetWidget, HandsMovesLeavesAndDropsToItsOwnerWithTheOwnersAnswer)
{
    ASSERT_TRUE(Enter(QPoint(60, 70)));
    EXPECT_EQ(Move(QPoint(61, 71)), Qt::CopyAction);
    handler.answer = Qt::IgnoreAction;
    EXPECT_EQ(Move(QPoint(62, 72)), Qt::IgnoreAction);
    EXPECT_EQ(handler.overs, QList<QPoint>({QPoint(60, 70), QPoint(61, 71), QPoint(62, 72)}));
    // A refused enter is still taken, so that the moves (and the scrolling) go on arriving.
    EXPECT_TRUE(Enter(QPoint(60, 70)));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(Viewport(), &leave);
    EXPECT_EQ(handler.leaves, 1);
    EXPECT_FALSE(target->IsDragInside());

    handler.answer = Qt::CopyAction;
    ASSERT_TRUE(Enter(QPoint(60, 70)));
    EXPECT_TRUE(target->IsDragInside());
    QDropEvent drop(QPointF(80, 90), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(handler.drops, QList<QPoint>({QPoint(80, 90)}));
    EXPECT_FALSE(target->IsDragInside());
}

TEST_F(DropTargetWidget, KeepsScrollingWhileThePointerRestsNearTheEdge)
{
    // The monotonic clock, and a drag held still: the scroll goes on with no further move.
    target.reset();
    CDropTarget resting(view, handler);
    const int step = Bar()->singleStep();
    ASSERT_TRUE(Enter(QPoint(50, Bottom() - 5)));
    EXPECT_EQ(Bar()->value(), 100 + step);
    EXPECT_TRUE(WaitUntil([&] { return Bar()->value() >= 100 + 3 * step; }, 5000));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(Viewport(), &leave);
    const int stopped = Bar()->value();
    RunEventsFor(500);
    EXPECT_EQ(Bar()->value(), stopped);
}

} // namespace
