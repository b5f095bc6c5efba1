#pragma once

#include <QString>

// Where the profile's files and folders are: made once at start-up, when the profile folder has been
// chosen, and handed to the loaders, writers and file users. Folders end with "/".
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

// The user's documents folder, ending with "/": the standard documents location, else the home
// folder. The settings loaders take the folder as a parameter; this is what the program gives them.
QString StandardDocumentsFolder();
