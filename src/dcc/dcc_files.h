#pragma once

#include <QString>

#include <cstdint>

// The folder of a transfer record (stored with backslashes, ending in one) as a path ending in "/".
QString DccFolderPath(const QString& folder);

// The file a receive writes into until it is complete: the folder, "_incomplete_" and the name, which
// must be a name of that folder (DccSafeFileName).
QString DccIncompletePath(const QString& folder, const QString& safeName);

// The size of the file at the path without following a link; -1 when there is none.
std::int64_t DccFileSize(const QString& path);

// Moves a completed file to the folder under the name, or "stem(1).ext", "stem(2).ext", ... while the
// name is taken; an existing file is never replaced. The name used, or empty when the move failed for
// another reason than a name clash (the file stays where it was).
QString DccStoreFinishedFile(const QString& incompletePath, const QString& folderPath, const QString& name);
