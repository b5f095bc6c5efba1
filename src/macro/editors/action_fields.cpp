#include "macro/editors/action_fields.h"

#include "macro/editors/action_table.h"

int CActionFields::Bits() const
{
    return ActionFieldBits(command);
}

bool CActionFields::UsesTarget() const
{
    return (Bits() & kActionTarget) != 0;
}

bool CActionFields::UsesInformation() const
{
    return (Bits() & kActionInformation) != 0;
}

bool CActionFields::UsesBrowse() const
{
    return (Bits() & kActionBrowse) != 0;
}

QStringList CActionFields::ChooseAction(int position)
{
    const auto actions = EditorActions();
    if (position < 0 || position >= int(actions.size()))
        return {};
    command = QString::fromUtf16(actions[size_t(position)].name);
    return InformationChoices(command);
}

void CActionFields::StoreInto(CMacroAction& action) const
{
    action.command = command;
    action.param1 = UsesTarget() ? target : QString();
    action.param2 = UsesInformation() ? information : QString();
}

void CMenuEntryForm::StoreInto(CPopupMenuItem& entry) const
{
    entry.caption = caption;
    action.StoreInto(entry.action);
}

CMacroRuleForm::CMacroRuleForm(const CMacroRule& rule)
    : eventMask(rule.eventMask), senderMask(rule.senderMask), channelMask(rule.channelMask), textMask(rule.textMask),
      ownStatus(rule.ownStatus), senderStatus(rule.senderStatus), action(rule.action),
      probability(QString::number(rule.action.probability)), stop(rule.action.stop != 0)
{}

int CMacroRuleForm::EventBits() const
{
    return EventFieldBits(eventMask);
}

bool CMacroRuleForm::UsesChannelMask() const
{
    return (EventBits() & kEventChannel) != 0;
}

bool CMacroRuleForm::UsesTextMask() const
{
    return (EventBits() & kEventText) != 0;
}

void CMacroRuleForm::ChooseEvent(int position)
{
    const auto events = EditorEvents();
    if (position >= 0 && position < int(events.size()))
        eventMask = QString::fromUtf16(events[size_t(position)].name);
}

bool CMacroRuleForm::ProbabilityValue(int& value) const
{
    bool ok = false;
    const int typed = probability.trimmed().toInt(&ok, 10);
    if (!ok || typed < 0 || typed > 100)
        return false;
    value = typed;
    return true;
}

bool CMacroRuleForm::StoreInto(CMacroRule& rule) const
{
    int chance = 0;
    if (!ProbabilityValue(chance))
        return false;
    rule.eventMask = eventMask;
    rule.senderMask = senderMask;
    rule.channelMask = UsesChannelMask() ? channelMask : QString();
    rule.textMask = UsesTextMask() ? textMask : QString();
    rule.ownStatus = ownStatus;
    rule.senderStatus = senderStatus;
    action.StoreInto(rule.action);
    rule.action.probability = chance;
    rule.action.stop = stop ? 1 : 0;
    return true;
}
