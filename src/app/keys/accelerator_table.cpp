#include "app/keys/accelerator_table.h"

#include "core/settings/hot_key_settings.h"
#include "core/util/key_code.h"

int CAcceleratorTable::MatchPart(int keyCode)
{
    return keyCode & (0xFF | kKeyShift | kKeyCtrl | kKeyAlt);
}

CAcceleratorTable::CAcceleratorTable(const CHotKeySettings& keys)
{
    const auto rows = CommandKeyRows();
    for (int row = 0; row < kCommandKeyCount; ++row) {
        const int key = MatchPart(keys.keys[static_cast<size_t>(row)]);
        if ((key & 0xFF) != 0 && !m_commands.contains(key))
            m_commands.insert(key, rows[static_cast<size_t>(row)].commandId);
    }
}

unsigned CAcceleratorTable::CommandForKey(int keyCode) const
{
    const int key = MatchPart(keyCode);
    return (key & 0xFF) != 0 ? m_commands.value(key, 0) : 0;
}
