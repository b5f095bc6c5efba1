#include "macro/trigger/event_trigger.h"

#include "core/records/server_item.h"
#include "irc/members/user_list.h"
#include "irc/protocol/irc_message.h"
#include "macro/commands/command_runner.h"
#include "macro/macro_environment.h"
#include "macro/rules/macro_sets.h"
#include "macro/trigger/macro_context.h"
#include "macro/trigger/mask_matcher.h"
#include "platform/random.h"

namespace {

constexpr int kPercent = 100;

int MemberLevel(const CMacroContext& context, ItemId channel, const QString& nick)
{
    const CUserListModel* users = context.Environment().users;
    if (users == nullptr || channel == kNoItem)
        return kLevelNone;
    return users->GetUserLevel(channel, nick);
}

bool OwnStatusHolds(const CMacroContext& context, int status, ItemId channel)
{
    const auto isOperator = [&] { return MemberLevel(context, channel, context.OwnNick()) >= kLevelOp; };
    const auto isAway = [&] {
        const CServerItem* server = context.Server();
        return server != nullptr && server->status.userModes.contains(u'a');
    };
    switch (status) {
    case kOwnAny:
        return true;
    case kOwnOperator:
        return isOperator();
    case kOwnNotOperator:
        return !isOperator();
    case kOwnAway:
        return isAway();
    case kOwnNotAway:
        return !isAway();
    default:
        return false; // no editor stores such a value
    }
}

bool SenderStatusHolds(const CMacroContext& context, int status, ItemId channel)
{
    const auto isOperator = [&] { return MemberLevel(context, channel, context.Message().nick) >= kLevelOp; };
    switch (status) {
    case kSenderAny:
        return true;
    case kSenderOperator:
        return isOperator();
    case kSenderNotOperator:
        return !isOperator();
    default:
        return false;
    }
}

const std::set<QString>* EnabledSets(const CMacroContext& context)
{
    const CServerItem* server = context.Server();
    return server != nullptr ? &server->macroSets : nullptr;
}

} // namespace

bool RuleConditionsHold(CMacroContext& context, const CMacroRule& rule)
{
    const CIrcMessage& message = context.Message();
    if (rule.enabled == 0)
        return false;
    if (!MatchMask(context, message.command, rule.eventMask, false))
        return false;
    if (!MatchMask(context, message.prefix, rule.senderMask, false))
        return false;
    if (!MatchMask(context, message.channel.isEmpty() ? message.targetNick : message.channel, rule.channelMask, false))
        return false;
    if (!MatchMask(context, message.trailing, rule.textMask, true))
        return false;
    if (rule.ownStatus == kOwnAny && rule.senderStatus == kSenderAny)
        return true;
    const ItemId channel = context.ChannelItem();
    return OwnStatusHolds(context, rule.ownStatus, channel) && SenderStatusHolds(context, rule.senderStatus, channel);
}

bool HasEnabledMacroSets(const CMacroSets& sets, const CServerItem* server)
{
    if (server == nullptr)
        return false;
    for (const QString& name : server->macroSets)
        if (sets.Find(name) != nullptr)
            return true;
    return false;
}

void TriggerEventMacros(CMacroContext& context, const CMacroSets& sets)
{
    const std::set<QString>* enabled = EnabledSets(context);
    if (enabled == nullptr)
        return;
    // The sets are taken first: an action may not change which run, nor the rules of a set being walked.
    std::vector<CMacroSets::Rules> chosen;
    for (const auto& [name, rules] : sets.Sets())
        if (enabled->count(name) != 0)
            chosen.push_back(rules);
    for (const CMacroSets::Rules& rules : chosen) {
        for (const CMacroRule& rule : *rules) {
            if (!RuleConditionsHold(context, rule))
                continue;
            if (Random() % kPercent >= rule.action.probability)
                continue;
            RunCommand(context, rule.action);
            if (rule.action.stop != 0)
                break;
        }
    }
}
