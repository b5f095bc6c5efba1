#pragma once

#include <QString>
#include <QStringList>

inline constexpr int kFindHistoryLimit = 20;

// Adds the text at the end of the history when it is not there yet; a full history first loses its
// oldest entry. Empty text is not kept. True when the history changed.
bool AddFindHistory(QStringList& history, const QString& text, int limit = kFindHistoryLimit);
