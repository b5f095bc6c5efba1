#include "app/util/version.h"

QString GetFileVersionString()
{
    return QStringLiteral(VESKER_VERSION);
}
