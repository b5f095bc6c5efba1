#include "view/main_view/view_menus.h"

#include "irc/output/views_sink.h"
#include "view/main_view/view_commands.h"

namespace {

struct PopupBuilder
{
    const std::vector<CPopupMenuItem>& items;
    IViewCommands& commands;
    const std::function<int(const QString&)>& menuCommand;

    int CommandOf(size_t index) const
    {
        const CMacroAction& action = items[index].action;
        if (action.command == u"Menu")
            return menuCommand ? menuCommand(action.param2) : 0;
        return kCommandPopupMenuFirst + int(index);
    }

    // Fills one level from index on; returns the first entry it did not take. The top level ends only
    // with the list: the first entry sets its depth, whatever that is, and a shallower entry later on
    // still belongs to it.
    size_t Fill(QMenu& menu, size_t index, int depth, bool topLevel) const
    {
        int current = depth;
        QAction* last = nullptr;
        while (index < items.size()) {
            const CPopupMenuItem& item = items[index];
            if (item.depth == current || index == 0 || (topLevel && item.depth < current)) {
                last = item.IsSeparator() ? menu.addSeparator()
                                          : AddCommandAction(menu, item.caption, CommandOf(index), commands);
                current = item.depth;
                ++index;
            } else if (item.depth > current) {
                auto* submenu = new QMenu(&menu);
                const QString caption = items[index - 1].caption;
                index = Fill(*submenu, index, item.depth, false);
                submenu->setTitle(caption);
                if (last != nullptr) {
                    menu.insertMenu(last, submenu);
                    menu.removeAction(last);
                    // A submenu's entry belongs to that submenu: a replaced submenu goes whole.
                    if (QMenu* replaced = last->menu())
                        delete replaced;
                    else
                        delete last;
                } else {
                    menu.addMenu(submenu);
                }
                last = submenu->menuAction();
            } else {
                break;
            }
        }
        return index;
    }
};

} // namespace

QAction* AddCommandAction(QMenu& menu, const QString& text, int commandId, IViewCommands& commands,
                          const QString& keyName)
{
    QAction* action = menu.addAction(text);
    action->setProperty("commandId", commandId);
    if (!keyName.isEmpty())
        action->setObjectName(keyName);
    // A "Menu" entry whose path names no item has id 0 and does nothing.
    if (commandId != 0)
        QObject::connect(action, &QAction::triggered, &menu,
                         [&commands, commandId] { commands.PostCommand(commandId); });
    return action;
}

std::unique_ptr<QMenu> MakeLinkMenu(IViewCommands& commands)
{
    auto menu = std::make_unique<QMenu>();
    AddCommandAction(*menu, QStringLiteral("リンクを開く(&O)"), kCommandOpenLink, commands);
    AddCommandAction(*menu, QStringLiteral("リンクを新しいウィンドウで開く(&N)"), kCommandOpenLinkNew, commands);
    return menu;
}

std::unique_ptr<QMenu> MakeEventLogMenu(IViewCommands& commands, ItemId shownLog)
{
    auto menu = std::make_unique<QMenu>();
    AddCommandAction(*menu, QStringLiteral("コピー(&C)"), kCommandCopy, commands);
    menu->addSeparator();
    QAction* all = AddCommandAction(*menu, QStringLiteral("全体ログ(&A)"), kCommandViewAllLog, commands,
                                    QStringLiteral("View.AllLog"));
    QAction* url = AddCommandAction(*menu, QStringLiteral("URLログ(&U)"), kCommandViewUrlLog, commands,
                                    QStringLiteral("View.UrlLog"));
    all->setCheckable(true);
    url->setCheckable(true);
    all->setChecked(shownLog == kEventLogAll);
    url->setChecked(shownLog == kEventLogUrl);
    return menu;
}

std::unique_ptr<QMenu> BuildItemPopupMenu(const std::vector<CPopupMenuItem>& items, IViewCommands& commands,
                                          const std::function<int(const QString&)>& menuCommand)
{
    auto menu = std::make_unique<QMenu>();
    PopupBuilder{items, commands, menuCommand}.Fill(*menu, 0, 0, true);
    return menu;
}
