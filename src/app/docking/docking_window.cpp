#include "app/docking/docking_window.h"

#include "app/docking/dock_container_bars.h"
#include "app/docking/dock_layout_persist.h"
#include "app/docking/docking_pane_window.h"
#include "app/docking/docking_view_window.h"
#include "app/docking/floating_frame.h"

#include <QApplication>
#include <QResizeEvent>

namespace {

std::uintptr_t KeyOf(const QWidget* widget)
{
    return reinterpret_cast<std::uintptr_t>(widget);
}

} // namespace

CDockingWindow::CDockingWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DockingWindow"));
    connect(qApp, &QApplication::focusChanged, this, &CDockingWindow::OnFocusChanged);
}

CDockingWindow::~CDockingWindow()
{
    disconnect(qApp, nullptr, this, nullptr);
    m_syncing = true;
    for (auto& [id, widgets] : m_panes)
        delete widgets.floating;
}

CDockingViewWindow* CDockingWindow::AddPane(QWidget* view, int style)
{
    if (!view || m_model.PaneOfView(KeyOf(view)) != 0)
        return nullptr;
    const DockPaneId id = m_model.AddPane(KeyOf(view), style);
    PaneWidgets widgets;
    widgets.view = view;
    widgets.previousParent = view->parentWidget();
    widgets.frame = new CDockingViewWindow(*this, id, view);
    m_panes[id] = widgets;
    Sync();
    return widgets.frame;
}

bool CDockingWindow::RemovePane(CDockingViewWindow* frame)
{
    const DockPaneId id = PaneOf(frame);
    if (id == 0)
        return false;
    const PaneWidgets widgets = m_panes[id];
    m_panes.erase(id);
    m_model.RemovePane(id);
    m_syncing = true;
    if (widgets.view) {
        widgets.view->hide();
        widgets.view->setParent(widgets.previousParent);
    }
    frame->setParent(this);
    delete widgets.floating;
    frame->deleteLater();
    m_syncing = false;
    Sync();
    return true;
}

CDockingPaneWindow* CDockingWindow::DockPane(CDockingViewWindow* frame, int side)
{
    const DockContainerId container = m_model.DockPane(PaneOf(frame), side);
    Sync();
    return ContainerOf(container);
}

CDockingPaneWindow* CDockingWindow::DockPane(CDockingViewWindow* frame, CDockingPaneWindow* container)
{
    const DockContainerId id = ContainerIdOf(container);
    if (id == 0)
        return nullptr;
    const DockContainerId docked = m_model.DockPaneInto(PaneOf(frame), id);
    Sync();
    return ContainerOf(docked);
}

bool CDockingWindow::FloatPane(CDockingViewWindow* frame, const std::optional<QRect>& rect)
{
    const bool floated = m_model.FloatPane(PaneOf(frame), rect);
    Sync();
    return floated;
}

bool CDockingWindow::SetCentreWindow(QWidget* window)
{
    if (m_centre || !window || !m_model.SetCentre(KeyOf(window)))
        return false;
    m_centre = window;
    window->setParent(this);
    window->show();
    Sync();
    return true;
}

int CDockingWindow::PaneSize(CDockingViewWindow* frame) const
{
    return m_model.PaneLength(PaneOf(frame));
}

int CDockingWindow::ContainerSize(CDockingPaneWindow* container) const
{
    return m_model.ContainerWidth(ContainerIdOf(container));
}

int CDockingWindow::SetPaneSize(CDockingViewWindow* frame, int length)
{
    const int result = m_model.SetPaneLength(PaneOf(frame), length);
    Sync();
    return result;
}

int CDockingWindow::SetContainerSize(CDockingPaneWindow* container, int width)
{
    const int result = m_model.SetContainerWidth(ContainerIdOf(container), width);
    Sync();
    return result;
}

bool CDockingWindow::SetPaneStyle(CDockingViewWindow* frame, int style)
{
    CDockPane* pane = m_model.Pane(PaneOf(frame));
    if (!pane)
        return false;
    pane->style = style & kPaneStyleMask;
    Sync();
    return true;
}

std::vector<CDockingViewWindow*> CDockingWindow::LoadLayout(const QString& path)
{
    m_model.SetHostOrigin(mapToGlobal(QPoint(0, 0)));
    std::vector<CDockingViewWindow*> unplaced;
    for (DockPaneId pane : LoadDockLayout(m_model, path))
        if (CDockingViewWindow* frame = FrameOf(pane))
            unplaced.push_back(frame);
    Sync();
    return unplaced;
}

bool CDockingWindow::SaveLayout(const QString& path)
{
    return SaveDockLayout(m_model, path);
}

CDockDrop CDockingWindow::DropTarget(CDockingViewWindow* frame, const QRect& dragged, const CTrackPointer& pointer)
{
    m_model.SetHostOrigin(mapToGlobal(QPoint(0, 0)));
    return FindDockDrop(m_model, PaneOf(frame), dragged, pointer);
}

void CDockingWindow::ApplyDrop(CDockingViewWindow* frame, const CDockDrop& drop)
{
    const DockPaneId pane = PaneOf(frame);
    if (pane == 0)
        return;
    ApplyDockDrop(m_model, pane, drop);
    Sync();
}

