#include "app/controls/multiline_text.h"

QString RemoveEmptyLines(const QString& text)
{
    QString result = text;
    if (result.startsWith(u'\n'))
        result.remove(0, 1);
    while (result.contains(QStringLiteral("\n\n")))
        result.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    return result;
}

QString QuoteLines(const QString& text)
{
    QString result = u'>' + text;
    result.replace(u'\n', QStringLiteral("\n>"));
    if (result.endsWith(QStringLiteral("\n>")))
        result.chop(1);
    return result;
}

QString PastedText(const QString& text)
{
    QString result = text;
    result.replace(u'\t', QStringLiteral("    "));
    return result;
}
