#pragma once

#include <QString>

// The shared objects that macros call ($DllFunc, DLLCALL): loaded by their full path for one call and
// unloaded after it. Only a function that the object itself defines is called, never one that it merely
// reaches through the libraries it needs.

// Sizes of the buffers a function of $DllFunc is given.
constexpr int kDllInputBytes = 4096;  // the argument, NUL-terminated after these
constexpr int kDllOutputBytes = 4100; // zeroed before the call, NUL-terminated after it

// Calls void function(const char* input, char* output) with the argument as UTF-8 (cut to 4096 bytes at
// a character boundary) and gives back the output text; empty when the object does not load or has no
// such function.
QString CallMacroDllFunction(const QString& path, const QString& function, const QString& argument);

// Calls void function(void); false when the object does not load or has no such function.
bool CallMacroDllProcedure(const QString& path, const QString& function);
