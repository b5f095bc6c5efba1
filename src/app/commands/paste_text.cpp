#include "app/commands/paste_text.h"

QString PreparePastedText(const QString& clipboardText, bool quote)
{
    QString text = clipboardText;
    text.replace(u'\t', QStringLiteral("    "));
    if (!quote)
        return text;
    text.prepend(u'>');
    text.replace(QStringLiteral("\n"), QStringLiteral("\n>"));
    if (text.endsWith(QStringLiteral("\n>")))
        text.chop(1);
    return text;
}

QString FirstPastedLine(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const qsizetype end = lines.indexOf(u'\n');
    return end < 0 ? lines : lines.left(end);
}

QStringList MultilineLinesToSend(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines.split(u'\n', Qt::SkipEmptyParts);
}
