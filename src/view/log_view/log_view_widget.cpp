#include "view/log_view/log_view_widget.h"

#include "view/control_codes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int kWheelNotch = 120;

} // namespace

CIrcView::CIrcView(IUrlOpener& urlOpener, IBeeper& beeper, QWidget* parent)
    : QAbstractScrollArea(parent), m_urlOpener(urlOpener), m_beeper(beeper), m_model(m_measurer)
{
    setObjectName(QStringLiteral("Vesker_IrcView"));
    setFocusPolicy(Qt::ClickFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);

    m_measurer.SetWindowFont(font(), logicalDpiY());
    m_look.windowColor = palette().color(QPalette::Base);
    m_look.windowTextColor = palette().color(QPalette::Text);

    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(kFrameMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &CIrcView::Refresh);
    m_autoScrollTimer.setInterval(kAutoScrollMs);
    connect(&m_autoScrollTimer, &QTimer::timeout, this, &CIrcView::OnAutoScroll);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &CIrcView::OnVerticalAction);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &CIrcView::OnHorizontalAction);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != m_scrollX) {
            m_scrollX = value;
            m_frameDirty = true;
            viewport()->update();
        }
    });
    SyncScrollBars();
}

void CIrcView::ApplyAppearance(const CLogViewAppearance& appearance)
{
    m_model.ApplyAppearance(appearance);
    m_look.backColor = appearance.backColor;
    m_look.linkColor = appearance.linkColor;
    m_look.effectColor = appearance.effectColor;
    SetBackgroundImage(appearance.backImagePath, appearance.backPlacement);
    Refresh();
}

int CIrcView::AddLine(const QString& line)
{
    const int last = m_model.AddLine(line);
    ScheduleRefresh();
    return last;
}

bool CIrcView::EraseLines(int first, int count)
{
    const bool erased = m_model.EraseLines(first, count);
    ScheduleRefresh();
    return erased;
}

void CIrcView::SetMaxLines(int limit)
{
    m_model.SetMaxLines(limit);
    ScheduleRefresh();
}

void CIrcView::Clear()
{
    m_model.Clear();
    Refresh();
}

void CIrcView::AttachLog(const QStringList& lines)
{
    m_model.AttachLog(lines);
    Refresh();
}

int CIrcView::SetStyle(int number, const CThemeFont& font, ColorRef color, bool relayout)
{
    const int index = m_model.SetStyle(number, font, color, relayout);
    if (relayout)
        Refresh();
    return index;
}

void CIrcView::SetUrlSchemes(const QStringList& schemes)
{
    m_model.SetUrlSchemes(schemes);
    Refresh();
}

void CIrcView::SetWrap(bool wrap)
{
    m_model.SetWrap(wrap);
    Refresh();
}

bool CIrcView::SetBackgroundImage(const QString& path, int placement)
{
    m_look.backImage = path.isEmpty() ? QImage() : QImage(path);
    m_look.backPlacement = m_look.backImage.isNull() ? 0 : placement;
    m_frameDirty = true;
    viewport()->update();
    return !m_look.backImage.isNull();
}

int CIrcView::ScrollTo(int line, int row)
{
    const int top = m_model.ScrollTo(line, row);
    Refresh();
    return top;
}

int CIrcView::ScrollToBottomRow(int line, int row)
{
    const int top = m_model.ScrollToBottomRow(line, row);
    Refresh();
    return top;
}

int CIrcView::ScrollBy(int rows)
{
    const int passed = m_model.ScrollBy(rows);
    Refresh();
    return passed;
}

int CIrcView::HitTest(QPoint point, CTextPosition& position)
{
    return m_model.HitTest(TextPoint(point), position);
}

void CIrcView::SetSelection(int firstChar, int firstLine, int lastChar, int lastLine)
{
    m_model.SetSelection(firstChar, firstLine, lastChar, lastLine);
    viewport()->update();
}

int CIrcView::SelectSpan(CTextPosition position, int mark)
{
    const int length = m_model.SelectSpan(position, mark);
    viewport()->update();
    return length;
}

bool CIrcView::OpenUrl(const QString& url, int mode)
{
    const std::optional<QUrl> address = OpenableUrl(url);
    if (!address)
        return false;
    const bool newWindow = mode == 2 || (mode == 0 && (m_model.StyleBits() & ViewOpenNewWindow));
    return m_urlOpener.OpenUrl(*address, newWindow);
}

