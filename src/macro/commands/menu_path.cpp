#include "macro/commands/menu_path.h"

#include "core/util/decimal_text.h"

int FindMenuCommandId(const CMenuTreeItem& menuBar, QStringView path)
{
    const QList<QStringView> pieces = path.split(u',', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return 0;
    const CMenuTreeItem* menu = &menuBar;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const int position = WtoiValue(pieces[i]);
        if (position < 0 || position >= static_cast<int>(menu->items.size()))
            return 0;
        const CMenuTreeItem& item = menu->items[static_cast<std::size_t>(position)];
        if (i + 1 < pieces.size()) {
            if (!item.popup)
                return 0;
            menu = &item;
        } else {
            return item.popup || item.separator ? 0 : item.commandId;
        }
    }
    return 0;
}
