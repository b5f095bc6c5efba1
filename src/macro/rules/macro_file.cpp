#include "macro/rules/macro_file.h"

#include "core/util/decimal_text.h"
#include "macro/files/macro_text_file.h"

#include <QFileInfo>

namespace {

enum RuleField
{
    kFieldEnabled,
    kFieldEventMask,
    kFieldSenderMask,
    kFieldChannelMask,
    kFieldTextMask,
    kFieldOwnStatus,
    kFieldSenderStatus,
    kFieldCommand,
    kFieldParam1,
    kFieldParam2,
    kFieldProbability,
    kFieldStop,
    kFieldCount,
};

// The words that older files spell wrongly, and how they are spelt.
struct WordFix
{
    const char16_t* stored;
    const char16_t* meant;
};

constexpr WordFix kWordFixes[] = {
    {u"AppendAlies", u"AppendAlias"},
    {u"RemoveAlies", u"RemoveAlias"},
    {u"ClearAlies", u"ClearAlias"},
};

QString FixedCommandWord(const QString& word)
{
    for (const WordFix& fix : kWordFixes)
        if (word == QStringView(fix.stored))
            return QString::fromUtf16(fix.meant);
    return word;
}

} // namespace

CMacroRule ParseMacroRuleLine(const QString& line)
{
    const QStringList fields = line.split(u'\t');
    const auto text = [&](int field) { return field < fields.size() ? fields[field] : QString(); };
    const auto number = [&](int field) { return field < fields.size() ? WtoiValue(fields[field]) : 0; };
    CMacroRule rule;
    rule.enabled = number(kFieldEnabled);
    rule.eventMask = text(kFieldEventMask);
    rule.senderMask = text(kFieldSenderMask);
    rule.channelMask = text(kFieldChannelMask);
    rule.textMask = text(kFieldTextMask);
    rule.ownStatus = number(kFieldOwnStatus);
    rule.senderStatus = number(kFieldSenderStatus);
    rule.action.command = FixedCommandWord(text(kFieldCommand));
    rule.action.param1 = text(kFieldParam1);
    rule.action.param2 = text(kFieldParam2);
    rule.action.probability = number(kFieldProbability);
    rule.action.stop = number(kFieldStop);
    return rule;
}

QString MacroRuleLine(const CMacroRule& rule)
{
    const QString number = QStringLiteral("%1");
    QStringList fields(kFieldCount);
    fields[kFieldEnabled] = number.arg(rule.enabled);
    fields[kFieldEventMask] = rule.eventMask;
    fields[kFieldSenderMask] = rule.senderMask;
    fields[kFieldChannelMask] = rule.channelMask;
    fields[kFieldTextMask] = rule.textMask;
    fields[kFieldOwnStatus] = number.arg(rule.ownStatus);
    fields[kFieldSenderStatus] = number.arg(rule.senderStatus);
    fields[kFieldCommand] = rule.action.command;
    fields[kFieldParam1] = rule.action.param1;
    fields[kFieldParam2] = rule.action.param2;
    fields[kFieldProbability] = number.arg(rule.action.probability);
    fields[kFieldStop] = number.arg(rule.action.stop);
    return fields.join(u'\t');
}

bool ReadMacroFile(const QString& path, CMacroRuleList& rules)
{
    QStringList lines;
    if (!ReadMacroTextLines(path, lines))
        return false;
    rules.clear();
    rules.reserve(lines.size());
    for (const QString& line : lines)
        rules.push_back(ParseMacroRuleLine(line));
    return true;
}

bool SaveMacroFile(const QString& path, const CMacroRuleList& rules)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rules.size()));
    for (const CMacroRule& rule : rules)
        lines << MacroRuleLine(rule);
    return WriteMacroTextLines(path, lines);
}

QString MacroSetNameOfFile(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}
