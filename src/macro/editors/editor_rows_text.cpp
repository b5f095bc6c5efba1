#include "macro/editors/editor_rows_text.h"

#include "macro/editors/editor_strings.h"
#include "platform/wide_format.h"
#include "res/string_table.h"

QStringList MenuEntryCells(const CPopupMenuItem& entry)
{
    return {FormatString(u"%d", entry.depth), entry.caption, entry.action.command, entry.action.param1,
            entry.action.param2};
}

int NextMenuDepth(int depth)
{
    return depth >= 0 && depth < 2 ? depth + 1 : 0;
}

QString OwnStatusCell(int ownStatus)
{
    static const char16_t* const cells[] = {u"", u"+o", u"-o", u"+a", u"-a"};
    return ownStatus >= 0 && ownStatus < int(std::size(cells)) ? QString::fromUtf16(cells[ownStatus]) : QString();
}

QString SenderStatusCell(int senderStatus)
{
    static const char16_t* const cells[] = {u"", u"+o", u"-o"};
    return senderStatus >= 0 && senderStatus < int(std::size(cells)) ? QString::fromUtf16(cells[senderStatus])
                                                                     : QString();
}

QStringList MacroRuleCells(const CMacroRule& rule)
{
    return {rule.eventMask,
            rule.senderMask,
            rule.channelMask,
            rule.textMask,
            OwnStatusCell(rule.ownStatus),
            SenderStatusCell(rule.senderStatus),
            rule.action.command,
            rule.action.param1,
            rule.action.param2,
            FormatString(u"%d%%", rule.action.probability),
            rule.action.stop != 0 ? LoadResourceString(kStringMark) : QString()};
}

QString MacroEditorCaption(const QString& setName)
{
    return FormatString(u"マクロの編集 - %s", setName);
}

QStringList ResourceNameList(unsigned id)
{
    return LoadResourceString(id).split(u',');
}
