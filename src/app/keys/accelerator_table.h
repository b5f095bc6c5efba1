#pragma once

#include <QHash>

struct CHotKeySettings;

// The frame's command keys: one per row of the command table, the first row in table order winning a
// key that several rows share; a key of 0 never fires. The extended flag is not part of the match.
class CAcceleratorTable
{
public:
    CAcceleratorTable() = default;
    explicit CAcceleratorTable(const CHotKeySettings& keys);

    // The command of a pressed key code, or 0.
    unsigned CommandForKey(int keyCode) const;
    int Size() const { return static_cast<int>(m_commands.size()); }

    // The key code with only the virtual key and the Ctrl, Shift and Alt flags.
    static int MatchPart(int keyCode);

private:
    QHash<int, unsigned> m_commands;
};
