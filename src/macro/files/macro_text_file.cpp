#include "macro/files/macro_text_file.h"

#include "platform/code_page.h"
#include "platform/ini_file_save.h"

#include <QFile>

namespace {

constexpr unsigned kShiftJisCodePage = 932;

} // namespace

QString DecodeMacroText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        const QByteArrayView body = QByteArrayView(bytes).sliced(2);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(body.data()), body.size() / 2);
    }
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    if (IsValidUtf8(body))
        return QString::fromUtf8(body);
    return DecodeWithCodePage(kShiftJisCodePage, body);
}

bool ReadMacroTextLines(const QString& path, QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = DecodeMacroText(file.readAll());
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
