#include "macro/editors/tree_item_names.h"

#include "core/server_tree/server_tree.h"

QStringList ItemNameChoices(const CServerTree& tree, const QStringList& first)
{
    QStringList choices;
    const auto add = [&](const QString& text) {
        if (!choices.contains(text))
            choices.append(text);
    };
    for (const QString& text : first)
        add(text);
    for (ItemId server : tree.GetRootItems()) {
        for (ItemId child : tree.GetChildItems(server)) {
            const CChannelItem* record = tree.Records().FindChannelItem(child);
            if (record != nullptr)
                add(record->name);
        }
    }
    return choices;
}
