#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The lines that the message, topic and away commands send once their text is known. The dialogs
// that ask for the texts send through these too.

// "QUIT :msg".
QString QuitLine(const QString& message);
// "PART #c :msg".
QString PartLine(const QString& joinedName, const QString& message);
// "AWAY :msg"; an empty message becomes one blank, so that the server takes it as away.
QString AwayLine(const QString& message);
// "AWAY": back.
QString BackLine();
// "TOPIC #c :text"; an empty text becomes one blank (a bare "TOPIC #c" would only ask for it).
QString TopicLine(const QString& joinedName, const QString& text);
// "MODE #c <line>" for each non-empty line of the mode dialog's result.
QStringList ModeLines(const QString& joinedName, const QString& changes);

// "PART a,b,c :msg" lines over the joined names, each closed as soon as its encoded length passes 450
// bytes; the last one holds the rest. No names give no lines.
QStringList PartAllLines(const QStringList& joinedNames, const QString& message,
                         const std::function<qsizetype(QStringView)>& encodedLength);