bool CIrcView::FindNext(const QString& text, bool fromTop)
{
    const bool found = m_model.FindNext(text, fromTop);
    Refresh();
    return found;
}

bool CIrcView::FindPrevious(const QString& text, bool fromEnd)
{
    const bool found = m_model.FindPrevious(text, fromEnd);
    Refresh();
    return found;
}

bool CIrcView::Find(const QString& text, bool forward)
{
    const bool found = m_model.FindWrapping(text, forward);
    if (!found)
        m_beeper.Beep();
    Refresh();
    return found;
}

void CIrcView::ScheduleRefresh()
{
    // A hidden view only stores its lines; showing it lays out what is shown.
    if (isVisible() && !m_refreshTimer.isActive())
        m_refreshTimer.start();
}

void CIrcView::Refresh()
{
    m_refreshTimer.stop();
    m_frameDirty = true;
    if (isVisible()) {
        SyncScrollBars();
        viewport()->update();
    }
}

void CIrcView::SyncScrollBars()
{
    QScrollBar* vertical = verticalScrollBar();
    const CScrollRange range = m_model.VerticalRange();
    if (range.enabled) {
        const int count = range.maximum + 1;
        vertical->setRange(0, std::max(0, count - range.page));
        vertical->setPageStep(std::max(range.page, 1));
        vertical->setSingleStep(1);
        vertical->setValue(range.position);
    } else {
        vertical->setRange(0, 0);
    }
    vertical->setEnabled(range.enabled);
    SyncHorizontalBar();
}

void CIrcView::SyncHorizontalBar()
{
    QScrollBar* horizontal = horizontalScrollBar();
    const int textWidth = m_model.TextArea().width();
    const int widest = (m_model.StyleBits() & ViewWrapLines) ? 0 : m_model.WidestVisibleRow();
    if (widest > textWidth && textWidth > 0) {
        horizontal->setRange(0, widest - textWidth);
        horizontal->setPageStep(textWidth);
        horizontal->setSingleStep(kHorizontalStep);
    } else {
        horizontal->setRange(0, 0);
    }
    if (m_scrollX != horizontal->value()) {
        m_scrollX = horizontal->value();
        m_frameDirty = true;
    }
}

void CIrcView::OnVerticalAction(int action)
{
    QScrollBar* vertical = verticalScrollBar();
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        m_model.ScrollBy(-1);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        m_model.ScrollBy(1);
        break;
    case QAbstractSlider::SliderPageStepSub:
        PageUp();
        break;
    case QAbstractSlider::SliderPageStepAdd:
        PageDown();
        break;
    case QAbstractSlider::SliderToMinimum:
        m_model.ScrollTo(0, 0);
        break;
    case QAbstractSlider::SliderToMaximum:
        m_model.ScrollToEnd();
        break;
    case QAbstractSlider::SliderMove:
        m_model.ScrollTo(vertical->sliderPosition(), 0);
        break;
    default:
        return;
    }
    const CScrollRange range = m_model.VerticalRange();
    vertical->setSliderPosition(range.enabled ? range.position : 0);
    SyncHorizontalBar();
    m_frameDirty = true;
    viewport()->update();
}

void CIrcView::OnHorizontalAction(int action)
{
    QScrollBar* horizontal = horizontalScrollBar();
    if (action == QAbstractSlider::SliderPageStepAdd)
        horizontal->setSliderPosition(horizontal->value() + kHorizontalStep);
    else if (action == QAbstractSlider::SliderPageStepSub)
        horizontal->setSliderPosition(horizontal->value() - kHorizontalStep);
}

void CIrcView::PageUp()
{
    const CRowPosition top = m_model.TopPosition();
    m_model.ScrollToBottomRow(top.line, top.row);
}

void CIrcView::PageDown()
{
    const CRowPosition bottom = m_model.BottomPosition();
    m_model.ScrollTo(bottom.line, bottom.row);
}

void CIrcView::scrollContentsBy(int, int)
{
    // The scroll bars are driven by the model; nothing moves here.
}

