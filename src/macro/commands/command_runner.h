#pragma once

#include <QString>
#include <QStringList>

class CMacroContext;
struct CMacroAction;

// Runs one action in a context: both parameters are expanded (param1 first), then the command word,
// compared without regard to case, says what is done on the event's server: PRINT, SEND, RAW, JOIN,
// PART, QUIT, INVITE, KICK, MODE, TOPIC, NICK, AWAY, CTCPQUERY, DCCSEND, GIVEOP, APPENDALIAS,
// REMOVEALIAS, CLEARALIAS, OPEN, MENU, SOUND, SELECTITEM, WINDOW, BALLOON, DLLCALL. Any other word
// ("Void" among them) does nothing, and nothing is ever reported.
void RunCommand(CMacroContext& context, const CMacroAction& action);

// OPEN's param2 as a file and its parameters: a quoted file or the text up to the first blank, then
// a blank and the parameters; else the whole text is the file. False when there are no parameters.
bool SplitOpenTarget(const QString& text, QString& file, QString& parameters);
