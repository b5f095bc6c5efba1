#include "res/string_table.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

struct Entry
{
    unsigned id;
    const char16_t* text;
};

// Each subsystem keeps its texts in a file of its own; the numbers must not repeat.
constexpr Entry kEntries[] = {
#include "res/strings/core.inc"
#include "res/strings/net.inc"
#include "res/strings/irc.inc"
#include "res/strings/view.inc"
#include "res/strings/log.inc"
#include "res/strings/app.inc"
#include "res/strings/dcc.inc"
#include "res/strings/macro.inc"
#include "res/strings/settings.inc"
#include "res/strings/settings_theme.inc"
#include "res/strings/settings_network.inc"
    {0, u""},
};

struct SortedTable
{
    SortedTable() : entries(std::begin(kEntries), std::end(kEntries) - 1)
    {
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    }
    std::vector<Entry> entries;
};

} // namespace

QString LoadResourceString(unsigned id)
{
    static const SortedTable table;
    auto it = std::lower_bound(table.entries.begin(), table.entries.end(), id,
                               [](const Entry& e, unsigned value) { return e.id < value; });
    if (it == table.entries.end() || it->id != id)
        return QString();
    return QString::fromUtf16(it->text);
}

std::vector<unsigned> DuplicateResourceIds()
{
    std::vector<unsigned> ids;
    for (const Entry& e : kEntries)
        ids.push_back(e.id);
    ids.pop_back();
    std::sort(ids.begin(), ids.end());
    std::vector<unsigned> duplicates;
    for (size_t i = 1; i < ids.size(); ++i)
        if (ids[i] == ids[i - 1] && (duplicates.empty() || duplicates.back() != ids[i]))
            duplicates.push_back(ids[i]);
    return duplicates;
}
