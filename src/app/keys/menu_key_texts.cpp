#include "app/keys/menu_key_texts.h"

#include "core/settings/hot_key_settings.h"
#include "core/util/key_names.h"

#include <QAction>
#include <QHash>
#include <QMenu>

namespace {

void SetTexts(QMenu& menu, const QHash<unsigned, int>& keyOfCommand)
{
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            SetTexts(*sub, keyOfCommand);
            continue;
        }
        const QVariant id = action->property("commandId");
        if (!id.isValid())
            continue;
        const auto found = keyOfCommand.constFind(id.toUInt());
        if (found == keyOfCommand.constEnd())
            continue;
        QString text = action->text();
        if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0)
            text.truncate(tab);
        if (found.value() != 0)
            text += QLatin1Char('\t') + HotKeyToText(found.value(), true);
        if (text != action->text())
            action->setText(text);
    }
}

} // namespace

void SetMenuKeyTexts(QMenu& menu, const CHotKeySettings& keys)
{
    QHash<unsigned, int> keyOfCommand;
    const auto rows = CommandKeyRows();
    for (int row = 0; row < kCommandKeyCount; ++row)
        keyOfCommand.insert(rows[static_cast<size_t>(row)].commandId, keys.keys[static_cast<size_t>(row)]);
    SetTexts(menu, keyOfCommand);
}
