#include "dcc/window/dcc_task_views.h"

#include "app/controls/tool_bar_resources.h"
#include "app/ui_update/update_ui_targets.h"
#include "dcc/window/dcc_row_text.h"
#include "dcc/window/dcc_task_commands.h"
#include "dcc/window/dcc_task_controller.h"
#include "irc/protocol/dcc_offer.h"
#include "res/string_table.h"

#include <QToolBar>

namespace {

constexpr unsigned kRecvColumns = 61461;
constexpr unsigned kSendColumns = 61460;

// The tasks of a list that the ids name, in the order of the ids; ids of rows gone are skipped.
template <typename TList> auto TasksOfIds(TList& list, const std::vector<std::uint64_t>& ids)
{
    std::vector<decltype(list.FindById(0))> tasks;
    for (const std::uint64_t id : ids)
        if (auto* task = list.FindById(id))
            tasks.push_back(task);
    return tasks;
}
constexpr int kRecvControlId = 1800;
constexpr int kSendControlId = 1810;

const std::vector<CDccListPane::CCommand>& RecvCommands()
{
    static const std::vector<CDccListPane::CCommand> commands = {
        {kDccRecvStart, QStringLiteral("DccRecv.Start"), QStringLiteral("開始(&S)")},
        {kDccRecvResume, QStringLiteral("DccRecv.Resume"), QStringLiteral("レジューム(&R)")},
        {kDccRecvStop, QStringLiteral("DccRecv.Stop"), QStringLiteral("中止(&T)")},
        {kDccRecvClearFinished, QStringLiteral("DccRecv.ClearFinished"), QStringLiteral("終了したタスクを削除(&C)")},
        {kDccRecvDelete, QStringLiteral("DccRecv.Delete"), QStringLiteral("削除(&D)")},
        {kDccRecvChangeSavePath, QStringLiteral("DccRecv.ChangeSavePath"), QStringLiteral("保存先の変更(&P)...")},
        {kDccRecvOpenFile, QStringLiteral("DccRecv.OpenFile"), QStringLiteral("ファイルを開く(&O)")},
        {kDccRecvOpenFolder, QStringLiteral("DccRecv.OpenFolder"), QStringLiteral("フォルダを開く(&F)")},
    };
    return commands;
}

const std::vector<CDccListPane::CCommand>& SendCommands()
{
    static const std::vector<CDccListPane::CCommand> commands = {
        {kDccSendStart, QStringLiteral("DccSend.Start"), QStringLiteral("開始(&S)")},
        {kDccSendStop, QStringLiteral("DccSend.Stop"), QStringLiteral("中止(&T)")},
        {kDccSendClearFinished, QStringLiteral("DccSend.ClearFinished"), QStringLiteral("終了したタスクを削除(&C)")},
        {kDccSendDelete, QStringLiteral("DccSend.Delete"), QStringLiteral("削除(&D)")},
    };
    return commands;
}

bool IsTransferring(int state)
{
    return state == kDccTransferring || state == kDccTransferringResumed;
}

// The columns that all rows share: state, size, speed and time left.
void AppendProgress(QStringList& texts, const CDccTask& task)
{
    const int state = task.state;
    const std::uint64_t position = task.position;
    texts << DccStateText(state, position, task.size) << DccSizeText(position, task.size);
    if (IsTransferring(state)) {
        const std::uint64_t speed = DccSpeed(task.speedSamples);
        texts << DccSpeedText(speed) << DccTimeLeftText(position, task.size, speed);
    } else {
        texts << QString() << QString();
    }
}

template <class TRows> std::vector<std::uint64_t> IdsOf(const TRows& rows)
{
    std::vector<std::uint64_t> ids;
    for (const auto& row : rows)
        ids.push_back(row->id);
    return ids;
}

} // namespace

// ---- receive list ---------------------------------------------------------------------------------

const CUpdateUiRange<CDccRecvView>* CDccRecvView::GetUpdateUiMap()
{
    static const CUpdateUiRange<CDccRecvView> map[] = {
        {kDccRecvStart, kDccRecvOpenFile, kUpdUiMenu, &CDccRecvView::OnUpdateCommand},
        {kUpdUiEndId, kUpdUiEndId, 0, nullptr},
    };
    return map;
}

