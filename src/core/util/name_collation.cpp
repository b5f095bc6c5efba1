#include "core/util/name_collation.h"

#include <QCollator>
#include <QLocale>

int CompareNames(const QString& a, const QString& b)
{
    thread_local const QCollator collator = [] {
        QCollator made{QLocale(QLocale::Japanese, QLocale::Japan)};
        made.setCaseSensitivity(Qt::CaseSensitive);
        made.setNumericMode(false);
        made.setIgnorePunctuation(false);
        return made;
    }();
    return collator.compare(a, b);
}
