#pragma once

#include <QString>

// A stored path (backslashes as separators) joined to a folder: an absolute path replaces the folder,
// a relative one is taken inside it; "." and ".." are resolved and the result uses "/" throughout.
QString CombinePath(const QString& folder, const QString& path);

// A path (backslashes as separators) taken inside the folder, a leading separator included: "." and
// ".." are resolved within the path alone, and a path that would climb out of the folder, or that names
// the folder itself, gives an empty result. A non-empty result thus always lies inside the folder.
QString PathInsideFolder(const QString& folder, const QString& path);

// Whether path lies inside folder (both already combined, so without "." or ".."); the folder itself
// does not count.
bool IsPathInsideFolder(const QString& path, const QString& folder);
