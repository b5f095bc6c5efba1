#pragma once

#include <QString>

// Where the profile's files and folders are. Set once at start-up, when the profile folder has been
// chosen; read by every loader, writer and file user. Folders end with "/".
struct CProfilePaths
{
    QString profileFolder;
    QString itemsFile;        // items.ini
    QString generalFile;      // general.ini
    QString windowFile;       // window.ini
    QString recentLinesStore; // log.dat
    QString soundFolder;
    QString themeFolder;
    QString themeImageFolder;
    QString pluginFolder;
    QString macroFolder;
    QString macroFileFolder;
    QString programThemeFolder; // themes that come with the program
    QString programThemeImageFolder;
};

// Every path of a profile folder and a program folder (either may lack its trailing "/").
CProfilePaths MakeProfilePaths(const QString& profileFolder, const QString& programFolder);

const CProfilePaths& ProfilePaths();
void SetProfilePaths(const CProfilePaths& paths);

// Shorthands for the three ini files.
inline const QString& GeneralIniPath()
{
    return ProfilePaths().generalFile;
}
inline const QString& WindowIniPath()
{
    return ProfilePaths().windowFile;
}
inline const QString& ItemsIniPath()
{
    return ProfilePaths().itemsFile;
}

// The user's documents folder, ending with "/": the standard documents location, else the home
// folder. SetDocumentsFolder replaces it (tests, or a profile that names its own).
QString DocumentsFolder();
void SetDocumentsFolder(const QString& folder);
