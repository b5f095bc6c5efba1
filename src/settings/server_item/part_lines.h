#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The longest PART line, in the server's bytes, before it is sent and a new one begun.
inline constexpr qsizetype kPartLineBytes = 450;

// "PART #a,#b,#c :message" lines that part the channels in order. A line is closed as soon as its
// encoded length passes 450 bytes (with the channel that made it pass) and the next one begins empty;
// the last line holds the rest. No channels give no lines.
QStringList BatchedPartLines(const QStringList& channels, const QString& message,
                             const std::function<qsizetype(QStringView)>& encodedLength);
