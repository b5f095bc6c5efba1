#include "app/commands/frame_commands.h"

#include "app/bars/find_bar.h"
#include "app/commands/channel_commands.h"
#include "app/commands/edit_commands.h"
#include "app/commands/misc_commands.h"
#include "app/commands/option_commands.h"
#include "app/commands/popup_menu_command.h"
#include "app/commands/server_commands.h"
#include "app/commands/user_commands.h"
#include "app/frame/main_frame.h"
#include "app/frame/widget_contains.h"
#include "app/user_list/user_list.h"
#include "core/profile_paths.h"
#include "routing/engine.h"
#include "view/main_view/event_view.h"
#include "view/main_view/main_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolBar>

#include <memory>

namespace {

// The frame as its commands reach it.
class CFrameCommandWindow final : public IFrameCommandWindow
{
public:
    explicit CFrameCommandWindow(CMainFrame& frame) : m_frame(frame) {}

    QWidget* Owner() override { return &m_frame; }
    QStringList SelectedNicks() override { return m_frame.UserList()->SelectedNicks(); }
    void UpdateCaption() override { m_frame.UpdateCaption(); }

    QLineEdit* TargetEdit() override { return m_frame.TargetEdit(); }
    QLineEdit* InputEdit() override { return m_frame.MainView()->InputEdit(); }
    bool FocusInFindBar() override { return WidgetContains(m_frame.FindBar(), QApplication::focusWidget()); }
    CIrcView* MainLog() override { return m_frame.MainView()->LogView(); }
    CIrcView* EventLog() override { return m_frame.EventView(); }
    CIrcView* FocusedLog() override
    {
        const QWidget* focus = QApplication::focusWidget();
        if (WidgetContains(MainLog(), focus))
            return MainLog();
        if (WidgetContains(EventLog(), focus))
            return EventLog();
        return nullptr;
    }
    void DropMainLog(ItemId item) override { m_frame.MainView()->DropLog(item); }
    void DropShownEventLog() override { m_frame.EventView()->DropLog(m_frame.EventView()->Mode()); }

    void ApplyTheme(const CTheme& theme) override { m_frame.ApplyTheme(theme); }
    void RebuildKeys() override { m_frame.CreateAccelerators(); }
    bool BarsLocked() override { return !m_frame.ToolBar()->isMovable(); }
    void LockBars(bool lock) override
    {
        for (QToolBar* bar : {m_frame.ToolBar(), m_frame.FindBand(), m_frame.EffectBand()})
            bar->setMovable(!lock);
    }

private:
    CMainFrame& m_frame;
};

// The command groups over one window and one set of services.
struct CFrameCommands
{
    CFrameCommands(CMainFrame& frame, CFrameCommandExtras extras) : window(frame), services(MakeServices(frame, extras))
    {}

    CFrameCommandServices MakeServices(CMainFrame& frame, const CFrameCommandExtras& extras)
    {
        const CFrameContext& context = frame.Context();
        CFrameCommandServices made{context.engine.Tree(),
                                   context.engine.Users(),
                                   context.settings,
                                   context.paths,
                                   context.questions ? *context.questions : messageBoxes,
                                   context.dialogs ? *context.dialogs : noDialogs,
                                   context.beeper,
                                   context.urlOpener};
        made.send = extras.send;
        made.dccSendTasks = context.dccSendTasks;
        made.dccChats = context.dccChats;
        made.theme = extras.theme;
        made.logFilePath = extras.logFilePath;
        made.runMenuAction = extras.runMenuAction;
        made.tickCount = extras.tickCount;
        made.resolveHost = extras.resolveHost;
        return made;
    }

    void RunView(std::uint16_t id)
    {
        if (id == kCmdViewLockReBar)
            window.LockBars(!window.BarsLocked());
    }

    CMessageBoxQuestions messageBoxes;
    CNoFrameDialogs noDialogs;
    CFrameCommandWindow window;
    CFrameCommandServices services;
    CServerCommands server{services, window};
    CChannelCommands channel{services, window};
    CUserCommands user{services, window};
    CEditCommands edit{services, window};
    COptionCommands option{services, window};
    CMiscCommands misc{services, window};
};

} // namespace

void RegisterFrameCommands(CMainFrame& frame, CFrameCommandExtras extras)
{
    auto commands = std::make_shared<CFrameCommands>(frame, std::move(extras));
    frame.SetCommandHandler(FrameCommandGroup::Server, [commands](std::uint16_t id) { commands->server.Run(id); });
    frame.SetCommandHandler(FrameCommandGroup::Channel, [commands](std::uint16_t id) { commands->channel.Run(id); });
    frame.SetCommandHandler(FrameCommandGroup::User, [commands](std::uint16_t id) { commands->user.Run(id); });
    frame.SetCommandHandler(FrameCommandGroup::Edit, [commands](std::uint16_t id) { commands->edit.Run(id); });
    frame.SetCommandHandler(FrameCommandGroup::Option, [commands](std::uint16_t id) { commands->option.Run(id); });
    frame.SetCommandHandler(FrameCommandGroup::View, [commands](std::uint16_t id) { commands->RunView(id); });
    frame.SetCommandHandler(FrameCommandGroup::Misc, [commands](std::uint16_t id) { commands->misc.Run(id); });
    frame.SetCommandHandler(FrameCommandGroup::PopupMenu,
                            [commands](std::uint16_t id) { RunPopupMenuCommand(commands->services, id); });
}

void ApplySettingsSheetToFrame(CMainFrame& frame, const CTheme& theme)
{
    CFrameCommandWindow window(frame);
    ApplySettingsSheetResult(window, theme);
}
