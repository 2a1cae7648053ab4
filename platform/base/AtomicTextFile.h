#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSaveFile;

// Whole-file writes that never leave a half-written file: the bytes go to a temporary
// file beside the target, which replaces the target only once everything is on disk.
namespace AtomicTextFile {

// What kept a file from being written.
enum class Problem {
    None,
    NotAFile,      // a folder, a pipe or the like stands in the file's place
    ReadOnly,      // the file is there and may not be written
    CannotCreate,  // no file can be made in its folder (missing, or not writable)
    DiskFull,      // not every byte reached the disk
    CannotReplace, // the new file could not take the old one's place
    Other,
};

// One file's new bytes, written beside it and flushed to disk, that take the file's place
// only when replace() is called: several files can be made ready whole before any of them is
// replaced. Dropped without replace(), the file stays as it was and its temporary goes.
class StagedFile
{
public:
    explicit StagedFile(const QString &path);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    Problem stage(const QByteArray &bytes);
    Problem replace();

    QString path() const { return m_path; }
    // The system's words for the last problem.
    QString errorString() const { return m_error; }

private:
    Problem fail(Problem problem, const QString &error);

    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    QString m_error;
};

// Returns an empty string on success, otherwise a text that names the failure.
QString write(const QString &path, const QByteArray &bytes);

// Told the path of every file replaced, so that tests can count the writes; an empty
// function stops it.
void setReplaceObserver(std::function<void(const QString &path)> observer);

// Asked before every replacement, so that tests can cut a save short where they choose: a
// text back fails that replacement with it (the file stays as it was). An empty function
// stops it.
void setReplaceFault(std::function<QString(const QString &path)> fault);

// Removes the temporaries that cut-short replacements of the named files left in the folder:
// a file's name, a dot and six letters, as the writes name them. Nothing else is touched.
void removeLeftovers(const QString &folder, const QStringList &fileNames);

// Makes the replacements and removals done in the folder last through a power cut.
void syncFolder(const QString &folder);

} // namespace AtomicTextFile
