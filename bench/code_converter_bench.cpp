// The system's ISO-2022-JP coder against glibc's, and the other paths a received line may take.
#include "core/code_converter.h"
#include "platform/code_page.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <iconv.h>

namespace {

// A typical Japanese chat line: kanji, kana, ASCII, full-width punctuation, and its line end.
const QString& JapaneseLine()
{
    static const QString line = QStringLiteral("今日の会議は午後3時からです。資料はサーバーの共有フォルダ"
                                               "(shared/docs)にあります。よろしくお願いします！\r\n");
    return line;
}

class IconvConverter
{
public:
    IconvConverter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~IconvConverter() { iconv_close(m_cd); }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // Converts into a scratch buffer and copies the result out, as a caller that needs a string would.
    QByteArray Convert(const char* data, size_t size)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(data);
        char* out = m_buffer;
        size_t outLeft = sizeof m_buffer;
        iconv(m_cd, &in, &size, &out, &outLeft);
        iconv(m_cd, nullptr, nullptr, &out, &outLeft);
        return QByteArray(m_buffer, out - m_buffer);
    }

private:
    iconv_t m_cd;
    char m_buffer[8192];
};

void BM_OwnIso2022JpEncode(benchmark::State& state)
{
    CCodeConverter converter(50220);
    const QString& line = JapaneseLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.Encode(line));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * line.size() * 2);
}
BENCHMARK(BM_OwnIso2022JpEncode);

void BM_IconvIso2022JpEncode(benchmark::State& state)
{
    IconvConverter iconv("ISO-2022-JP", "UTF-16LE");
    const QString& line = JapaneseLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(iconv.Convert(reinterpret_cast<const char*>(line.utf16()), line.size() * 2));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * line.size() * 2);
}
BENCHMARK(BM_IconvIso2022JpEncode);

void BM_OwnIso2022JpDecode(benchmark::State& state)
{
    CCodeConverter converter(50220);
    const QByteArray bytes = converter.Encode(JapaneseLine());
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.Decode(bytes));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_OwnIso2022JpDecode);

void BM_IconvIso2022JpDecode(benchmark::State& state)
{
    IconvConverter iconv("UTF-16LE", "ISO-2022-JP");
    const QByteArray bytes = CCodeConverter(50220).Encode(JapaneseLine());
    for (auto _ : state) {
        QByteArray units = iconv.Convert(bytes.constData(), static_cast<size_t>(bytes.size()));
        benchmark::DoNotOptimize(QString(reinterpret_cast<const QChar*>(units.constData()), units.size() / 2));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_IconvIso2022JpDecode);

// The other pages a server may use, for scale: the built-in 932 tables, iconv's CP932 and UTF-8.
void BM_Decode(benchmark::State& state)
{
    const unsigned codePage = static_cast<unsigned>(state.range(0));
    CCodeConverter converter(codePage);
    const QByteArray bytes = converter.Encode(JapaneseLine());
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.Decode(bytes));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Decode)->Arg(932)->Arg(65001)->Arg(51932);

void BM_PlatformCp932Decode(benchmark::State& state)
{
    const QByteArray bytes = EncodeWithCodePage(932, JapaneseLine());
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeWithCodePage(932, bytes));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_PlatformCp932Decode);

void BM_Encode(benchmark::State& state)
{
    CCodeConverter converter(static_cast<unsigned>(state.range(0)));
    const QString& line = JapaneseLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.Encode(line));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * line.size() * 2);
}
BENCHMARK(BM_Encode)->Arg(932)->Arg(65001)->Arg(51932);

} // namespace
