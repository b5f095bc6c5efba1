#pragma once

#include <QString>
#include <QStringView>

// One command word with its target and text, shared by the macro rules and the popup-menu entries.
// The probability and the stop flag are used by rules only.
struct CMacroAction
{
    QString command = QStringLiteral("Void"); // matched without regard to case when run
    QString param1;                           // usually the target: channel, nick, file name
    QString param2;                           // usually the text
    int probability = 100;                    // chance in percent that a rule runs its action
    int stop = 0;                             // non-zero: the rules after this one in its set are skipped

    bool operator==(const CMacroAction&) const = default;
};

