#include "app/commands/message_lines.h"

#include "irc/dispatch/auto_join.h"

QString QuitLine(const QString& message)
{
    return QStringLiteral("QUIT :") + message;
}

QString PartLine(const QString& joinedName, const QString& message)
{
    return QStringLiteral("PART ") + joinedName + QStringLiteral(" :") + message;
}

QString AwayLine(const QString& message)
{
    return QStringLiteral("AWAY :") + (message.isEmpty() ? QStringLiteral(" ") : message);
}

QString BackLine()
{
    return QStringLiteral("AWAY");
}

QString TopicLine(const QString& joinedName, const QString& text)
{
    return QStringLiteral("TOPIC ") + joinedName + QStringLiteral(" :") + (text.isEmpty() ? QStringLiteral(" ") : text);
}

QStringList ModeLines(const QString& joinedName, const QString& changes)
{
    QStringList lines;
    QString text = changes;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& change : text.split(u'\n', Qt::SkipEmptyParts))
        lines.append(QStringLiteral("MODE ") + joinedName + u' ' + change);
    return lines;
}

QStringList PartAllLines(const QStringList& joinedNames, const QString& message,
                         const std::function<qsizetype(QStringView)>& encodedLength)
{
    QStringList lines;
    QString names;
    for (const QString& name : joinedNames) {
        if (!names.isEmpty())
            names += u',';
        names += name;
        QString line = PartLine(names, message);
        if (encodedLength(line) > kAutoJoinLineBytes) {
            lines.append(std::move(line));
            names.clear();
        }
    }
    if (!names.isEmpty())
        lines.append(PartLine(names, message));
    return lines;
}
