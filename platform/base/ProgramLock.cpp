#include "ProgramLock.h"

#include <QFile>
#include <QLockFile>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace ProgramLock {

namespace {

Writer writerOf(const QLockFile &lock)
{
    Writer writer;
    writer.readable = lock.getLockInfo(&writer.pid, &writer.computer, &writer.program);
    return writer;
}

// Asks the file's own lock, which a running copy holds as long as it runs, without taking it.
FileLock fileLockOf(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? FileLock::Free : FileLock::Unknown;
    FileLock state = FileLock::Free;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        state = errno == EWOULDBLOCK ? FileLock::Held : FileLock::Unknown;
    ::close(fd);
    return state;
#else
    // A running copy keeps its lock file open for itself alone.
    QFile file(path);
    if (!file.exists())
        return FileLock::Free;
    return file.open(QIODevice::ReadWrite) ? FileLock::Free : FileLock::Held;
#endif
}

} // namespace

Holder judge(const Writer &writer, FileLock fileLock, const QString &thisComputer)
{
    if (fileLock == FileLock::Held)
        return Holder::CopyRunningHere;
    // A copy writes its lock whole as it starts; one on another computer cannot be running here.
    if (!writer.readable || writer.computer != thisComputer)
        return Holder::Nobody;
    return fileLock == FileLock::Free ? Holder::Nobody : Holder::CannotTell;
}

Found take(QLockFile &lock, int waitMs)
{
    // Only the holder's state counts, never the lock's age: a lesson may last all day.
    lock.setStaleLockTime(0);
    if (lock.tryLock(waitMs) || lock.error() != QLockFile::LockFailedError)
        return {};
    const QString path = lock.fileName();
    const Writer writer = writerOf(lock);
    const FileLock fileLock = fileLockOf(path);
    const Holder holder = judge(writer, fileLock, QSysInfo::machineHostName());
    if (holder != Holder::Nobody)
        return {holder, writer};
    // Qt removes a lock only when nothing holds it, so a copy starting at this moment keeps
    // the one it has just taken.
    const bool removed = lock.removeStaleLockFile() || (fileLock == FileLock::Unknown && QFile::remove(path));
    if (removed && lock.tryLock(0))
        return {};
    return {Holder::CopyRunningHere, writerOf(lock)};
}

bool takeAnyway(QLockFile &lock)
{
    if (!lock.removeStaleLockFile())
        QFile::remove(lock.fileName());
    return lock.tryLock(0);
}

QString cannotTellQuestion(const Writer &writer)
{
    return QStringLiteral(
        "这个程序文件夹的锁文件 Pellor.lock 说，电脑“%1”上的程序（进程 %2）正在使用它，"
        "但这台电脑无法确定那个程序是否还在运行。\n\n"
        "如果没有别的窗口在用这个文件夹上课（比如这个文件夹是从另一台也叫“%1”的电脑复制来的），"
        "选“是”照样启动；否则选“否”退出。")
        .arg(writer.computer)
        .arg(writer.pid);
}

} // namespace ProgramLock
