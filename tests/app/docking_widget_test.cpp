#include "app/docking/docking_pane_window.h"
#include "app/docking/docking_view_window.h"
#include "app/docking/docking_window.h"
#include "app/docking/floating_frame.h"

#include "support/event_wait.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A docking window with a centre and the three panes of the main frame, added in its order.
struct Docking
{
    explicit Docking(QSize size = QSize(800, 600))
    {
        host = std::make_unique<CDockingWindow>();
        host->resize(size);
        host->show();
        auto* centre = new QTextEdit;
        centre->setObjectName(QStringLiteral("centre"));
        host->SetCentreWindow(centre);
        tree = host->AddPane(MakeView(QStringLiteral("サーバー")), kPaneAllStyles);
        users = host->AddPane(MakeView(QStringLiteral("ユーザー")), kPaneAllStyles);
        events = host->AddPane(MakeView(QStringLiteral("イベント")), kPaneAllStyles);
    }

    static QWidget* MakeView(const QString& title)
    {
        auto* view = new QListWidget;
        view->setWindowTitle(title);
        view->addItems({title + QStringLiteral(" 1"), title + QStringLiteral(" 2")});
        return view;
    }

    void FirstRun()
    {
        right = host->DockPane(users, kDockRight);
        host->DockPane(tree, right);
        bottom = host->DockPane(events, kDockBottom);
    }

    // A frame's place in the host, or its floating window's global geometry.
    QRect Place(CDockingViewWindow* frame) const
    {
        if (auto* floating = dynamic_cast<CFloatingFrame*>(frame->parentWidget()))
            return floating->geometry();
        return QRect(frame->mapTo(host.get(), QPoint(0, 0)), frame->size());
    }

    std::unique_ptr<CDockingWindow> host;
    CDockingViewWindow* tree = nullptr;
    CDockingViewWindow* users = nullptr;
    CDockingViewWindow* events = nullptr;
    CDockingPaneWindow* right = nullptr;
    CDockingPaneWindow* bottom = nullptr;
};

void PostMouse(QWidget* receiver, QEvent::Type type, QPoint global, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QCoreApplication::postEvent(receiver, new QMouseEvent(type, receiver->mapFromGlobal(QPointF(global)),
                                                          QPointF(global), button, held, modifiers));
}

void PostKey(QWidget* receiver, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QCoreApplication::postEvent(receiver, new QKeyEvent(type, key, modifiers));
}

// Presses the left button at a global point of receiver; the drag that it starts runs through the
// posted events and ends before this returns.
void Press(QWidget* receiver, QPoint global, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent press(QEvent::MouseButtonPress, receiver->mapFromGlobal(QPointF(global)), QPointF(global),
                      Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(receiver, &press);
}

} // namespace

TEST(DockingWidget, FramesAndContainersFollowTheModel)
{
    Docking docking;
    docking.FirstRun();
    ASSERT_NE(docking.right, nullptr);
    ASSERT_NE(docking.bottom, nullptr);
    EXPECT_EQ(docking.right->geometry(), QRect(625, 0, 175, 600));
    EXPECT_EQ(docking.tree->parentWidget(), docking.right);
    EXPECT_EQ(docking.tree->geometry(), QRect(5, 303, 170, 297));
    EXPECT_EQ(docking.host->CentreWindow()->geometry(), QRect(0, 0, 625, 425));
    // Caption band across the top in a column, down the left edge in a row.
    EXPECT_EQ(docking.tree->View()->geometry(), QRect(0, 20, 170, 277));
    EXPECT_EQ(docking.events->View()->geometry(), QRect(20, 0, 605, 170));
    EXPECT_TRUE(docking.tree->CloseButton()->isVisible());
    EXPECT_EQ(docking.host->AddPane(docking.tree->View(), kPaneAllStyles), nullptr);
    EXPECT_FALSE(docking.host->SetCentreWindow(new QTextEdit(docking.host.get())));

    docking.host->resize(900, 500);
    EXPECT_EQ(docking.right->geometry(), QRect(725, 0, 175, 500));
    EXPECT_EQ(docking.host->PaneSize(docking.users) + 5 + docking.host->PaneSize(docking.tree), 500);
}

