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

// The receive list of the transfer window: 8 columns, its tool bar and context menu, its commands'
// states through the update mechanism (tool bar at idle, menu when it opens).
class CDccRecvView : public CDccListPane, public CUpdateUIEx<CDccRecvView>
{
public:
    CDccRecvView(QWidget* parent, CDccTaskController& controller);
    ~CDccRecvView() override;

    static const CUpdateUiRange<CDccRecvView>* GetUpdateUiMap();

    // The rows of the list as they are now, and one row's texts.
    void SyncRows();
    void UpdateRow(const CDccRecvTask& task);
    static QStringList RowTexts(const CDccRecvTask& task);
    std::vector<CDccRecvTask*> SelectedTasks() const;
    void RunCommand(std::uint16_t command);

private:
    void OnUpdateCommand(std::uint16_t id);

    CDccTaskController& m_controller;
    std::unique_ptr<CToolBarUpdateTarget> m_toolBarTarget;
    std::unique_ptr<CUpdateUiIdleHook> m_idle;
};

// The send list: 7 columns, the same parts.
class CDccSendView : public CDccListPane, public CUpdateUIEx<CDccSendView>
{
public:
    CDccSendView(QWidget* parent, CDccTaskController& controller);
    ~CDccSendView() override;

    static const CUpdateUiRange<CDccSendView>* GetUpdateUiMap();

    void SyncRows();
    void UpdateRow(const CDccSendTask& task);
    static QStringList RowTexts(const CDccSendTask& task);
    std::vector<CDccSendTask*> SelectedTasks() const;
    void RunCommand(std::uint16_t command);

private:
    void OnUpdateCommand(std::uint16_t id);

    CDccTaskController& m_controller;
    std::unique_ptr<CToolBarUpdateTarget> m_toolBarTarget;
    std::unique_ptr<CUpdateUiIdleHook> m_idle;
};
