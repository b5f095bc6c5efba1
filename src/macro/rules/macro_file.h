#pragma once

#include "macro/rules/macro_rule.h"

#include <QString>
#include <QStringList>

#include <vector>

using CMacroRuleList = std::vector<CMacroRule>;

// A rule file (*.cmf): one rule a line, its twelve fields joined by TAB (enabled, event mask, sender
// mask, channel mask, text mask, own status, sender status, command, param1, param2, probability,
// stop), without quoting, header or comments.

// One line as a rule: missing fields are empty or 0, fields after the twelfth are ignored, and the old
// misspelt alias words read as the right ones. An empty line is a disabled rule.
CMacroRule ParseMacroRuleLine(const QString& line);
// The line of a rule, without its line end.
QString MacroRuleLine(const CMacroRule& rule);

// Reads a rule file into the list (cleared first); false when the file cannot be opened, and the list
// is then left as it was. Every line makes a rule, an over-long one a rule per piece.
bool ReadMacroFile(const QString& path, CMacroRuleList& rules);
// Writes the rules to the file, replacing it through a temporary file; false when it cannot be written.
bool SaveMacroFile(const QString& path, const CMacroRuleList& rules);

// The set that a rule file holds: its file name without the last extension ("a.b.cmf" holds "a.b").
QString MacroSetNameOfFile(const QString& path);
