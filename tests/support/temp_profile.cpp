#include "temp_profile.h"

#include <QFile>

TempFolder::TempFolder() = default;

QString TempFolder::Path(const QString& name) const
{
    return m_dir.filePath(name);
}

void TempFolder::WriteBytes(const QString& name, const QByteArray& bytes) const
{
    QFile file(Path(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray TempFolder::ReadBytes(const QString& name) const
{
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
