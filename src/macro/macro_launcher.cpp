#include "macro/macro_services.h"

#include <QProcess>

void CDetachedProgramLauncher::StartProgram(const QString& program, const QStringList& arguments, int /*showState*/)
{
    QProcess::startDetached(program, arguments);
}

void CDetachedProgramLauncher::OpenUrl(const QString& url)
{
    QProcess::startDetached(QStringLiteral("xdg-open"), {url});
}