void CDockingWindow::LayOut()
{
    m_model.Layout();
    Sync();
}

void CDockingWindow::ShowPane(CDockingViewWindow* frame, bool visible)
{
    if (m_model.SetPaneVisible(PaneOf(frame), visible))
        Sync();
}

void CDockingWindow::ShowContainer(CDockingPaneWindow* container, bool visible)
{
    if (m_model.SetContainerVisible(ContainerIdOf(container), visible))
        Sync();
}

void CDockingWindow::FloatGeometryChanged(CDockingViewWindow* frame, const QRect& rect)
{
    if (!m_syncing)
        m_model.SetFloatGeometry(PaneOf(frame), rect);
}

void CDockingWindow::ApplyBarDrag(DockContainerId container, std::uintptr_t key, int dx, int dy)
{
    if (ApplyContainerBarDrag(m_model, container, key, dx, dy))
        Sync();
}

CDockingViewWindow* CDockingWindow::FrameOf(DockPaneId pane) const
{
    const auto found = m_panes.find(pane);
    return found == m_panes.end() ? nullptr : found->second.frame;
}

CDockingPaneWindow* CDockingWindow::ContainerOf(DockContainerId container) const
{
    const auto found = m_containers.find(container);
    return found == m_containers.end() ? nullptr : found->second;
}

void CDockingWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_model.SetClientSize(event->size());
    Sync();
}

DockPaneId CDockingWindow::PaneOf(const CDockingViewWindow* frame) const
{
    for (const auto& [id, widgets] : m_panes)
        if (frame && widgets.frame == frame)
            return id;
    return 0;
}

DockContainerId CDockingWindow::ContainerIdOf(const CDockingPaneWindow* container) const
{
    for (const auto& [id, widget] : m_containers)
        if (container && widget == container)
            return id;
    return 0;
}

void CDockingWindow::Sync()
{
    if (m_syncing)
        return;
    m_syncing = true;
    // Moving a frame into another window takes the focus from the view inside it; it is given back.
    const QPointer<QWidget> focus = FocusInPane();
    m_model.SetHostOrigin(mapToGlobal(QPoint(0, 0)));
    std::map<DockContainerId, CDockingPaneWindow*> stale;
    stale.swap(m_containers);
    for (const auto& container : m_model.Containers()) {
        const auto found = stale.find(container->id);
        if (found != stale.end()) {
            m_containers[container->id] = found->second;
            stale.erase(found);
        } else {
            m_containers[container->id] = new CDockingPaneWindow(*this, container->id);
        }
    }
    for (auto& [id, widgets] : m_panes)
        if (const CDockPane* pane = m_model.Pane(id))
            SyncPane(*pane, widgets);
    for (auto& [id, widget] : stale) {
        widget->hide();
        widget->deleteLater();
    }
    for (const auto& container : m_model.Containers()) {
        CDockingPaneWindow* widget = m_containers[container->id];
        widget->setGeometry(container->rect);
        widget->TakeBars(container->bars);
        widget->setVisible(container->visible);
    }
    if (m_centre)
        m_centre->setGeometry(m_model.CentreRect());
    if (focus && focus->isVisible() && QApplication::focusWidget() != focus) {
        focus->window()->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
    m_syncing = false;
}

QWidget* CDockingWindow::FocusInPane() const
{
    QWidget* focus = QApplication::focusWidget();
    for (const auto& [id, widgets] : m_panes)
        if (focus && (focus == widgets.frame || widgets.frame->isAncestorOf(focus)))
            return focus;
    return nullptr;
}

void CDockingWindow::SyncPane(const CDockPane& pane, PaneWidgets& widgets)
{
    CDockingViewWindow* frame = widgets.frame;
    if (pane.container != 0) {
        CDockingPaneWindow* container = m_containers[pane.container];
        if (frame->parentWidget() != container)
            frame->setParent(container);
        if (widgets.floating) {
            widgets.floating->hide();
            widgets.floating->deleteLater();
            widgets.floating = nullptr;
        }
        frame->setGeometry(pane.frame);
        frame->LayOutFrame(m_model.Container(pane.container)->side, pane.style);
        frame->setVisible(pane.visible);
        return;
    }
    if (!widgets.floating && !pane.visible) {
        if (frame->parentWidget() != this)
            frame->setParent(this);
        frame->hide();
        return;
    }
    if (!widgets.floating)
        widgets.floating = new CFloatingFrame(*this, *frame);
    widgets.floating->setGeometry(QRect(pane.floatPos, pane.floatSize));
    frame->setGeometry(QRect(QPoint(0, 0), pane.floatSize));
    frame->LayOutFrame(0, pane.style);
    frame->show();
    widgets.floating->setVisible(pane.visible);
}

void CDockingWindow::OnFocusChanged(QWidget* old, QWidget* now)
{
    for (const auto& [id, widgets] : m_panes) {
        const bool holds = (old && widgets.frame->isAncestorOf(old)) || (now && widgets.frame->isAncestorOf(now));
        if (holds)
            widgets.frame->update();
    }
}
