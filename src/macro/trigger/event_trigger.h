#pragma once

class CMacroContext;
class CMacroSets;
struct CMacroRule;
struct CServerItem;

// Runs the rules that fire for the context's event: the sets named in the Macro field of the event's
// server, in name order, each set's rules in order. A rule fires when it is enabled, its event, sender,
// channel and text masks match (the text mask capturing), the own and sender status conditions hold and
// its probability is drawn; its action then runs, and its stop flag skips the rest of its set.
void TriggerEventMacros(CMacroContext& context, const CMacroSets& sets);

// Whether a rule's conditions hold for the event, the probability not drawn.
bool RuleConditionsHold(CMacroContext& context, const CMacroRule& rule);

// Whether the server names any set that exists, so that a context is worth building.
bool HasEnabledMacroSets(const CMacroSets& sets, const CServerItem* server);