void CIrcView::RenderFrame()
{
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize size = viewport()->size();
    if (m_frame.size() != size * ratio || m_frame.devicePixelRatio() != ratio) {
        m_frame = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
        m_frame.setDevicePixelRatio(ratio);
    }
    QPainter painter(&m_frame);
    PaintLogView(painter, QRect(QPoint(), size), m_model, m_measurer, m_look, m_scrollX, m_linkRects);
    m_frameGeneration = m_model.Generation();
    m_frameDirty = false;
}

void CIrcView::paintEvent(QPaintEvent*)
{
    // Lines that arrived since the last frame are positioned here; the scroll bars follow on the
    // refresh timer, as changing them while painting would resize the viewport.
    m_model.VisibleRows();
    const QSize frameSize = viewport()->size() * viewport()->devicePixelRatioF();
    if (m_frameDirty || m_frameGeneration != m_model.Generation() || m_frame.size() != frameSize)
        RenderFrame();
    QPainter painter(viewport());
    painter.drawImage(0, 0, m_frame);
    InvertSelection(painter, m_model, m_scrollX);
}

void CIrcView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_model.SetClientSize(viewport()->size());
    Refresh();
}

void CIrcView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    m_model.SetClientSize(viewport()->size());
    Refresh();
}

void CIrcView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_measurer.SetWindowFont(font(), logicalDpiY());
        m_model.Relayout();
        Refresh();
    } else if (event->type() == QEvent::PaletteChange) {
        m_look.windowColor = palette().color(QPalette::Base);
        m_look.windowTextColor = palette().color(QPalette::Text);
        Refresh();
    }
}

void CIrcView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_lastMouse = event->position().toPoint();
    CTextPosition position;
    HitTest(m_lastMouse, position);
    m_model.BeginSelection(position);
    m_selecting = true;
    m_autoScrollTimer.start();
    viewport()->update();
}

void CIrcView::mouseMoveEvent(QMouseEvent* event)
{
    m_lastMouse = event->position().toPoint();
    if (m_selecting && (event->buttons() & Qt::LeftButton)) {
        CTextPosition position;
        HitTest(m_lastMouse, position);
        m_model.ExtendSelection(position);
        viewport()->update();
    }
    UpdateCursor(m_lastMouse);
}

void CIrcView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_selecting = false;
    m_autoScrollTimer.stop();
    setFocus(Qt::MouseFocusReason);
    emit leftButtonReleased();
}

void CIrcView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    CTextPosition position;
    const int marks = HitTest(event->position().toPoint(), position);
    if (marks & MarkNickSpan) {
        SelectSpan(position, MarkNickSpan);
    } else if (marks & MarkLink) {
        QString url = m_model.GetRunTextAt(position, MarkLink);
        if (url.startsWith(u"ttp://"))
            url.prepend(u'h');
        if (!url.isEmpty())
            OpenUrl(url, 0);
    }
}

void CIrcView::OnAutoScroll()
{
    if (!m_selecting) {
        m_autoScrollTimer.stop();
        return;
    }
    const QRect area = m_model.TextArea();
    if (area.contains(m_lastMouse))
        return;
    CTextPosition position;
    HitTest(m_lastMouse, position);
    m_model.ExtendSelection(position);
    if (m_lastMouse.y() < area.top()) {
        m_model.ScrollBy(-1);
    } else if (m_lastMouse.y() > area.bottom()) {
        m_model.ScrollBy(1);
    } else {
        QScrollBar* horizontal = horizontalScrollBar();
        horizontal->setValue(horizontal->value() + (m_lastMouse.x() < area.left() ? -kHorizontalStep : kHorizontalStep));
    }
    Refresh();
}

void CIrcView::wheelEvent(QWheelEvent* event)
{
    m_wheelRemainder += event->angleDelta().y();
    const int notches = m_wheelRemainder / kWheelNotch;
    m_wheelRemainder -= notches * kWheelNotch;
    if (notches != 0)
        ScrollBy(-notches * QApplication::wheelScrollLines());
    event->accept();
}

void CIrcView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
        PageUp();
        break;
    case Qt::Key_PageDown:
        PageDown();
        break;
    case Qt::Key_Home:
        m_model.ScrollTo(0, 0);
        break;
    case Qt::Key_End:
        m_model.ScrollToEnd();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    Refresh();
}

void CIrcView::UpdateCursor(QPoint point)
{
    const bool overLink = std::any_of(m_linkRects.begin(), m_linkRects.end(),
                                      [&](const QRect& rect) { return rect.contains(point); });
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}
