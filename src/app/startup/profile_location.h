#pragma once

#include <QString>

struct CProfilePaths;

// The login name of the user running the program ("user" when none can be found).
QString LoginUserName();

// The profile folder, ending with "/": the one the command line gave (a relative one taken from the
// current folder); else "profile/<user>/" beside the program when the program folder is writable;
// else "Vesker/" under the user's configuration folder, whatever the user name.
QString ChooseProfileFolder(const QString& commandLineFolder, const QString& programFolder,
                            bool programFolderWritable, const QString& userName,
                            const QString& configurationFolder);

// Whether this process may create files in folder.
bool IsWritableFolder(const QString& folder);

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config, ending with "/".
QString UserConfigurationFolder();

// Creates the profile folder (mode 0700) and the folders a profile holds inside it. Failures are
// not reported: later reads find no files and use their defaults.
void CreateProfileFolders(const CProfilePaths& paths);
