#pragma once

#include "core/format.h"

#include <QString>

#include <vector>

// Paths that a rule names, after their keys and functions were expanded. Only the rule's author decides
// where a path leads: a substituted value (an event's nick, text or channel, a drawn line) must not hold
// a "/" or "\" nor make a "." or ".." part of the path, or the path is refused.

// Whether the expanded name keeps the values within the name parts the author wrote.
bool IsAuthorPath(const QString& name, const std::vector<CFormat::CValueSpan>& values);

// A data file of the macro file folder (an absolute name stands as it is); empty when the name is empty
// or not the author's.
QString MacroDataFilePath(const QString& folder, const QString& name, const std::vector<CFormat::CValueSpan>& values);

// A file inside the folder and nowhere else (the sound folder); empty when the name is empty, not the
// author's, or leads out of the folder.
QString PathConfinedToFolder(const QString& folder, const QString& name,
                             const std::vector<CFormat::CValueSpan>& values);
