#include "macro/files/macro_text_file.h"

#include "platform/code_page.h"
#include "platform/ini_file_save.h"

#include <QFile>

bool ReadMacroTextLines(const QString& path, QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = DecodeUserFileText(file.readAll());
    lines.clear();
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = text.indexOf(u'\n', begin);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        qsizetype stop = end;
        if (stop > begin && text[stop - 1] == u'\r')
            --stop;
        if (stop == begin) {
            lines << QString();
        } else {
            for (qsizetype piece = begin; piece < stop; piece += kMacroLineUnits)
                lines << text.mid(piece, std::min<qsizetype>(kMacroLineUnits, stop - piece));
        }
        begin = next;
    }
    return true;
}

bool WriteMacroTextLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return ReplaceFileAtomically(path, bytes);
}
