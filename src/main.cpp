#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesker"));
    QApplication::setApplicationVersion(QStringLiteral(VESKER_VERSION));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vesker"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
