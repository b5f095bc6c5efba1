#pragma once

#include "support/peer_process.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

// An Xvfb of one test, on a display number that the server picks itself, and the X tools that drive
// it: xdotool for real key and mouse input, ImageMagick's import for pictures of the screen. The server
// is stopped when the object ends.
class XDisplay
{
public:
    // The programs that are missing on this machine, of those a run under X cannot do without.
    static QStringList MissingServerTools();

    XDisplay() = default;
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Starts the server and waits until it reports its display ready; false with Error() telling why.
    bool Start();
    QString Error() const { return m_error; }
    // ":N".
    QString Name() const { return m_name; }
    // The calling process's environment, with the display set and Qt told to draw on it.
    QProcessEnvironment ClientEnvironment() const;

    // Runs xdotool with the arguments and gives what it printed, trimmed; false when it failed.
    bool XdoTool(const QStringList& arguments, QString* output = nullptr);
    // The first visible window of the process whose name matches the pattern (xdotool's regular
    // expression); 0 when there is none yet.
    qulonglong FindWindow(qint64 pid, const QString& namePattern);
    // Every visible window of the process, named or not (a popup menu has no name).
    QList<qulonglong> VisibleWindows(qint64 pid);
    QString WindowName(qulonglong window);
    // Where the window stands on the screen; empty when it is not known.
    QRect WindowGeometry(qulonglong window);
    // Gives the window the keyboard focus and waits until it has it.
    bool Focus(qulonglong window);
    // Real key presses: key names as xdotool takes them ("alt+s", "Return").
    bool Keys(const QStringList& keys);
    // Real typing of the text, key by key.
    bool Type(const QString& text);
    // A real click of the first mouse button at the point of the screen.
    bool Click(const QPoint& point);

    // The whole screen as a file (its extension names the format) and as an image.
    bool SaveScreen(const QString& path);
    QImage GrabScreen();

private:
    bool RunTool(const QString& program, const QStringList& arguments, QByteArray* output);

    PeerProcess m_server;
    QString m_name;
    QString m_error;
};
