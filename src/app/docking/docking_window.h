#pragma once

#include "app/docking/dock_drop_target.h"
#include "app/docking/dock_layout_model.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>

class CDockingPaneWindow;
class CDockingViewWindow;
class CFloatingFrame;

// The docking host: the client of the main frame. It keeps one centre window and the panes around
// it; every decision is the layout model's, this widget only places the frames and containers it
// describes.
class CDockingWindow : public QWidget
{
public:
    explicit CDockingWindow(QWidget* parent = nullptr);
    ~CDockingWindow() override;

    // A new pane around view, floating and hidden until it is docked or floated; null when view has
    // a pane already. The view's window title is the pane's title.
    CDockingViewWindow* AddPane(QWidget* view, int style);
    // The view goes back to its earlier parent and the frame goes; false without such a pane.
    bool RemovePane(CDockingViewWindow* frame);
    // Docks the pane in a new container at the side (1, 2, 4 or 8) or into a container of this host;
    // the container, or null.
    CDockingPaneWindow* DockPane(CDockingViewWindow* frame, int side);
    CDockingPaneWindow* DockPane(CDockingViewWindow* frame, CDockingPaneWindow* container);
    // Floats the pane, at the global rectangle when given.
    bool FloatPane(CDockingViewWindow* frame, const std::optional<QRect>& rect = std::nullopt);

    QWidget* CentreWindow() const { return m_centre; }
    // False when a centre window is set already.
    bool SetCentreWindow(QWidget* window);

    int PaneSize(CDockingViewWindow* frame) const;
    int ContainerSize(CDockingPaneWindow* container) const;
    int SetPaneSize(CDockingViewWindow* frame, int length);
    int SetContainerSize(CDockingPaneWindow* container, int width);
    // Switches the caption band and close button bits of a pane and lays it out again.
    bool SetPaneStyle(CDockingViewWindow* frame, int style);

    // The panes that the file did not place come back (they stay floating and hidden).
    std::vector<CDockingViewWindow*> LoadLayout(const QString& path);
    bool SaveLayout(const QString& path);

    // The drop target of a dragged pane (global rectangle and pointer), and carrying it out.
    CDockDrop DropTarget(CDockingViewWindow* frame, const QRect& dragged, const CTrackPointer& pointer);
    void ApplyDrop(CDockingViewWindow* frame, const CDockDrop& drop);

    void LayOut();

    // For the frames and containers.
    const CDockLayoutModel& Model() const { return m_model; }
    bool IsSyncing() const { return m_syncing; }
    void ShowPane(CDockingViewWindow* frame, bool visible);
    void ShowContainer(CDockingPaneWindow* container, bool visible);
    void FloatGeometryChanged(CDockingViewWindow* frame, const QRect& rect);
    void ApplyBarDrag(DockContainerId container, std::uintptr_t key, int dx, int dy);
    CDockingViewWindow* FrameOf(DockPaneId pane) const;
    CDockingPaneWindow* ContainerOf(DockContainerId container) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct PaneWidgets
    {
        CDockingViewWindow* frame = nullptr;
        QPointer<QWidget> view;
        QPointer<QWidget> previousParent;
        CFloatingFrame* floating = nullptr;
    };

    DockPaneId PaneOf(const CDockingViewWindow* frame) const;
    DockContainerId ContainerIdOf(const CDockingPaneWindow* container) const;
    // Brings the widgets in line with the model.
    void Sync();
    void SyncPane(const CDockPane& pane, PaneWidgets& widgets);
    // The focus widget when it is inside a pane frame, else null.
    QWidget* FocusInPane() const;
    void OnFocusChanged(QWidget* old, QWidget* now);

    CDockLayoutModel m_model;
    QWidget* m_centre = nullptr;
    std::map<DockPaneId, PaneWidgets> m_panes;
    std::map<DockContainerId, CDockingPaneWindow*> m_containers;
    bool m_syncing = false;
};
