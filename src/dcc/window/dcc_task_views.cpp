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

template <> struct CDccTaskListTraits<CDccRecvTask>
{
    static constexpr int kToolBar = kDccRecvToolBarResource;
    static constexpr int kControlId = kRecvControlId;
    static constexpr unsigned kColumns = kRecvColumns;
    static constexpr std::uint16_t kFirstCommand = kDccRecvStart;
    static constexpr std::uint16_t kLastCommand = kDccRecvOpenFile;
    static const std::vector<CDccListPane::CCommand>& Commands() { return RecvCommands(); }
    static std::vector<std::uint16_t> ToolBarButtons()
    {
        return {kDccRecvStart, kDccRecvResume,         kDccRecvStop,      0, kDccRecvClearFinished,
                kDccRecvDelete, 0, kDccRecvChangeSavePath, kDccRecvOpenFolder};
    }
    static CDccRecvList& List(CDccTaskController& controller) { return controller.Receives(); }
    static bool Enabled(CDccTaskController& controller, std::uint16_t id, const std::vector<CDccRecvTask*>& tasks)
    {
        return controller.RecvCommandEnabled(id, tasks);
    }
    static void Run(CDccTaskController& controller, std::uint16_t id, const std::vector<CDccRecvTask*>& tasks)
    {
        controller.RecvCommand(id, tasks);
    }
    static QStringList Texts(const CDccRecvTask& task)
    {
        QStringList texts{task.localName, task.nick};
        AppendProgress(texts, task);
        texts << DccHostPortText(task.host, task.port) << CDccTaskController::FolderPathOf(task);
        return texts;
    }
};

template <> struct CDccTaskListTraits<CDccSendTask>
{
    static constexpr int kToolBar = kDccSendToolBarResource;
    static constexpr int kControlId = kSendControlId;
    static constexpr unsigned kColumns = kSendColumns;
    static constexpr std::uint16_t kFirstCommand = kDccSendStart;
    static constexpr std::uint16_t kLastCommand = kDccSendDelete;
    static const std::vector<CDccListPane::CCommand>& Commands() { return SendCommands(); }
    static std::vector<std::uint16_t> ToolBarButtons()
    {
        return {kDccSendStart, kDccSendStop, 0, kDccSendClearFinished, kDccSendDelete};
    }
    static CDccSendList& List(CDccTaskController& controller) { return controller.Sends(); }
    static bool Enabled(CDccTaskController& controller, std::uint16_t id, const std::vector<CDccSendTask*>& tasks)
    {
        return controller.SendCommandEnabled(id, tasks);
    }
    static void Run(CDccTaskController& controller, std::uint16_t id, const std::vector<CDccSendTask*>& tasks)
    {
        controller.SendCommand(id, tasks);
    }
    static QStringList Texts(const CDccSendTask& task)
    {
        QStringList texts{DccPathFileName(task.path).toString(), task.nick};
        AppendProgress(texts, task);
        texts << DccHostPortText(task.ownAddress, task.port);
        return texts;
    }
};

template <class Task> const CUpdateUiRange<CDccTaskView<Task>>* CDccTaskView<Task>::GetUpdateUiMap()
{
    static const CUpdateUiRange<CDccTaskView> map[] = {
        {Traits::kFirstCommand, Traits::kLastCommand, kUpdUiMenu, &CDccTaskView::OnUpdateCommand},
        {kUpdUiEndId, kUpdUiEndId, 0, nullptr},
    };
    return map;
}

template <class Task>
CDccTaskView<Task>::CDccTaskView(QWidget* parent, CDccTaskController& controller)
    : CDccListPane(parent, Traits::kToolBar, Traits::kControlId, LoadResourceString(Traits::kColumns).split(u','),
                   Traits::Commands(), Traits::ToolBarButtons(), [this](std::uint16_t command) { RunCommand(command); }),
      m_controller(controller)
{
    if (ToolBar()) {
        m_toolBarTarget = std::make_unique<CToolBarUpdateTarget>(*ToolBar());
        this->UIAddToolBar(m_toolBarTarget.get());
    }
    ConnectUpdateUiMenu(*this, ContextMenu());
    m_idle = std::make_unique<CUpdateUiIdleHook>([this] { this->UIUpdateToolBar(); });
    this->UIUpdateToolBar(true);
}

template <class Task> CDccTaskView<Task>::~CDccTaskView()
{
    if (m_toolBarTarget)
        this->UIRemoveToolBar(m_toolBarTarget.get());
}

template <class Task> void CDccTaskView<Task>::OnUpdateCommand(std::uint16_t id)
{
    this->UIEnable(id, Traits::Enabled(m_controller, id, SelectedTasks()));
}

template <class Task> QStringList CDccTaskView<Task>::RowTexts(const Task& task)
{
    return Traits::Texts(task);
}

template <class Task> void CDccTaskView<Task>::SyncRows()
{
    CDccListPane::SyncRows(IdsOf(Traits::List(m_controller).Rows()));
    for (const auto& row : Traits::List(m_controller).Rows())
        UpdateRow(*row);
}

template <class Task> void CDccTaskView<Task>::UpdateRow(const Task& task)
{
    SetRow(task.id, RowTexts(task), task.state + 1);
}

template <class Task> std::vector<Task*> CDccTaskView<Task>::SelectedTasks() const
{
    return TasksOfIds(Traits::List(m_controller), SelectedIds());
}

template <class Task> void CDccTaskView<Task>::RunCommand(std::uint16_t command)
{
    Traits::Run(m_controller, command, SelectedTasks());
    this->UIUpdateToolBar();
}

template class CDccTaskView<CDccRecvTask>;
template class CDccTaskView<CDccSendTask>;
