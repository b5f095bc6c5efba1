#include "app/startup/profile_lock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CProfileLock::~CProfileLock()
{
    Release();
}

CProfileLock::EResult CProfileLock::Acquire(const QString& folder, const QString& userName)
{
    Release();
    if (folder.isEmpty())
        return EResult::Unavailable;
    const QByteArray path =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral("VeskerProfile:%1.lock").arg(userName)));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return EResult::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return taken ? EResult::TakenByOther : EResult::Unavailable;
    }
    m_fd = fd;
    return EResult::Held;
}

void CProfileLock::Release()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}
