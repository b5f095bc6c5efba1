#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes so that a crash, a full disk or a failed write never leaves a
// half-written file: the bytes go to a temporary file in the same folder, are flushed to disk, and the
// temporary file is renamed over the old one. A new file gets mode 0600; an existing one keeps its mode
// (and, when run as root, its owner). A symbolic link is followed, so its target is replaced. The folder
// is not created. On failure the old file is untouched, the temporary file removed, and false returned.
bool ReplaceFileAtomically(const QString& path, const QByteArray& bytes);
