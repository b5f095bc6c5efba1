#pragma once

#include "core/format.h"

#include <QString>

#include <vector>

class CMacroContext;

// The masks of the macro rules, list files and dictionaries, over one event's context:
// - "/" and a regular expression (case-insensitive) that must match the whole subject;
// - else terms separated by commas, the first true term making the mask match (no term: it matches).
//   A term may start with "-" (negated) or "+"; it is "$List(file)" (a line of the file's masks
//   matches), "$Group(n)" (the subject matches a mask of user group n), "%me" (the own nick's prefix,
//   case-sensitive), or a wildcard pattern: "*" any run, "?" one character, case-insensitive, where the
//   context's keys ("%n", "%c") stand for the event's values taken literally.
// With capture set, a match through a regular expression or a wildcard replaces the context's captured
// texts with its groups (a wildcard's "*" and "?" are its groups). An invalid expression is a false
// term.
bool MatchMask(CMacroContext& context, const QString& subject, const QString& mask, bool capture);

// The "$List" term: whether any non-empty line of the file (in the macro file folder) is a mask that
// matches the subject; false when the file cannot be read or list files nest too deep.
bool MatchListFile(CMacroContext& context, const QString& subject, const QString& fileName, bool capture);

// The "$Group" term: whether the subject matches a mask of user group n (1 to 6) for the event's channel
// (or its server when there is no such channel).
bool IsInGroup(const CMacroContext& context, const QString& subject, const QString& groupNumber);

// The regular expression of a wildcard term whose keys were expanded: the pattern's own characters as
// the mask language has them ("^ $ [ ] + | ( ) ." escaped, "*" and "?" not after a backslash made
// groups), the values in the spans escaped whole.
QString WildcardTermPattern(const QString& expanded, const std::vector<CFormat::CValueSpan>& values);
