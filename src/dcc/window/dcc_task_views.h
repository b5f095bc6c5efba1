#pragma once

#include "app/ui_update/update_ui.h"
#include "dcc/window/dcc_list_pane.h"

#include <memory>
#include <vector>

class CDccRecvTask;
class CDccSendTask;
class CDccTaskController;
class CToolBarUpdateTarget;
class CUpdateUiIdleHook;

// What tells the transfer window's two lists apart: their tasks, columns, commands and texts.
template <class Task> struct CDccTaskListTraits;

// A list of the transfer window: its columns, tool bar and context menu, its commands' states through
// the update mechanism (tool bar at idle, menu when it opens), its rows from the controller's list.
template <class Task> class CDccTaskView : public CDccListPane, public CUpdateUIEx<CDccTaskView<Task>>
{
public:
    CDccTaskView(QWidget* parent, CDccTaskController& controller);
    ~CDccTaskView() override;

    static const CUpdateUiRange<CDccTaskView>* GetUpdateUiMap();

    // The rows of the list as they are now, and one row's texts.
    void SyncRows();
    void UpdateRow(const Task& task);
    static QStringList RowTexts(const Task& task);
    std::vector<Task*> SelectedTasks() const;
    void RunCommand(std::uint16_t command);

private:
    using Traits = CDccTaskListTraits<Task>;

    void OnUpdateCommand(std::uint16_t id);

    CDccTaskController& m_controller;
    std::unique_ptr<CToolBarUpdateTarget> m_toolBarTarget;
    std::unique_ptr<CUpdateUiIdleHook> m_idle;
};

// The receive list: 8 columns.
class CDccRecvView final : public CDccTaskView<CDccRecvTask>
{
public:
    using CDccTaskView::CDccTaskView;
};

// The send list: 7 columns.
class CDccSendView final : public CDccTaskView<CDccSendTask>
{
public:
    using CDccTaskView::CDccTaskView;
};

extern template class CDccTaskView<CDccRecvTask>;
extern template class CDccTaskView<CDccSendTask>;
