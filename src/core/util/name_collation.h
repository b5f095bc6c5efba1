#pragma once

#include <QString>

// The order of item names and nicks in the sorted lists: one fixed, case-sensitive collation, the same
// on every machine whatever its locale. Negative, 0 or positive, as a comparison.
int CompareNames(const QString& a, const QString& b);
