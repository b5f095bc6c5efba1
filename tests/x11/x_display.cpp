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
    const QStringList arguments = {
        QStringLiteral("-displayfd"),  QStringLiteral("1"),         QStringLiteral("-screen"), QStringLiteral("0"),
        QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")};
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

QList<qulonglong> XDisplay::VisibleWindows(qint64 pid)
{
    QString found;
    QList<qulonglong> windows;
    if (!XdoTool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--class"), QStringLiteral(".")},
                 &found))
        return windows;
    for (const QString& line : found.split(u'\n', Qt::SkipEmptyParts))
        windows << line.toULongLong();
    return windows;
}

QString XDisplay::WindowName(qulonglong window)
{
    QString name;
    XdoTool({QStringLiteral("getwindowname"), QString::number(window)}, &name);
    return name;
}

QRect XDisplay::WindowGeometry(qulonglong window)
{
    QString shell;
    if (!XdoTool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)}, &shell))
        return QRect();
    // Lines of NAME=value: WINDOW, X, Y, WIDTH, HEIGHT, SCREEN.
    QRect geometry;
    for (const QString& line : shell.split(u'\n')) {
        const int value = line.section(u'=', 1).toInt();
        const QString name = line.section(u'=', 0, 0);
        if (name == QLatin1String("X"))
            geometry.moveLeft(value);
        else if (name == QLatin1String("Y"))
            geometry.moveTop(value);
        else if (name == QLatin1String("WIDTH"))
            geometry.setWidth(value);
        else if (name == QLatin1String("HEIGHT"))
            geometry.setHeight(value);
    }
    return geometry;
}

bool XDisplay::Focus(qulonglong window)
{
    return XdoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
}

bool XDisplay::Keys(const QStringList& keys)
{
    return XdoTool(QStringList{QStringLiteral("key")} + keys);
}

bool XDisplay::Type(const QString& text)
{
    return XdoTool({QStringLiteral("type"), text});
}

bool XDisplay::Click(const QPoint& point)
{
    // No --sync: it waits for a motion that never comes when the pointer is there already. The
    // server takes the move before the click all the same.
    return XdoTool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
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
