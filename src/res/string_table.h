#pragma once

#include <QString>

#include <vector>

// The system's user-visible texts, by number. An unknown number yields a null string.
QString LoadResourceString(unsigned id);

// Numbers that stand in the table more than once (a mistake when adding texts); empty when sound.
std::vector<unsigned> DuplicateResourceIds();
