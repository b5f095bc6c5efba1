#pragma once

#include "app/controls/command_actions.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// One list of the transfer window: its tool bar above a report list whose rows stand for transfer
// records by their ids, and the context menu. The actions of its commands are its own. Thin: what the
// commands do and when they are enabled is the owner's (the receive or the send view).
class CDccListPane : public QWidget, public ICommandActions
{
public:
    struct CCommand
    {
        std::uint16_t id;
        QString keyName; // the action's object name
        QString text;
    };

    // The tool bar of the resource, the columns (titles split at ","), the context menu's commands
    // (0 a separator). run is called with a command when its action is triggered.
    CDccListPane(QWidget* parent, unsigned toolBarResource, int controlId, const QStringList& columns,
                 const std::vector<CCommand>& commands, const std::vector<std::uint16_t>& menuCommands,
                 std::function<void(std::uint16_t)> run);
    ~CDccListPane() override;

    QAction* CommandAction(std::uint16_t commandId) override;
    QToolBar* ToolBar() const { return m_toolBar; }
    QTreeWidget* List() const { return m_list; }
    QMenu* ContextMenu() const { return m_menu.get(); }

    // Makes the rows those ids, top first, keeping the items (and their selection) of ids still there.
    void SyncRows(const std::vector<std::uint64_t>& ids);
    // The texts of a row and its state image number (state + 1); nothing for an id without a row.
    void SetRow(std::uint64_t id, const QStringList& texts, int stateImage);
    // The ids of the selected rows, top first.
    std::vector<std::uint64_t> SelectedIds() const;
    void SelectIds(const std::vector<std::uint64_t>& ids);

    std::vector<int> ColumnWidths() const;
    void SetColumnWidths(const std::vector<int>& widths);

    // The item data role of a row's id and of its state image number.
    static constexpr int kIdRole = Qt::UserRole + 1;
    static constexpr int kStateImageRole = Qt::UserRole + 2;

private:
    void ShowContextMenu(const QPoint& position);
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::map<std::uint16_t, QAction*> m_actions;
    QToolBar* m_toolBar = nullptr;
    QTreeWidget* m_list = nullptr;
    std::unique_ptr<QMenu> m_menu;
    std::map<std::uint64_t, QTreeWidgetItem*> m_items;
};
