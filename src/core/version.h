#pragma once

#include <QString>

// The program's own version ("0.1.0"), as the build sets it.
QString GetFileVersionString();
