#pragma once

// What the targets share: the check that stops a run, a private folder for the files a target writes,
// and a reader of the fuzzer's bytes.

#include "platform/ini_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Stops the run with the place of the failed check.
inline void Check(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (condition)
        return;
    std::fprintf(stderr, "check failed at %s:%d\n", file, line);
    std::abort();
}

// One folder per process, in memory when the machine has /dev/shm, removed at exit.
class FuzzFolder
{
public:
    static FuzzFolder& Get()
    {
        static FuzzFolder folder;
        return folder;
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // Puts bytes in the file and drops the ini layer's copy of it, so the next read sees them.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Path(name);
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(file.write(bytes) == bytes.size());
        file.close();
        IniDropCache(path);
        return path;
    }

    // Removes the file and drops the ini layer's copy.
    QString Fresh(const QString& name) const
    {
        const QString path = Path(name);
        QFile::remove(path);
        IniDropCache(path);
        return path;
    }

    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    FuzzFolder()
        : m_dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/vesker-fuzz-XXXXXX")
                                                          : QDir::tempPath() + QStringLiteral("/vesker-fuzz-XXXXXX"))
    {
        Check(m_dir.isValid());
    }

    QTemporaryDir m_dir;
};

// Takes numbers and texts from the front of the fuzzer's bytes; past the end everything is zero.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_size == 0; }
    std::size_t Left() const { return m_size; }

    std::uint8_t Byte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }

    template <typename T> T Number()
    {
        T value{};
        const std::size_t count = m_size < sizeof value ? m_size : sizeof value;
        std::memcpy(&value, m_data, count);
        m_data += count;
        m_size -= count;
        return value;
    }

    // Up to count bytes.
    QByteArray Bytes(std::size_t count)
    {
        const std::size_t taken = count < m_size ? count : m_size;
        QByteArray bytes(reinterpret_cast<const char*>(m_data), static_cast<qsizetype>(taken));
        m_data += taken;
        m_size -= taken;
        return bytes;
    }
    QByteArray Rest() { return Bytes(m_size); }

    // Up to count UTF-16 units, lone surrogates and all.
    QString Units(std::size_t count)
    {
        const std::size_t taken = count < m_size / 2 ? count : m_size / 2;
        QString text(static_cast<qsizetype>(taken), Qt::Uninitialized);
        std::memcpy(text.data(), m_data, taken * 2);
        m_data += taken * 2;
        m_size -= taken * 2;
        return text;
    }

    // A text whose length comes first (one byte, at most limit units).
    QString Text(std::size_t limit) { return Units(Byte() % (limit + 1)); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};
