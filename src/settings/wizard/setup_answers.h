#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the first-run wizard asks for: one server, a nickname and a channel to join.
struct CSetupAnswers
{
    QString host;
    QString nickname;
    QString channel;
};

// Control ids of the answer fields.
enum SetupControl : int
{
    kSetupNickname = 2210,
    kSetupHost = 2211,
    kSetupChannel = 2212,
};

// The first invalid field, in the order host, nickname, channel: its control and the field-error text.
struct CSetupFieldError
{
    int controlId = 0;
    unsigned stringId = 0;
};

std::optional<CSetupFieldError> ValidateSetupAnswers(const CSetupAnswers& answers);

// The host list beside the program: one host a line, in file order; a line beginning with "-" is
// listed but never offered first.
struct CServerListFile
{
    QStringList hosts;
    QString initialHost; // the first line not beginning with "-", or empty
};

// Reads servers.txt (UTF-8, else code page 932); lines are cut at 255 characters and empty ones
// skipped. A missing file gives an empty list.
CServerListFile ReadServerListFile(const QString& path);
