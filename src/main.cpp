#include <QApplication>
#include <QMainWindow>

#include "core/version.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesker"));
    QApplication::setApplicationVersion(GetFileVersionString());

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vesker"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
