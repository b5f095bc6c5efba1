// Cost of the settings store: reading keys from a parsed file, parsing a file of a typical size, and
// writing one section back whole (temporary file, flush to disk, rename).
#include "core/profile.h"
#include "platform/ini_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A general.ini-sized file: 40 sections of 25 keys.
QString MakeProfile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("general.ini"));
    QByteArray text;
    for (int s = 0; s < 40; ++s) {
        text += "[Section" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 25; ++k)
            text += "Key" + QByteArray::number(k) + "=\"value number " + QByteArray::number(k) + "\"\r\n";
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

void ReadCachedString(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = MakeProfile(dir);
    CProfile profile(path);
    QString value;
    for (auto _ : state)
        benchmark::DoNotOptimize(profile.ReadString(QStringLiteral("Section39"), QStringLiteral("Key24"), {}, value));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadCachedString);

void ReadCachedInt(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = MakeProfile(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(IniGetInt(QStringLiteral("Section20"), QStringLiteral("Key10"), 0, path));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadCachedInt);

void ParseFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = MakeProfile(dir);
    for (auto _ : state) {
        IniDropCache(path);
        benchmark::DoNotOptimize(IniGetInt(QStringLiteral("Section0"), QStringLiteral("Key0"), 0, path));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ParseFile);

void FlushSection(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = MakeProfile(dir);
    int round = 0;
    for (auto _ : state) {
        CProfile profile(path);
        for (int k = 0; k < 25; ++k)
            profile.WriteInt(QString(), QStringLiteral("Key%1").arg(k), round + k);
        benchmark::DoNotOptimize(profile.FlushSection(QStringLiteral("Section20")));
        ++round;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FlushSection);

} // namespace
