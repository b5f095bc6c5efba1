#pragma once

#include "core/format.h"

#include <QString>
#include <QStringView>

#include <vector>

class CMacroContext;

// The $-functions of the macro texts, by the names that call them (matched without regard to case).
enum class MacroFunction
{
    File,
    FileOnce,
    Dic,
    DicOnce,
    DllFunc,
    Trim,
    Dice,
    Rnd,
    UrlEnc,
};

// One call in a text: "$" name "(" argument ")" at [start, end), the argument holding no parentheses.
struct CMacroFunctionCall
{
    qsizetype start = 0;
    qsizetype end = 0;
    MacroFunction function = MacroFunction::File;
    QString argument; // white space at both ends removed
};

// The rightmost call that holds no further call; false when the text holds none.
bool FindInnermostCall(QStringView text, CMacroFunctionCall& call);

// A text expanded, with where the values of keys and functions lie in it.
struct CExpandedText
{
    QString text;
    std::vector<CFormat::CValueSpan> values;
};

// Expands a macro text: every $-function call, rightmost innermost first, becomes "%?" with its value
// pushed; then one pass of the context's keys gives the text, each "%?" taking its value (values are
// not expanded again). The pushes belong to this expansion alone.
QString ExpandFunctions(CMacroContext& context, const QString& text);
CExpandedText ExpandFunctionsMarked(CMacroContext& context, const QString& text);

// One expansion in progress: the context's keys with the values pushed so far.
class CExpansionRun
{
public:
    explicit CExpansionRun(CMacroContext& context);

    CMacroContext& Context() { return m_context; }
    // A function's argument piece expanded with the keys, taking pushed values for its "%?".
    QString Expand(const QString& piece);
    QString Expand(const QString& piece, std::vector<CFormat::CValueSpan>& values);
    void Push(const QString& value) { m_format.PushArg(value); }
    QString Finish(const QString& text, std::vector<CFormat::CValueSpan>& values);

private:
    CMacroContext& m_context;
    CFormat m_format;
};

// The value of one call, its argument as the call holds it.
QString EvaluateMacroFunction(CExpansionRun& run, MacroFunction function, const QString& argument);
