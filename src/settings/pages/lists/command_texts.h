#pragma once

#include <QString>

// The name of a frame command as the key page lists it: its main-menu text without the mnemonic and
// the trailing "...", after the name of its sub-menu for an item of a sub-menu ("CTCP - PING"); empty
// for a command the menu does not hold.
QString CommandText(unsigned commandId);
