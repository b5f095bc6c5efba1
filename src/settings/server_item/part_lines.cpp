#include "settings/server_item/part_lines.h"

#include "platform/wide_format.h"

QStringList BatchedPartLines(const QStringList& channels, const QString& message,
                             const std::function<qsizetype(QStringView)>& encodedLength)
{
    QStringList lines;
    QString list;
    for (const QString& channel : channels) {
        if (!list.isEmpty())
            list += u',';
        list += channel;
        const QString line = FormatString(u"PART %s :%s", list, message);
        if (encodedLength(line) > kPartLineBytes) {
            lines << line;
            list.clear();
        }
    }
    if (!list.isEmpty())
        lines << FormatString(u"PART %s :%s", list, message);
    return lines;
}
