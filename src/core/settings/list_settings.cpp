#include "core/settings/list_settings.h"

#include "core/settings/settings_table.h"
#include "core/tokenizer.h"
#include "core/util/decimal_text.h"
#include "platform/wide_format.h"
#include "res/string_table.h"

namespace {

const QString kNickList = QStringLiteral("NickList");
const QString kNickname = QStringLiteral("Nickname");
const QString kPopupMenu = QStringLiteral("PopupMenu");
const QString kMenuItem = QStringLiteral("MenuItem");

constexpr QChar kStoredSeparator = QChar(0x0001);
constexpr QChar kBuiltInSeparator = QChar(0x000A);
constexpr unsigned kFirstBuiltInEntry = 61690;

} // namespace

void LoadNickList(const QString& path, QStringList& nicks)
{
    CProfile profile(path);
    nicks = ReadNumberedList(profile, kNickList, kNickname);
}

void SaveNickList(const QString& path, const QStringList& nicks)
{
    CProfile profile(path);
    BatchNumberedList(profile, kNickname, nicks);
    profile.FlushSection(kNickList);
}

CPopupMenuItem ParsePopupMenuEntry(const QString& text, QChar separator)
{
    const CTokenizer pieces(text, separator);
    CPopupMenuItem item;
    item.depth = WtoiValue(pieces.ViewAt(0));
    item.caption = pieces.GetAt(1);
    item.action.command = pieces.GetAt(2);
    item.action.param1 = pieces.GetAt(3);
    item.action.param2 = pieces.GetAt(4);
    return item;
}

QString FormatPopupMenuEntry(const CPopupMenuItem& item)
{
    return FormatString(u"%d\x01%s\x01%s\x01%s\x01%s", item.depth, item.caption, item.action.command,
                        item.action.param1, item.action.param2);
}

std::vector<CPopupMenuItem> BuiltInPopupMenu()
{
    std::vector<CPopupMenuItem> items;
    for (unsigned id = kFirstBuiltInEntry;; ++id) {
        const QString text = LoadResourceString(id);
        if (text.isEmpty())
            break;
        items.push_back(ParsePopupMenuEntry(text, kBuiltInSeparator));
    }
    return items;
}

void LoadPopupMenu(const QString& path, std::vector<CPopupMenuItem>& items)
{
    CProfile profile(path);
    const QStringList entries = ReadNumberedList(profile, kPopupMenu, kMenuItem);
    if (entries.isEmpty()) {
        items = BuiltInPopupMenu();
        return;
    }
    items.clear();
    for (const QString& entry : entries)
        items.push_back(ParsePopupMenuEntry(entry, kStoredSeparator));
}

void SavePopupMenu(const QString& path, const std::vector<CPopupMenuItem>& items)
{
    CProfile profile(path);
    QStringList entries;
    for (const CPopupMenuItem& item : items)
        entries.append(FormatPopupMenuEntry(item));
    BatchNumberedList(profile, kMenuItem, entries);
    profile.FlushSection(kPopupMenu);
}
