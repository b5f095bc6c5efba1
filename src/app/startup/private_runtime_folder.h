#pragma once

#include <QString>

// A folder only this user can enter, for the profile lock and the local command socket, ending with
// "/": $XDG_RUNTIME_DIR when it is a directory of ours that nobody else may open, else
// "vesker-<uid>" under the temporary folder, created with mode 0700 and refused when it is a link,
// belongs to someone else or lets others in. Empty when neither can be had.
QString PrivateRuntimeFolder();

// The same check on one folder (exposed for tests): a real directory, owned by this user, without
// group or other permissions.
bool IsPrivateFolder(const QString& folder);
