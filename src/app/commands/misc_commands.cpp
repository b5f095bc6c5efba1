#include "app/commands/misc_commands.h"

#include "app/frame/commands/frame_command_ids.h"
#include "core/server_tree/server_tree.h"
#include "view/log_view/beeper.h"
#include "view/log_view/log_view_widget.h"
#include "view/log_view/url_opener.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScrollBar>
#include <QUrl>

#include <vector>

namespace {

std::vector<ItemId> VisibleItems(const CServerTree& tree)
{
    std::vector<ItemId> items;
    for (ItemId server : tree.GetRootItems()) {
        items.push_back(server);
        if (tree.IsExpanded(server))
            items.insert(items.end(), tree.GetChildItems(server).begin(), tree.GetChildItems(server).end());
    }
    return items;
}

void Scroll(CIrcView* log, QAbstractSlider::SliderAction action)
{
    if (log)
        log->verticalScrollBar()->triggerAction(action);
}

} // namespace

ItemId SteppedVisibleItem(const CServerTree& tree, bool next)
{
    const std::vector<ItemId> items = VisibleItems(tree);
    if (items.empty())
        return kNoItem;
    const auto at = std::find(items.begin(), items.end(), tree.GetSelectedItem());
    if (at == items.end())
        return next ? items.front() : items.back();
    const std::size_t index = std::size_t(at - items.begin());
    if (next)
        return index + 1 < items.size() ? items[index + 1] : items.front();
    return index > 0 ? items[index - 1] : items.back();
}

ItemId SteppedUnreadItem(const CServerTree& tree, bool next)
{
    const ItemId selected = tree.GetSelectedItem();
    std::vector<ItemId> unread;
    std::size_t before = 0; // how many were collected before the walk passed the selected item
    bool passed = false;
    for (ItemId server : tree.GetRootItems()) {
        if (server == selected) {
            before = unread.size();
            passed = true;
        }
        for (ItemId child : tree.GetChildItems(server)) {
            if (child == selected) {
                before = unread.size();
                passed = true;
            }
            if (child != selected && tree.GetUnreadState(child) != 0)
                unread.push_back(child);
        }
    }
    if (unread.empty())
        return kNoItem;
    if (!passed)
        return next ? unread.front() : unread.back();
    if (next)
        return before < unread.size() ? unread[before] : unread.front();
    return before > 0 ? unread[before - 1] : unread.back();
}

void CMiscCommands::Run(std::uint16_t id)
{
    CServerTree& tree = m_services.tree;
    switch (id) {
    case kCmdHelpWebSite:
        if (CIrcView* log = m_window.MainLog())
            log->OpenUrl(QString::fromUtf16(kWebPage), 1);
        break;
    case kCmdMiscPrevItem:
    case kCmdMiscNextItem:
        if (const ItemId item = SteppedVisibleItem(tree, id == kCmdMiscNextItem); item != kNoItem)
            tree.SelectItem(item);
        break;
    case kCmdMiscPrevUnread:
    case kCmdMiscNextUnread:
        if (const ItemId item = SteppedUnreadItem(tree, id == kCmdMiscNextUnread); item != kNoItem)
            tree.SelectItem(item);
        break;
    case kCmdMainLogPageUp:
        Scroll(m_window.MainLog(), QAbstractSlider::SliderPageStepSub);
        break;
    case kCmdMainLogPageDown:
        Scroll(m_window.MainLog(), QAbstractSlider::SliderPageStepAdd);
        break;
    case kCmdEventLogPageUp:
        Scroll(m_window.EventLog(), QAbstractSlider::SliderPageStepSub);
        break;
    case kCmdEventLogPageDown:
        Scroll(m_window.EventLog(), QAbstractSlider::SliderPageStepAdd);
        break;
    case kCmdMainLogTop:
        Scroll(m_window.MainLog(), QAbstractSlider::SliderToMinimum);
        break;
    case kCmdMainLogBottom:
        Scroll(m_window.MainLog(), QAbstractSlider::SliderToMaximum);
        break;
    case kCmdEventLogTop:
        Scroll(m_window.EventLog(), QAbstractSlider::SliderToMinimum);
        break;
    case kCmdEventLogBottom:
        Scroll(m_window.EventLog(), QAbstractSlider::SliderToMaximum);
        break;
    case kCmdOpenLink:
    case kCmdOpenLinkNew:
        OpenSelectedLink(id == kCmdOpenLinkNew);
        break;
    case kCmdHelpAbout:
        m_services.dialogs.ShowAbout();
        break;
    case kCmdMiscHelp:
        OpenHelp();
        break;
    default:
        break;
    }
}

// The log's own opener takes http, https and ftp addresses only, through the desktop and never a shell.
void CMiscCommands::OpenSelectedLink(bool newWindow)
{
    // The focused log; a link's menu may come up over a log without the focus, so else the log that
    // holds a selection.
    CIrcView* log = m_window.FocusedLog();
    for (CIrcView* other : {m_window.MainLog(), m_window.EventLog()}) {
        if (!log || log->GetSelectedText().isEmpty())
            log = other && !other->GetSelectedText().isEmpty() ? other : log;
    }
    if (!log)
        return;
    const QString text = log->GetSelectedText().trimmed();
    log->SetSelection(0, 0, 0, 0);
    if (!text.isEmpty())
        log->OpenUrl(text, newWindow ? 2 : 1);
}

// The program file's name with ".chm"; a help file that is not there gives a beep.
void CMiscCommands::OpenHelp()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString help = program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral(".chm");
    if (!QFileInfo(help).isFile()) {
        m_services.beeper.Beep();
        return;
    }
    m_services.urlOpener.OpenUrl(QUrl::fromLocalFile(help), false);
}
