#include "core/version.h"

QString GetFileVersionString()
{
    return QStringLiteral(VESKER_VERSION);
}
