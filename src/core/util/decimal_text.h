#pragma once

#include <QStringView>

#include <cstdint>

// Decimal fields read the way _wtoi and _wtoi64 read them: leading white space, an optional sign, then
// digits; anything else ends the number, no digit gives 0, and a value beyond the type's range gives its
// largest or smallest value.
int WtoiValue(QStringView text);
std::int64_t Wtoi64Value(QStringView text);