TEST(DockingWidget, CloseButtonAndProgramHideLayTheContainerOut)
{
    Docking docking;
    docking.FirstRun();
    docking.users->CloseButton()->click();
    EXPECT_TRUE(docking.users->isHidden());
    EXPECT_EQ(docking.tree->geometry(), QRect(5, 0, 170, 600));
    docking.users->show();
    EXPECT_EQ(docking.host->PaneSize(docking.users), 298);
    docking.events->hide();
    EXPECT_TRUE(docking.bottom->isHidden()) << "a container without visible panes hides";
    EXPECT_EQ(docking.host->CentreWindow()->geometry(), QRect(0, 0, 625, 600));
    docking.events->show();
    EXPECT_FALSE(docking.bottom->isHidden());
    docking.right->hide();
    EXPECT_EQ(docking.host->CentreWindow()->geometry(), QRect(0, 0, 800, 425));
    EXPECT_FALSE(docking.users->isHidden()) << "its panes stay shown in it";
}

TEST(DockingWidget, RemovingAPaneGivesTheViewBack)
{
    QWidget owner;
    auto* view = new QListWidget(&owner);
    view->setWindowTitle(QStringLiteral("view"));
    Docking docking;
    CDockingViewWindow* frame = docking.host->AddPane(view, kPaneAllStyles);
    docking.host->DockPane(frame, kDockLeft);
    EXPECT_EQ(view->parentWidget(), frame);
    EXPECT_TRUE(docking.host->RemovePane(frame));
    EXPECT_EQ(view->parentWidget(), &owner);
    EXPECT_FALSE(docking.host->RemovePane(frame));
    EXPECT_EQ(docking.host->CentreWindow()->geometry(), QRect(0, 0, 800, 600));
}

TEST(DockingWidget, DockHideSaveAndLoadGiveTheSameGeometry)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("window.ini"));
    QRect places[3];
    bool hidden[3];
    int lengths[3];
    {
        Docking docking;
        docking.FirstRun();
        docking.host->SetPaneSize(docking.tree, 350);
        docking.host->SetContainerSize(docking.bottom, 130);
        docking.host->FloatPane(docking.users, QRect(30, 40, 220, 260));
        docking.events->hide();
        CDockingViewWindow* frames[] = {docking.tree, docking.users, docking.events};
        for (int i = 0; i < 3; ++i) {
            places[i] = docking.Place(frames[i]);
            hidden[i] = !docking.host->Model().Pane(frames[i]->Id())->visible;
            lengths[i] = docking.host->PaneSize(frames[i]);
        }
        ASSERT_TRUE(docking.host->SaveLayout(path));
    }
    Docking loaded;
    loaded.host->LoadLayout(path);
    CDockingViewWindow* frames[] = {loaded.tree, loaded.users, loaded.events};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(!loaded.host->Model().Pane(frames[i]->Id())->visible, hidden[i]) << i;
        EXPECT_EQ(loaded.host->PaneSize(frames[i]), lengths[i]) << i;
        if (!hidden[i]) {
            EXPECT_EQ(loaded.Place(frames[i]), places[i]) << i;
        }
    }
    EXPECT_EQ(loaded.Place(loaded.users), QRect(30, 40, 220, 260));
    EXPECT_EQ(loaded.host->CentreWindow()->geometry(), QRect(0, 0, 625, 600));
}

