#include "app/docking/tracker_bar.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// The thickness of the ghost's frame.
constexpr int kGhostThickness = 3;

// The loop's own end, told apart from an end of the application.
constexpr int kDragEnded = -0x7EDA;

TrackInput MouseInput(const QMouseEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event.button() == Qt::LeftButton)
            return TrackInput::LeftPress;
        if (event.button() == Qt::RightButton)
            return TrackInput::RightPress;
        if (event.button() == Qt::MiddleButton)
            return TrackInput::MiddlePress;
        return TrackInput::Other;
    case QEvent::MouseButtonRelease:
        return event.button() == Qt::LeftButton ? TrackInput::LeftRelease : TrackInput::Other;
    case QEvent::MouseMove:
        return TrackInput::MouseMove;
    default:
        return TrackInput::Other;
    }
}

TrackInput KeyInput(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Escape)
        return TrackInput::EscapeKey;
    if (event.type() == QEvent::KeyPress &&
        (event.key() == Qt::Key_Alt || event.key() == Qt::Key_F10 || (event.modifiers() & Qt::AltModifier)))
        return TrackInput::SystemKey;
    if (event.type() == QEvent::KeyRelease && (event.modifiers() & Qt::AltModifier))
        return TrackInput::Other;
    return TrackInput::OtherKey;
}

CTrackPointer PointerOf(const QPoint& position, Qt::KeyboardModifiers modifiers)
{
    return CTrackPointer{position, (modifiers & Qt::ControlModifier) != 0, (modifiers & Qt::ShiftModifier) != 0};
}

} // namespace

CTrackerBar::CTrackerBar(QWidget& owner, CTrackerBarModel& bars, ITrackerBarOwner& decisions)
    : m_owner(owner), m_bars(bars), m_decisions(decisions), m_ghost(kGhostThickness)
{}

CTrackerBar::~CTrackerBar()
{
    if (m_loop)
        m_loop->exit(kDragEnded);
    ReleaseInput();
}

std::optional<Qt::CursorShape> CTrackerBar::CursorAt(const QPoint& point) const
{
    const std::optional<CTrackerBarModel::Key> key = m_bars.HitTest(point);
    if (!key)
        return std::nullopt;
    switch (m_bars.FindBar(*key)->mode) {
    case CTrackerBarModel::kVerticalOnly:
        return Qt::SizeVerCursor;
    case CTrackerBarModel::kHorizontalOnly:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void CTrackerBar::Track(std::uintptr_t key, const QPoint& globalStart, Qt::KeyboardModifiers modifiers)
{
    if (m_bars.IsTracking() || m_loop)
        return;
    m_ended = false;
    m_endInput = TrackInput::Quit;
    m_pointer = PointerOf(globalStart, modifiers);
    m_owner.grabMouse();
    m_owner.grabKeyboard();
    m_grabbing = true;
    qApp->installEventFilter(this);
    m_bars.Begin(m_decisions, key, m_pointer, m_owner.mapToGlobal(QPoint(0, 0)));

    const QPointer<CTrackerBar> self(this);
    QEventLoop loop;
    m_loop = &loop;
    const int code = loop.exec();
    // The owner, and this tracker with it, may have been destroyed while the loop ran.
    if (!self)
        return;
    m_loop = nullptr;
    ReleaseInput();
    // The drag's end is carried out once its loop is left. A loop left without an end was left for an
    // end of the application: the drag ends cancelled and the request goes on.
    const bool quit = !m_ended;
    m_ended = true;
    m_bars.Feed(quit ? TrackInput::Quit : m_endInput, m_pointer);
    if (quit)
        QCoreApplication::exit(code);
    if (self)
        m_owner.update();
}

void CTrackerBar::DrawGhost(const QRect& rect)
{
    m_ghost.ShowAt(rect);
}

void CTrackerBar::ReleaseInput()
{
    qApp->removeEventFilter(this);
    if (m_grabbing) {
        m_grabbing = false;
        m_owner.releaseKeyboard();
        m_owner.releaseMouse();
    }
}

void CTrackerBar::Finish(TrackInput input)
{
    ReleaseInput();
    m_ended = true;
    m_endInput = input;
    if (m_loop)
        m_loop->exit(kDragEnded);
}

bool CTrackerBar::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_loop || m_ended || !watched->isWidgetType())
        return false;
    if (QWidget::mouseGrabber() != &m_owner) {
        Finish(TrackInput::CaptureLost);
        return false;
    }
    TrackInput input = TrackInput::Other;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        input = MouseInput(mouse);
        // The drag ends where the last move left the pointer.
        const QPoint position = input == TrackInput::MouseMove ? mouse.globalPosition().toPoint() : m_pointer.position;
        m_pointer = PointerOf(position, mouse.modifiers());
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        input = KeyInput(key);
        Qt::KeyboardModifiers modifiers = key.modifiers();
        // The modifier that this key changes is taken as it is after the key.
        const bool press = event->type() == QEvent::KeyPress;
        if (key.key() == Qt::Key_Control)
            modifiers.setFlag(Qt::ControlModifier, press);
        if (key.key() == Qt::Key_Shift)
            modifiers.setFlag(Qt::ShiftModifier, press);
        // A key takes the pointer where the last mouse input left it.
        m_pointer = PointerOf(m_pointer.position, modifiers);
        break;
    }
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
    switch (TrackEffectOf(input)) {
    case TrackEffect::Accept:
    case TrackEffect::Cancel:
        Finish(input);
        return true;
    case TrackEffect::Move:
        m_bars.Feed(input, m_pointer);
        return true;
    case TrackEffect::Deliver:
        break;
    }
    return false;
}
