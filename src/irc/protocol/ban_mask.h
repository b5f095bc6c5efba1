#pragma once

#include <QString>
#include <QStringView>

// The masking choices of [Authority].
struct CBanMaskOptions
{
    bool autoMasking = true;  // off: the address is the mask
    bool maskNick = false;    // the nick part becomes "*"
    bool maskLoginId = false; // the user part becomes "*"
    bool maskHost = true;     // numbers and the first label of the host become "*"
};

struct CAuthoritySettings;

// The options as [Authority] holds them.
CBanMaskOptions BanMaskOptions(const CAuthoritySettings& settings);

// The ban mask for "nick!user@host". With masking on: the nick without its trailing "_" and digits,
// then "*"; "*" and the user without its leading "+=-^~"; and the host with a final ".digits" made
// ".*", a first label without digits made "*.", and, when that left no "*", every run of digits
// made "*".
QString MakeBanMask(QStringView address, const CBanMaskOptions& options);
