#include "AtomicTextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace AtomicTextFile {

namespace {
std::function<void(const QString &)> g_observer;
std::function<QString(const QString &)> g_fault;
} // namespace

void setReplaceObserver(std::function<void(const QString &path)> observer)
{
    g_observer = std::move(observer);
}

void setReplaceFault(std::function<QString(const QString &path)> fault)
{
    g_fault = std::move(fault);
}

StagedFile::StagedFile(const QString &path)
    : m_path(path)
{
}

// A QSaveFile dropped before its commit removes its temporary file.
StagedFile::~StagedFile() = default;

Problem StagedFile::fail(Problem problem, const QString &error)
{
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
    m_error = error;
    return problem;
}

Problem StagedFile::stage(const QByteArray &bytes)
{
    const QFileInfo target(m_path);
    // A folder in the file's place would only show at the replacement, after every other
    // file of a save was made ready; a pipe would block.
    if (target.exists() && !target.isFile())
        return fail(Problem::NotAFile, QStringLiteral("not a regular file"));
    m_file = std::make_unique<QSaveFile>(m_path);
    // Unbuffered, so that a short write (a full disk) shows here: a buffered one is only
    // flushed at commit, where a short write goes unnoticed and the file would be replaced
    // by its first part.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const bool readOnly = target.exists() && !target.isWritable();
        return fail(readOnly ? Problem::ReadOnly : Problem::CannotCreate, m_file->errorString());
    }
    if (m_file->write(bytes) != bytes.size()) {
        return fail(Problem::DiskFull,
                    m_file->error() != QFileDevice::NoError ? m_file->errorString() : QStringLiteral("the disk is full"));
    }
#ifdef Q_OS_UNIX
    // commit() syncs too but ignores a failure, which is where a delayed write error shows.
    if (::fsync(m_file->handle()) != 0) {
        const int error = errno;
        return fail(error == ENOSPC || error == EDQUOT ? Problem::DiskFull : Problem::Other,
                    QString::fromLocal8Bit(std::strerror(error)));
    }
#endif
    return Problem::None;
}

Problem StagedFile::replace()
{
    if (!m_file)
        return fail(Problem::Other, QStringLiteral("nothing was written"));
    if (g_fault) {
        const QString error = g_fault(m_path);
        if (!error.isEmpty())
            return fail(Problem::CannotReplace, error);
    }
    if (!m_file->commit())
        return fail(Problem::CannotReplace, m_file->errorString());
    m_file.reset();
    if (g_observer)
        g_observer(m_path);
    return Problem::None;
}

QString write(const QString &path, const QByteArray &bytes)
{
    StagedFile file(path);
    if (file.stage(bytes) == Problem::None && file.replace() == Problem::None)
        return {};
    return file.errorString();
}

void removeLeftovers(const QString &folder, const QStringList &fileNames)
{
    // QSaveFile names its temporary after the file, with six random letters of both cases. Six
    // letters a person would type (a copy named "课堂成绩1.txt.backup" or ".Before") are left alone.
    QStringList names;
    for (const QString &name : fileNames)
        names << QRegularExpression::escape(name);
    const QRegularExpression temporary(QStringLiteral("^(%1)\\.([A-Za-z]{6})$").arg(names.join(u'|')));
    static const QRegularExpression typedWord(QStringLiteral("^(?:[A-Z]?[a-z]{5,6}|[A-Z]{6})$"));
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = temporary.match(entry.fileName());
        if (match.hasMatch() && !typedWord.match(match.captured(2)).hasMatch())
            QFile::remove(entry.filePath());
    }
}

void syncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

} // namespace AtomicTextFile
