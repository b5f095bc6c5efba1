#pragma once

#include <QString>
#include <QStringView>

// The short name of a safe channel: "!ABCDEchan" (a "!", the server's five-character id, then the name)
// is "!chan". Names that do not begin with "!" or are shorter than seven characters are returned as
// they are.
QString SafeChannelShortName(const QString& channel);

// Whether the text names exactly one channel: a channel prefix ("#", "+", "&", "!") and at least one more
// character, with no blank, comma, colon, BEL, CR, LF or NUL. "0" (leave every channel) and lists are not.
bool IsSingleChannelName(QStringView text);

// The channel of a JOIN without what a server that grants modes on joining puts after U+0007.
QStringView ChannelOfJoin(QStringView channel);

// The mode change of a JOIN from a server that grants modes on joining: the letters after U+0007 in its
// trailing, each with the joiner's nick ("#c\x07ov" by bob gives "+ov bob bob"); empty without them.
QString ModesOnJoin(QStringView trailing, const QString& nick);
