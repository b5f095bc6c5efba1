#pragma once

#include "core/server_tree/server_tree.h"
#include "irc/output/views_sink.h"
#include "platform/item_id.h"
#include "view/log_view/log_view_widget.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <unordered_map>

struct CLogViewSettings;
class IItemLogWriter;
class IViewCommands;
class QMenu;

// One log of the event view: its lines with, per line, the tree item it came from.
struct CEventLog
{
    QStringList lines;
    QList<ItemId> sources;
};

// The event log pane: keeps the whole event log (kEventLogAll), the URL log (kEventLogUrl) and one
// traffic log per server item, and shows one of them. URL-log lines also go to the URL log file
// (item 0 of the log writer). It drops a server's traffic log when the item is deleted from the tree.
//
// Settings read when used: [LogView] EventLogMaxLines and AutoCopy. UI thread only.
class CEventView : public CIrcView, private IServerTreeListener
{
    Q_OBJECT

public:
    struct Services
    {
        CServerTree& tree;
        const CLogViewSettings& settings;
        IUrlOpener& urlOpener;
        IBeeper& beeper;
        IViewCommands* commands = nullptr; // the frame; null: no context menu, no auto copy
        IItemLogWriter* logWriter = nullptr;
    };

    // Everything the services name must outlive the view.
    explicit CEventView(const Services& services, QWidget* parent = nullptr);
    ~CEventView() override;

    // The log shown: kEventLogAll, kEventLogUrl or a server item.
    ItemId Mode() const { return m_mode; }
    // Shows another log, when `from` is the one shown; a log the view showed no line of is dropped.
    void SwitchLog(ItemId from, ItemId to);
    // Erases a log (0: all) and clears the view when it showed it.
    void DropLog(ItemId log);
    // Appends a line with its source item to a log, kept within EventLogMaxLines, and shows it when
    // that log is shown.
    void AddLine(ItemId log, const QString& line, ItemId source);

    const CEventLog* Log(ItemId log) const;

    void ApplyAppearance(const CLogViewAppearance& appearance) override;

    // The context menu at a point of the viewport, owned by the view until the next one.
    QMenu* ContextMenuAt(QPoint point);
    // The caption of the mode, shown while the mouse is over the view.
    QString ModeCaption() const;
    bool IsHovering() const { return m_hovering; }

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnItemDeleting(ItemId item) override;
    void CopySelectionIfAuto();
    void PaintModeCaption();

    CServerTree& m_tree;
    const CLogViewSettings& m_settings;
    IViewCommands* m_commands;
    IItemLogWriter* m_logWriter;
    ItemId m_mode = kEventLogAll;
    bool m_hovering = false;
    ColorRef m_backColor = kDefaultColor;
    std::unordered_map<ItemId, CEventLog> m_logs;
    std::unique_ptr<QMenu> m_menu;
};
