#include "peer_process.h"

#include "free_port.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

PeerProcess::~PeerProcess()
{
    Stop();
}

bool PeerProcess::Start(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (!workingFolder.isEmpty())
        m_process.setWorkingDirectory(workingFolder);
    // Daemons live in the sbin folders, which a user's PATH may lack.
    QString path = program;
    if (!program.contains(u'/')) {
        path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            path = QStandardPaths::findExecutable(program, {"/usr/sbin", "/usr/local/sbin", "/sbin"});
        if (path.isEmpty())
            path = program;
    }
    m_output.clear();
    m_stdout.clear();
    m_process.start(path, arguments);
    return m_process.waitForStarted(10000);
}

bool PeerProcess::StartServer(const QString& program, const QStringList& arguments, const QString& workingFolder,
                              std::initializer_list<std::uint16_t> ports, QString& error)
{
    if (!Start(program, arguments, workingFolder)) {
        error = program + QStringLiteral(" could not be started");
        return false;
    }
    for (const std::uint16_t port : ports) {
        if (port != 0 && !WaitListening(port)) {
            error = program + QStringLiteral(" does not listen: ") + QString::fromUtf8(Output());
            return false;
        }
    }
    return true;
}

void PeerProcess::Collect()
{
    const QByteArray out = m_process.readAllStandardOutput();
    m_stdout += out;
    m_output += out;
    m_output += m_process.readAllStandardError();
}

bool PeerProcess::IsRunning() const
{
    return m_process.state() == QProcess::Running;
}

bool PeerProcess::WaitListening(std::uint16_t port, int timeoutMs)
{
    return WaitForListening(port, timeoutMs, [this] {
        Collect();
        return IsRunning();
    });
}

bool PeerProcess::WaitForOutput(const QByteArray& text, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        Collect();
        if (m_output.contains(text))
            return true;
        if (!IsRunning() || deadline.hasExpired())
            return false;
        m_process.waitForReadyRead(static_cast<int>(std::min<qint64>(50, deadline.remainingTime() + 1)));
    }
}

QByteArray PeerProcess::ReadOutputLine(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        Collect();
        const qsizetype end = m_stdout.indexOf('\n');
        if (end >= 0) {
            QByteArray line = m_stdout.left(end);
            m_stdout.remove(0, end + 1);
            return line.trimmed();
        }
        if (!IsRunning() || deadline.hasExpired())
            return QByteArray();
        m_process.waitForReadyRead(static_cast<int>(std::min<qint64>(50, deadline.remainingTime() + 1)));
    }
}

void PeerProcess::WriteInput(const QByteArray& bytes)
{
    m_process.write(bytes);
    m_process.waitForBytesWritten(5000);
}

QByteArray PeerProcess::Output()
{
    if (m_process.state() != QProcess::NotRunning)
        Collect();
    return m_output;
}

void PeerProcess::Stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    Collect();
}
