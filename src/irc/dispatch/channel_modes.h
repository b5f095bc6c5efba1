#pragma once

#include "platform/item_id.h"

#include <QChar>
#include <QString>
#include <QStringView>

class CIrcMessage;
class CItemRegistry;
class CUserListModel;

// The flag letters kept in a mode string, in the order in which a rebuilt string lists them; bit i of a
// flag set stands for letter i.
inline constexpr QStringView kChannelModeLetters = u"psmtinarqlk";
inline constexpr QStringView kUserModeLetters = u"aiwroOs";

// The level that a privilege letter gives a channel member ("v" 1, "h" 2, "o" 3, "a" 4, "q" 5), or 0.
int PrivilegeLevelOfLetter(QChar letter);
// The mask list that a list letter changes ("b" bans 0, "e" exceptions 1, "I" invitations 2, "R" re-ops
// 3), or -1.
int MaskListOfLetter(QChar letter);

// What a channel mode change does beyond the flags.
class IModeChangeHooks
{
public:
    virtual ~IModeChangeHooks() = default;
    // A list letter with its mask: add (sign +) or remove (sign -).
    virtual void OnMaskListChange(int list, bool add, const QString& mask) = 0;
    // A privilege letter with its nick.
    virtual void OnPrivilegeChange(const QString& nick, int letterLevel, bool add) = 0;
};

// Applies a mode change to a mode string and returns the rebuilt string: "+", the set flag letters in
// the order of the letter set, then for "l" and "k" when set a blank and the parameter each
// ("+ntlk 20 key"). Both texts are split at blanks; the first piece holds the letters and each letter that
// takes a parameter takes the next piece. With channel set, privilege and list letters take a piece and
// go to the hooks (which may be null); "k" always takes a piece, "l" only with "+". Letters in no set are
// ignored and take no piece. An empty result is "+".
QString ApplyModeString(QStringView current, QStringView change, bool channel, IModeChangeHooks* hooks = nullptr);

// The mode change of a received MODE line, or of a 324 reply, made from its parameters after the target
// (the channel or nick), joined by blanks: so a server that puts ":" before the last parameter
// ("MODE #c +o :bob", "324 me #c +lk 10 :key") is read like one that does not, where the trailing alone
// would hold only that parameter.
QString ModeTextOfMessage(const CIrcMessage& message);

// Open mask-list dialogs, by channel item and list; implemented by the dialogs' registry.
class IMaskListDialogs
{
public:
    virtual ~IMaskListDialogs() = default;
    // Adds the mask to, or removes it from, the dialog of that channel and list when one is open.
    virtual void ChangeMask(ItemId channel, int list, bool add, const QString& mask) = 0;
};

// Applies a mode text to a joined channel (its live modes; privilege letters change the members' levels
// in the user list, list letters reach an open mask-list dialog; null dialogs: none is open) or, with no
// channel item, to the own user modes of the message's server.
void ApplyModeChange(const CIrcMessage& message, ItemId channel, const QString& modeText, CItemRegistry& records,
                     CUserListModel& users, IMaskListDialogs* dialogs);
