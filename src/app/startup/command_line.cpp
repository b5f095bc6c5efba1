#include "app/startup/command_line.h"

namespace {

constexpr int kMaxUserName = 255;

// Removes one pair of surrounding double quotes, as the shell-less Windows form of a quoted path.
QString Unquote(const QString& value)
{
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// The value after key when token starts with it (case-insensitive), else a null string.
QString ValueAfter(const QString& token, QLatin1StringView key)
{
    if (!token.startsWith(key, Qt::CaseInsensitive))
        return QString();
    QString value = token.mid(key.size());
    if (value.isNull())
        value = QLatin1String("");
    return value;
}

} // namespace

CCommandLine ParseCommandLine(const QStringList& arguments)
{
    CCommandLine result;
    for (const QString& argument : arguments) {
        QString token = WithoutTrailingBlanks(argument);
        if (token.startsWith(QLatin1Char('/')) || token.startsWith(QLatin1Char('-')))
            token.remove(0, 1);
        if (const QString user = ValueAfter(token, QLatin1StringView("User=")); !user.isNull()) {
            result.hasUser = true;
            result.user = Unquote(user);
        } else if (const QString path = ValueAfter(token, QLatin1StringView("ProfilePath="));
                   !path.isNull()) {
            result.hasProfilePath = true;
            result.profilePath = Unquote(path);
        } else if (result.error.isEmpty()) {
            result.error = QStringLiteral("vesker: unknown argument \"%1\" (use User=<name> or "
                                          "ProfilePath=<folder>)")
                               .arg(argument);
        }
    }
    if (result.error.isEmpty() && result.hasUser) {
        const QString why = CheckUserName(result.user);
        if (!why.isEmpty())
            result.error = QStringLiteral("vesker: %1").arg(why);
    }
    return result;
}

QString CheckUserName(const QString& user)
{
    if (user.size() > kMaxUserName)
        return QStringLiteral("the user name is longer than %1 characters").arg(kMaxUserName);
    if (user == QLatin1String(".") || user == QLatin1String(".."))
        return QStringLiteral("the user name \"%1\" cannot name a folder").arg(user);
    if (user.contains(QLatin1Char('/')) || user.contains(QLatin1Char('\\')) ||
        user.contains(QChar(u'\0')))
        return QStringLiteral("the user name \"%1\" holds a path separator").arg(user);
    return QString();
}
