#pragma once

#include <QString>

// The file part of an action's information field, for the browse button: a sound's wave file, a file
// to send or a program to open, which keeps its arguments after the file.
struct CBrowseRequest
{
    QString filter;    // the file dialog's filter
    QString file;      // the file the field names now, without quotes
    QString arguments; // what follows the file of a program to open
    bool program = false;
};

CBrowseRequest MakeBrowseRequest(const QString& command, const QString& information);
// The information text with the chosen file: a program's path quoted when it holds a blank, then its
// arguments after a blank when it has any.
QString BrowsedInformation(const CBrowseRequest& request, const QString& chosen);
