#include "app/startup/command_line.h"
#include "app/startup/qt_texts.h"
#include "core/version.h"
#include "program/program.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesker"));
    QApplication::setApplicationVersion(GetFileVersionString());
    InstallJapaneseQtTexts(app);

    CProgramOptions options;
    options.programFolder = QApplication::applicationDirPath();
    options.commandLine = ParseCommandLine(QApplication::arguments().mid(1));
    QString error = options.commandLine.error;
    if (error.isEmpty() && options.commandLine.hasUser)
        error = CheckUserName(options.commandLine.user);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "vesker: %s\n", error.toLocal8Bit().constData());
        return 2;
    }
    options.handleTerminationSignals = true;

    CProgram program(std::move(options));
    if (!program.Start())
        return 0;
    return QApplication::exec();
}