TEST(DockingWidget, DraggingASplitterSetsTheLength)
{
    Docking docking;
    docking.FirstRun();
    const QRect bar = docking.right->Bars().FindBar(static_cast<std::uintptr_t>(docking.users->Id()))->rect;
    const QPoint start = docking.right->mapToGlobal(bar.center());
    PostMouse(docking.right, QEvent::MouseMove, start + QPoint(0, 30), Qt::NoButton);
    PostMouse(docking.right, QEvent::MouseMove, start + QPoint(0, 50), Qt::NoButton);
    PostMouse(docking.right, QEvent::MouseButtonRelease, start + QPoint(0, 50), Qt::LeftButton);
    Press(docking.right, start);
    EXPECT_EQ(docking.host->PaneSize(docking.users), 348);
    EXPECT_EQ(docking.tree->geometry(), QRect(5, 353, 170, 247));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(DockingWidget, CancelledSplitterDragsChangeNothing)
{
    struct Case
    {
        const char* name;
        QEvent::Type type;
        int keyOrButton;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Esc", QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier},
        {"Alt", QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier},
        {"right button", QEvent::MouseButtonPress, Qt::RightButton, Qt::NoModifier},
        {"middle button", QEvent::MouseButtonPress, Qt::MiddleButton, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        Docking docking;
        docking.FirstRun();
        const QRect bar = docking.right->Bars().FindBar(0)->rect;
        const QPoint start = docking.right->mapToGlobal(bar.center());
        PostMouse(docking.right, QEvent::MouseMove, start + QPoint(-60, 0), Qt::NoButton);
        if (c.type == QEvent::KeyPress)
            PostKey(docking.right, c.type, c.keyOrButton, c.modifiers);
        else
            PostMouse(docking.right, c.type, start + QPoint(-60, 0), static_cast<Qt::MouseButton>(c.keyOrButton));
        // Were the drag not ended, this would accept it.
        PostMouse(docking.right, QEvent::MouseButtonRelease, start + QPoint(-60, 0), Qt::LeftButton);
        Press(docking.right, start);
        EXPECT_EQ(docking.host->ContainerSize(docking.right), 175) << c.name;
        EXPECT_EQ(docking.right->geometry(), QRect(625, 0, 175, 600)) << c.name;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << c.name;
        const QWidget* ghost = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("TrackerGhost") && widget->isVisible())
                ghost = widget;
        EXPECT_EQ(ghost, nullptr) << c.name << ": no ghost stays";
    }
}

TEST(DockingWidget, AQuitDuringADragEndsItAndReachesTheApplicationLoop)
{
    Docking docking;
    docking.FirstRun();
    const QRect bar = docking.right->Bars().FindBar(0)->rect;
    const QPoint start = docking.right->mapToGlobal(bar.center());
    QTimer::singleShot(0, [&] {
        PostMouse(docking.right, QEvent::MouseMove, start + QPoint(-60, 0), Qt::NoButton);
        QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
        PostMouse(docking.right, QEvent::MouseMove, start + QPoint(-70, 0), Qt::NoButton);
        Press(docking.right, start);
    });
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_EQ(docking.host->ContainerSize(docking.right), 175);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(DockingWidget, DraggingACaption)
{
    struct Case
    {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        QPoint to; // in the host
        bool floats;
        int side;  // of the container the tree ends in
    };
    const Case cases[] = {
        {"over the bottom row: joins it", Qt::NoModifier, {300, 500}, false, kDockBottom},
        {"to the centre's left edge: a new column", Qt::NoModifier, {20, 100}, false, kDockLeft},
        {"with Ctrl over the bottom row: floats", Qt::ControlModifier, {300, 500}, true, 0},
        {"into the middle: floats", Qt::NoModifier, {300, 200}, true, 0},
    };
    for (const Case& c : cases) {
        Docking docking;
        docking.FirstRun();
        const QPoint start = docking.tree->mapToGlobal(QPoint(40, 10));
        const QPoint to = docking.host->mapToGlobal(c.to);
        PostMouse(docking.tree, QEvent::MouseMove, to, Qt::NoButton, c.modifiers);
        PostMouse(docking.tree, QEvent::MouseButtonRelease, to, Qt::LeftButton, c.modifiers);
        Press(docking.tree, start, c.modifiers);
        QCoreApplication::processEvents();
        const CDockPane* pane = docking.host->Model().Pane(docking.tree->Id());
        if (c.floats) {
            EXPECT_EQ(pane->container, 0) << c.name;
            EXPECT_EQ(docking.Place(docking.tree), QRect(start - QPoint(40, 10) + (to - start), QSize(200, 200)))
                << c.name;
        } else {
            ASSERT_NE(pane->container, 0) << c.name;
            EXPECT_EQ(docking.host->Model().Container(pane->container)->side, c.side) << c.name;
        }
        EXPECT_EQ(docking.host->PaneSize(docking.users), 600) << c.name << ": the user list takes the column";
    }
}

TEST(DockingWidget, DemoWithJapaneseCaptions)
{
    Docking docking(QSize(640, 420));
    docking.FirstRun();
    docking.host->SetContainerSize(docking.bottom, 110);
    QCoreApplication::processEvents();
    const QImage image = docking.host->grab().toImage();
    const QString folder = qEnvironmentVariable("VESKER_ARTIFACT_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(QStringLiteral("docking_demo.png")));
    // The tree's band (top of the right column, under the user list): its shade runs from light to dark.
    const QPoint band = docking.tree->mapTo(docking.host.get(), QPoint(0, 0));
    const QColor start = image.pixelColor(band + QPoint(1, 1));
    const QColor end = image.pixelColor(band + QPoint(docking.tree->width() - 25, 1));
    EXPECT_GT(start.lightness(), end.lightness());
    // The inner bar of the right column is painted with the button face.
    EXPECT_EQ(image.pixelColor(docking.right->mapTo(docking.host.get(), QPoint(2, 100))),
              docking.right->palette().button().color());
}

TEST(DockingWidget, APaneKeepsTheFocusWhenItDocksOrFloats)
{
    Docking docking;
    docking.FirstRun();
    QApplication::setActiveWindow(docking.host.get());
    QWidget* view = docking.tree->View();
    view->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), view);
    docking.host->DockPane(docking.tree, kDockLeft);
    EXPECT_EQ(QApplication::focusWidget(), view) << "docked at a new side";
    docking.host->FloatPane(docking.tree, QRect(30, 40, 220, 260));
    EXPECT_EQ(view->window()->focusWidget(), view) << "floated";
    EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == view; })) << "its window is activated";
    docking.host->DockPane(docking.tree, docking.bottom);
    EXPECT_EQ(view->window(), docking.host.get());
    EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == view; })) << "docked from floating";
}