CDccRecvView::CDccRecvView(QWidget* parent, CDccTaskController& controller)
    : CDccListPane(parent, kDccRecvToolBarResource, kRecvControlId, LoadResourceString(kRecvColumns).split(u','),
                   RecvCommands(),
                   {kDccRecvStart, kDccRecvResume, kDccRecvStop, 0, kDccRecvClearFinished, kDccRecvDelete, 0,
                    kDccRecvChangeSavePath, kDccRecvOpenFolder},
                   [this](std::uint16_t command) { RunCommand(command); }),
      m_controller(controller)
{
    if (ToolBar()) {
        m_toolBarTarget = std::make_unique<CToolBarUpdateTarget>(*ToolBar());
        UIAddToolBar(m_toolBarTarget.get());
    }
    ConnectUpdateUiMenu(*this, ContextMenu());
    m_idle = std::make_unique<CUpdateUiIdleHook>([this] { UIUpdateToolBar(); });
    UIUpdateToolBar(true);
}

CDccRecvView::~CDccRecvView()
{
    if (m_toolBarTarget)
        UIRemoveToolBar(m_toolBarTarget.get());
}

void CDccRecvView::OnUpdateCommand(std::uint16_t id)
{
    UIEnable(id, m_controller.RecvCommandEnabled(id, SelectedTasks()));
}

QStringList CDccRecvView::RowTexts(const CDccRecvTask& task)
{
    QStringList texts{task.localName, task.nick};
    AppendProgress(texts, task);
    texts << DccHostPortText(task.host, task.port) << CDccTaskController::FolderPathOf(task);
    return texts;
}

void CDccRecvView::SyncRows()
{
    CDccListPane::SyncRows(IdsOf(m_controller.Receives().Rows()));
    for (const auto& row : m_controller.Receives().Rows())
        UpdateRow(*row);
}

void CDccRecvView::UpdateRow(const CDccRecvTask& task)
{
    SetRow(task.id, RowTexts(task), task.state + 1);
}

std::vector<CDccRecvTask*> CDccRecvView::SelectedTasks() const
{
    return TasksOfIds(m_controller.Receives(), SelectedIds());
}

void CDccRecvView::RunCommand(std::uint16_t command)
{
    m_controller.RecvCommand(command, SelectedTasks());
    UIUpdateToolBar();
}

// ---- send list ------------------------------------------------------------------------------------

const CUpdateUiRange<CDccSendView>* CDccSendView::GetUpdateUiMap()
{
    static const CUpdateUiRange<CDccSendView> map[] = {
        {kDccSendStart, kDccSendDelete, kUpdUiMenu, &CDccSendView::OnUpdateCommand},
        {kUpdUiEndId, kUpdUiEndId, 0, nullptr},
    };
    return map;
}

CDccSendView::CDccSendView(QWidget* parent, CDccTaskController& controller)
    : CDccListPane(parent, kDccSendToolBarResource, kSendControlId, LoadResourceString(kSendColumns).split(u','),
                   SendCommands(), {kDccSendStart, kDccSendStop, 0, kDccSendClearFinished, kDccSendDelete},
                   [this](std::uint16_t command) { RunCommand(command); }),
      m_controller(controller)
{
    if (ToolBar()) {
        m_toolBarTarget = std::make_unique<CToolBarUpdateTarget>(*ToolBar());
        UIAddToolBar(m_toolBarTarget.get());
    }
    ConnectUpdateUiMenu(*this, ContextMenu());
    m_idle = std::make_unique<CUpdateUiIdleHook>([this] { UIUpdateToolBar(); });
    UIUpdateToolBar(true);
}

CDccSendView::~CDccSendView()
{
    if (m_toolBarTarget)
        UIRemoveToolBar(m_toolBarTarget.get());
}

void CDccSendView::OnUpdateCommand(std::uint16_t id)
{
    UIEnable(id, m_controller.SendCommandEnabled(id, SelectedTasks()));
}

QStringList CDccSendView::RowTexts(const CDccSendTask& task)
{
    QStringList texts{DccPathFileName(task.path).toString(), task.nick};
    AppendProgress(texts, task);
    texts << DccHostPortText(task.ownAddress, task.port);
    return texts;
}

void CDccSendView::SyncRows()
{
    CDccListPane::SyncRows(IdsOf(m_controller.Sends().Rows()));
    for (const auto& row : m_controller.Sends().Rows())
        UpdateRow(*row);
}

void CDccSendView::UpdateRow(const CDccSendTask& task)
{
    SetRow(task.id, RowTexts(task), task.state + 1);
}

std::vector<CDccSendTask*> CDccSendView::SelectedTasks() const
{
    return TasksOfIds(m_controller.Sends(), SelectedIds());
}

void CDccSendView::RunCommand(std::uint16_t command)
{
    m_controller.SendCommand(command, SelectedTasks());
    UIUpdateToolBar();
}
