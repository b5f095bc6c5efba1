#include "program/program_macro_frame.h"

#include "app/frame/main_frame.h"
#include "app/ui_update/update_ui_targets.h"
#include "view/log_view/log_view_widget.h"
#include "view/main_view/main_view.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

namespace {

CMenuTreeItem MenuItemsOf(const QMenu& menu)
{
    CMenuTreeItem popup;
    popup.title = menu.title();
    popup.popup = true;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            CMenuTreeItem separator;
            separator.separator = true;
            popup.items.push_back(separator);
        } else if (const QMenu* sub = action->menu()) {
            popup.items.push_back(MenuItemsOf(*sub));
        } else {
            CMenuTreeItem item;
            item.title = action->text();
            item.commandId = ActionCommandId(action);
            popup.items.push_back(item);
        }
    }
    return popup;
}

} // namespace

QString CProgramMacroFrame::SelectedLogText() const
{
    return m_frame ? m_frame->MainView()->LogView()->GetSelectedText() : QString();
}

CMenuTreeItem CProgramMacroFrame::MenuBar() const
{
    CMenuTreeItem bar;
    bar.popup = true;
    if (m_frame) {
        for (const QMenu* popup : m_frame->Popups())
            bar.items.push_back(MenuItemsOf(*popup));
    }
    return bar;
}

void CProgramMacroFrame::PostMenuCommand(int commandId)
{
    if (m_frame)
        m_frame->PostCommand(commandId);
}

void CProgramMacroFrame::ShowMainWindow(int showState)
{
    if (!m_frame)
        return;
    switch (showState) {
    case kShowMaximized:
        m_frame->showMaximized();
        break;
    case kShowMinimized:
        m_frame->showMinimized();
        break;
    case kShowRestored:
        m_frame->showNormal();
        break;
    default:
        break;
    }
}

void CProgramMacroFrame::CloseMainWindow()
{
    if (m_frame)
        QTimer::singleShot(0, m_frame, [frame = m_frame] { frame->close(); });
}
