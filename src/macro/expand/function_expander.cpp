#include "macro/expand/function_expander.h"

#include "core/util/ascii_text.h"
#include "macro/trigger/macro_context.h"

namespace {

struct FunctionName
{
    QLatin1StringView name;
    MacroFunction function;
};

// In the order in which a call's name is tried.
constexpr FunctionName kFunctionNames[] = {
    {QLatin1StringView("File"), MacroFunction::File},       {QLatin1StringView("FileOnce"), MacroFunction::FileOnce},
    {QLatin1StringView("Dic"), MacroFunction::Dic},         {QLatin1StringView("DicOnce"), MacroFunction::DicOnce},
    {QLatin1StringView("DllFunc"), MacroFunction::DllFunc}, {QLatin1StringView("Trim"), MacroFunction::Trim},
    {QLatin1StringView("Dice"), MacroFunction::Dice},       {QLatin1StringView("Rnd"), MacroFunction::Rnd},
    {QLatin1StringView("UrlEnc"), MacroFunction::UrlEnc},
};

// The call that starts at the "$" at position dollar, if one does.
bool CallAt(QStringView text, qsizetype dollar, CMacroFunctionCall& call)
{
    for (const FunctionName& candidate : kFunctionNames) {
        const qsizetype open = dollar + 1 + candidate.name.size();
        if (open >= text.size() || text[open] != u'(' ||
            !EqualsIgnoringAsciiCase(text.sliced(dollar + 1, candidate.name.size()), candidate.name))
            continue;
        qsizetype close = open + 1;
        while (close < text.size() && text[close] != u')' && text[close] != u'(')
            ++close;
        if (close >= text.size() || text[close] != u')')
            return false;
        call.start = dollar;
        call.end = close + 1;
        call.function = candidate.function;
        call.argument = text.sliced(open + 1, close - open - 1).trimmed().toString();
        return true;
    }
    return false;
}

} // namespace

bool FindInnermostCall(QStringView text, CMacroFunctionCall& call)
{
    for (qsizetype dollar = text.lastIndexOf(u'$'); dollar >= 0;
         dollar = dollar > 0 ? text.lastIndexOf(u'$', dollar - 1) : -1)
        if (CallAt(text, dollar, call))
            return true;
    return false;
}

CExpansionRun::CExpansionRun(CMacroContext& context) : m_context(context), m_format(context.Keys()) {}

QString CExpansionRun::Expand(const QString& piece)
{
    return m_format.Format(piece);
}

QString CExpansionRun::Expand(const QString& piece, std::vector<CFormat::CValueSpan>& values)
{
    return m_format.Format(piece, values);
}

QString CExpansionRun::Finish(const QString& text, std::vector<CFormat::CValueSpan>& values)
{
    return m_format.Format(text, values);
}

CExpandedText ExpandFunctionsMarked(CMacroContext& context, const QString& text)
{
    CExpansionRun run(context);
    QString working = text;
    CMacroFunctionCall call;
    while (FindInnermostCall(working, call)) {
        working.replace(call.start, call.end - call.start, QStringLiteral("%?"));
        run.Push(EvaluateMacroFunction(run, call.function, call.argument));
    }
    CExpandedText expanded;
    expanded.text = run.Finish(working, expanded.values);
    return expanded;
}

QString ExpandFunctions(CMacroContext& context, const QString& text)
{
    return ExpandFunctionsMarked(context, text).text;
}
