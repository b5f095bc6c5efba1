#include "macro/dll/macro_dll.h"
#include "macro/expand/function_arguments.h"
#include "macro/expand/function_expander.h"
#include "macro/expand/value_functions.h"
#include "macro/files/macro_text_file.h"
#include "macro/macro_environment.h"
#include "macro/trigger/macro_context.h"
#include "macro/trigger/mask_matcher.h"
#include "platform/random.h"

#include <QRegularExpression>

namespace {

// A file name piece expanded, as a path of the macro file folder; empty when its values would lead
// elsewhere.
QString DataFilePath(CExpansionRun& run, const QString& piece, bool trailingBlanks)
{
    std::vector<CFormat::CValueSpan> values;
    QString name = run.Expand(piece, values);
    if (!trailingBlanks)
        name = WithoutTrailingBlanks(name);
    return run.Context().DataFilePath(name, values);
}

} // namespace

QString FileValue(CExpansionRun& run, const QString& argument, bool removeLine)
{
    CMacroContext& context = run.Context();
    CMacroContext::CNestingLevel level(context);
    const QString path = DataFilePath(run, CFunctionArguments(argument).At(0), true);
    if (level.TooDeep() || path.isEmpty())
        return QString();
    QStringList lines;
    if (!ReadMacroTextLines(path, lines) || lines.isEmpty())
        return QString();
    const qsizetype chosen = Random() % lines.size();
    const QString line = lines[chosen];
    if (removeLine) {
        lines.removeAt(chosen);
        WriteMacroTextLines(path, lines);
    }
    CMacroContext::CFileText fileText(context);
    return ExpandFunctions(context, line);
}

QString DicValue(CExpansionRun& run, const QString& argument, bool removeLine)
{
    CMacroContext& context = run.Context();
    CMacroContext::CNestingLevel level(context);
    const CFunctionArguments pieces(argument);
    const QString path = DataFilePath(run, pieces.At(0), false);
    const QString key = WithoutLeadingBlanks(run.Expand(pieces.At(1)));
    if (level.TooDeep() || path.isEmpty())
        return QString();
    QStringList lines;
    if (!ReadMacroTextLines(path, lines))
        return QString();
    static const QRegularExpression kBlanks(QStringLiteral("[ \\t]+"));
    CMacroContext::CFileText fileText(context);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList words = lines[i].split(kBlanks, Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (words[0].compare(QLatin1StringView("default"), Qt::CaseInsensitive) != 0 &&
            !MatchMask(context, key, words[0], false))
            continue;
        const QString reply = words.size() > 1 ? words[1] : QString();
        if (removeLine) {
            lines.removeAt(i);
            WriteMacroTextLines(path, lines);
        }
        return ExpandFunctions(context, reply);
    }
    return QString();
}

QString DllFuncValue(CExpansionRun& run, const QString& argument)
{
    const CFunctionArguments pieces(argument);
    const QString path = DataFilePath(run, pieces.At(0), false);
    std::vector<CFormat::CValueSpan> functionValues;
    const QString function = run.Expand(pieces.At(1), functionValues).trimmed();
    const QString input = WithoutLeadingBlanks(run.Expand(pieces.At(2)));
    // Which function runs is the rule's author's choice alone.
    if (path.isEmpty() || !functionValues.empty())
        return QString();
    return CallMacroDllFunction(path, function, input);
}
