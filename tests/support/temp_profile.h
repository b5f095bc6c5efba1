#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private folder for one test, removed afterwards, with helpers to write and read raw file bytes.
class TempFolder
{
public:
    TempFolder();
    QString Path(const QString& name) const;
    void WriteBytes(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadBytes(const QString& name) const;

private:
    QTemporaryDir m_dir;
};
