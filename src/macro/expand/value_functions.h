#pragma once

#include <QString>

class CExpansionRun;

// The functions that compute their value from their argument alone (and the random source).
QString RndValue(CExpansionRun& run, const QString& argument);
QString DiceValue(CExpansionRun& run, const QString& argument);
QString UrlEncValue(CExpansionRun& run, const QString& argument);
QString TrimValue(CExpansionRun& run, const QString& argument);

// The functions of the macro file folder's files and DLLs.
QString FileValue(CExpansionRun& run, const QString& argument, bool removeLine);
QString DicValue(CExpansionRun& run, const QString& argument, bool removeLine);
QString DllFuncValue(CExpansionRun& run, const QString& argument);