TEST(DockingWidget, TheSizingCursorIsNotPassedOnToThePanes)
{
    Docking docking;
    docking.FirstRun();
    const QRect bar = docking.right->Bars().FindBar(static_cast<std::uintptr_t>(docking.users->Id()))->rect;
    QMouseEvent move(QEvent::MouseMove, QPointF(bar.center()), docking.right->mapToGlobal(QPointF(bar.center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(docking.right, &move);
    ASSERT_EQ(docking.right->cursor().shape(), Qt::SizeVerCursor);
    // The pointer can leave the bar straight into a pane, where the container sees no move.
    EXPECT_EQ(docking.users->View()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(docking.tree->cursor().shape(), Qt::ArrowCursor);
}

TEST(DockingWidget, APaneRemovedDuringItsDragEndsTheDrag)
{
    Docking docking;
    docking.FirstRun();
    QPointer<QWidget> view = docking.tree->View();
    QPointer<CDockingViewWindow> frame = docking.tree;
    const QPoint start = docking.tree->mapToGlobal(QPoint(40, 10));
    PostMouse(docking.tree, QEvent::MouseMove, start + QPoint(-300, 0), Qt::NoButton);
    QTimer::singleShot(0, [&] {
        docking.host->RemovePane(docking.tree);
        // Should the drag outlive its pane, this release ends it.
        QTimer::singleShot(0, [&] {
            if (QWidget* grabber = QWidget::mouseGrabber())
                PostMouse(grabber, QEvent::MouseButtonRelease, start + QPoint(-300, 0), Qt::LeftButton);
        });
    });
    Press(docking.tree, start);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->objectName() == QStringLiteral("TrackerGhost") && widget->isVisible());
    EXPECT_EQ(docking.host->PaneSize(docking.users), 600);
    delete view;
}

namespace {

// Functions run in turn with the posted events, once the drag that the press starts is running: Qt's
// synthetic mouse events share their point with the next one made, so they are made only then.
class PostedCalls : public QObject
{
public:
    void Post(std::function<void()> call)
    {
        m_calls.push_back(std::move(call));
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_calls[m_next++]();
        return true;
    }

private:
    std::vector<std::function<void()>> m_calls;
    std::size_t m_next = 0;
};

QRect VisibleGhost()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("TrackerGhost") && widget->isVisible())
            return widget->geometry();
    return QRect();
}

} // namespace

TEST(DockingWidget, CtrlPressedOrReleasedDuringACaptionDragRedrawsTheGhost)
{
    Docking docking;
    docking.FirstRun();
    const QPoint start = docking.tree->mapToGlobal(QPoint(40, 10));
    const QPoint over = docking.host->mapToGlobal(QPoint(60, 20)); // the centre's top left corner
    const QRect centre(docking.host->mapToGlobal(QPoint(0, 0)), docking.host->CentreWindow()->size());
    const QRect column(centre.topLeft(), QSize(170, centre.height()));
    const QRect row(centre.topLeft(), QSize(centre.width(), 170));
    const QRect floating(docking.tree->mapToGlobal(QPoint(0, 0)) + (over - start), QSize(200, 200));
    std::vector<QRect> ghosts;
    PostedCalls calls;
    const auto send = [&](QEvent* event) {
        QApplication::sendEvent(docking.tree, event);
        delete event;
    };
    const auto record = [&] { ghosts.push_back(VisibleGhost()); };
    calls.Post([&] {
        send(new QMouseEvent(QEvent::MouseMove, docking.tree->mapFromGlobal(QPointF(over)), QPointF(over),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
    });
    calls.Post(record);
    calls.Post([&] { send(new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier)); });
    calls.Post(record);
    calls.Post([&] { send(new QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier)); });
    calls.Post(record);
    calls.Post([&] { send(new QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier)); });
    calls.Post(record);
    calls.Post([&] { send(new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier)); });
    Press(docking.tree, start);
    EXPECT_EQ(ghosts, (std::vector<QRect>{column, row, floating, row}));
    EXPECT_EQ(docking.tree->parentWidget(), docking.right) << "Esc leaves the pane where it was";
    EXPECT_EQ(VisibleGhost(), QRect());
}
