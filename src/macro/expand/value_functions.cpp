#include "macro/expand/value_functions.h"

#include "core/util/decimal_text.h"
#include "macro/expand/function_arguments.h"
#include "macro/expand/function_expander.h"
#include "macro/trigger/macro_context.h"
#include "platform/random.h"

#include <cstdint>

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

QString WithoutLeadingBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return text.mid(start);
}

QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.left(end);
}

QString RndValue(CExpansionRun& run, const QString& argument)
{
    const std::int64_t range = std::int64_t{WtoiValue(run.Expand(argument))} + 1;
    if (range == 0)
        return QString();
    return QString::number(Random() % range);
}

QString DiceValue(CExpansionRun& run, const QString& argument)
{
    const CFunctionArguments pieces(argument);
    // The pieces are expanded in their order, so that each "%?" takes its own call's value.
    const QString faces = WithoutTrailingBlanks(run.Expand(pieces.At(0)));
    const QString throws = WithoutLeadingBlanks(run.Expand(pieces.At(1)));
    const std::int64_t a = std::max(0, WtoiValue(faces));
    const std::int64_t b = std::max(0, WtoiValue(throws));
    const std::int64_t range = (a - 1) * b + 1;
    if (range == 0)
        return QString();
    return QString::number(Random() % range + b);
}

QString UrlEncValue(CExpansionRun& run, const QString& argument)
{
    const QByteArray bytes = run.Expand(argument).toUtf8();
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        encoded += u'%';
        encoded += QLatin1Char(kHex[value >> 4]);
        encoded += QLatin1Char(kHex[value & 0xF]);
    }
    return encoded;
}

QString TrimValue(CExpansionRun& run, const QString& argument)
{
    const int index = WtoiValue(run.Expand(argument));
    const QStringList& captures = run.Context().Captures();
    if (index < 0 || index >= captures.size())
        return QString();
    return captures[index];
}

QString EvaluateMacroFunction(CExpansionRun& run, MacroFunction function, const QString& argument)
{
    switch (function) {
    case MacroFunction::File:
        return FileValue(run, argument, false);
    case MacroFunction::FileOnce:
        return FileValue(run, argument, true);
    case MacroFunction::Dic:
        return DicValue(run, argument, false);
    case MacroFunction::DicOnce:
        return DicValue(run, argument, true);
    case MacroFunction::DllFunc:
        return DllFuncValue(run, argument);
    case MacroFunction::Trim:
        return TrimValue(run, argument);
    case MacroFunction::Dice:
        return DiceValue(run, argument);
    case MacroFunction::Rnd:
        return RndValue(run, argument);
    case MacroFunction::UrlEnc:
        return UrlEncValue(run, argument);
    }
    return QString();
}
