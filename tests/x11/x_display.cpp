#include "x_display.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kToolTimeoutMs = 20000;

} // namespace

QStringList XDisplay::MissingServerTools()
{
    QStringList missing;
    for (const QString& tool : {QStringLiteral("Xvfb"), QStringLiteral("xdotool")})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    return missing;
}

bool XDisplay::Start()
{
    // -displayfd: the server picks a free display and prints its number once it accepts clients.
    const QStringList arguments = {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                   QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                   QStringLiteral("tcp")};
    if (!m_server.Start(QStringLiteral("Xvfb"), arguments)) {
        m_error = QStringLiteral("Xvfb could not be started");
        return false;
    }
    const QByteArray number = m_server.ReadOutputLine(kToolTimeoutMs);
    bool ok = false;
    number.toInt(&ok);
    if (!ok) {
        m_error = QStringLiteral("Xvfb reported no display: ") + QString::fromUtf8(m_server.Output());
        return false;
    }
    m_name = u':' + QString::fromLatin1(number);
    return true;
}

QProcessEnvironment XDisplay::ClientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

bool XDisplay::RunTool(const QString& program, const QStringList& arguments, QByteArray* output)
{
    QProcess tool;
    tool.setProcessEnvironment(ClientEnvironment());
    tool.start(program, arguments);
    if (!tool.waitForFinished(kToolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return false;
    }
    if (output)
        *output = tool.readAllStandardOutput();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool XDisplay::XdoTool(const QStringList& arguments, QString* output)
{
    QByteArray printed;
    const bool ok = RunTool(QStringLiteral("xdotool"), arguments, &printed);
    if (output)
        *output = QString::fromUtf8(printed).trimmed();
    return ok;
}

qulonglong XDisplay::FindWindow(qint64 pid, const QString& namePattern)
{
    QString found;
    if (!XdoTool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), namePattern},
                 &found))
        return 0;
    return found.section(u'\n', 0, 0).toULongLong();
}

QString XDisplay::WindowName(qulonglong window)
{
    QString name;
    XdoTool({QStringLiteral("getwindowname"), QString::number(window)}, &name);
    return name;
}

bool XDisplay::SaveScreen(const QString& path)
{
    return RunTool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path}, nullptr);
}

QImage XDisplay::GrabScreen()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("screen.png"));
    if (!SaveScreen(path))
        return QImage();
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}
