#include "macro/dll/macro_dll.h"

#include "platform/code_page.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <dlfcn.h>
#include <memory>

namespace {

struct ModuleCloser
{
    void operator()(void* module) const { dlclose(module); }
};
using Module = std::unique_ptr<void, ModuleCloser>;

// The object by its absolute path (dlopen never searches for a name without a "/").
Module OpenModule(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return nullptr;
    return Module(dlopen(QFile::encodeName(file.absoluteFilePath()).constData(), RTLD_NOW | RTLD_LOCAL));
}

// The function as the object itself defines it.
void* OwnSymbol(void* module, const QString& path, const QString& function)
{
    if (function.isEmpty())
        return nullptr;
    void* symbol = dlsym(module, function.toUtf8().constData());
    if (symbol == nullptr)
        return nullptr;
    Dl_info info{};
    if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr)
        return nullptr;
    const QString definedIn = QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
    return definedIn == QFileInfo(path).canonicalFilePath() ? symbol : nullptr;
}

// The UTF-8 bytes of text, at most limit of them, not cutting a character.
QByteArray Utf8Cut(const QString& text, int limit)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit)
        return bytes;
    qsizetype end = limit;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    bytes.truncate(end);
    return bytes;
}

} // namespace

QString CallMacroDllFunction(const QString& path, const QString& function, const QString& argument)
{
    const Module module = OpenModule(path);
    if (!module)
        return QString();
    using Function = void (*)(const char*, char*);
    const auto call = reinterpret_cast<Function>(OwnSymbol(module.get(), path, function));
    if (call == nullptr)
        return QString();
    char input[kDllInputBytes + 1] = {};
    const QByteArray bytes = Utf8Cut(argument, kDllInputBytes);
    std::memcpy(input, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    char output[kDllOutputBytes] = {};
    call(input, output);
    output[kDllOutputBytes - 1] = 0;
    return DecodeUserFileText(QByteArrayView(output, static_cast<qsizetype>(std::strlen(output))));
}

bool CallMacroDllProcedure(const QString& path, const QString& function)
{
    const Module module = OpenModule(path);
    if (!module)
        return false;
    using Procedure = void (*)();
    const auto call = reinterpret_cast<Procedure>(OwnSymbol(module.get(), path, function));
    if (call == nullptr)
        return false;
    call();
    return true;
}
