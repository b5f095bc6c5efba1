#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Each argument is one token: "User=<name>" or
// "ProfilePath=<folder>", either with an optional leading "/" or "-", the key matched without regard
// to case; a later token of one kind replaces an earlier one. A value in double quotes loses them.
struct CCommandLine
{
    bool hasUser = false;
    QString user;
    bool hasProfilePath = false;
    QString profilePath;
    // Empty when every argument was understood; else a message for stderr naming the first one that
    // was not (the program then exits with code 2).
    QString error;
};

// The arguments after the program name (Qt's own options already taken out by QApplication).
CCommandLine ParseCommandLine(const QStringList& arguments);

// Why a user name cannot name a profile folder and a lock file: empty when it can. A name may not
// hold "/", "\" or NUL, be "." or "..", or be longer than 255 units; an empty name is allowed.
QString CheckUserName(const QString& user);
