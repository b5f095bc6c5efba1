#pragma once

#include "core/popup_menu_item.h"
#include "macro/rules/macro_rule.h"

#include <QString>
#include <QStringList>

// The action part of the entry and rule editors: the command word, the target and the information, and
// which of the fields the command uses.
struct CActionFields
{
    QString command;
    QString target;      // param1
    QString information; // param2

    CActionFields() = default;
    explicit CActionFields(const CMacroAction& action)
        : command(action.command), target(action.param1), information(action.param2)
    {}

    int Bits() const;
    bool UsesTarget() const;
    bool UsesInformation() const;
    bool UsesBrowse() const;
    // The action at that position of the list becomes the command; the information keeps its text and
    // what it offers is returned.
    QStringList ChooseAction(int position);
    // The command and the fields it uses; a field it does not use is stored empty.
    void StoreInto(CMacroAction& action) const;
};

// The entry editor's fields. The depth is not edited here.
struct CMenuEntryForm
{
    QString caption;
    CActionFields action;

    explicit CMenuEntryForm(const CPopupMenuItem& entry) : caption(entry.caption), action(entry.action) {}
    void StoreInto(CPopupMenuItem& entry) const;
};

// The rule editor's fields.
struct CMacroRuleForm
{
    QString eventMask;
    QString senderMask;
    QString channelMask;
    QString textMask;
    int ownStatus = 0;
    int senderStatus = 0;
    CActionFields action;
    QString probability; // as typed
    bool stop = false;

    explicit CMacroRuleForm(const CMacroRule& rule);

    // The masks that the event uses.
    int EventBits() const;
    bool UsesChannelMask() const;
    bool UsesTextMask() const;
    // The event at that position of the list becomes the event mask.
    void ChooseEvent(int position);
    // OK needs an event mask.
    bool CanAccept() const { return !eventMask.isEmpty(); }
    // The typed probability when it is a whole number from 0 to 100.
    bool ProbabilityValue(int& value) const;
    // Every field into the rule, the masks and parameters of unused fields empty; false (and the rule
    // unchanged) when the probability is not a whole number from 0 to 100. The enabled flag stays.
    bool StoreInto(CMacroRule& rule) const;
};
