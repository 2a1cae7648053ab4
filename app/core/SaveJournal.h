#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// Replaces several files of one folder so that they end up all new or all as they were. A
// file can be replaced atomically, a set of files cannot: so every new file is first written
// whole beside its target; then a record of what each file held and must become is put in
// the folder; then the files are replaced one by one, and the record goes. A failure on the
// way puts back the files already replaced. A program stopped on the way (a power cut) leaves
// the record, from which the next start finishes the replacement, or undoes it.
namespace SaveJournal {

struct Failure
{
    QString path;
    QString reason; // for the teacher
    // The path with the reason, as a message lists it.
    QString text() const;
};

struct Outcome
{
    // Empty when every file holds its new bytes; otherwise none does, unless a file already
    // replaced could not be put back (then the record stays, and holding is not empty).
    QList<Failure> failures;
    // Only when a file could not be put back: the files that hold their new bytes, and those
    // that do not.
    QStringList holding;
    QStringList lacking;
};

// files: the name of each file in the folder, with its new bytes. The record is the file
// recordName in the same folder. folder ends with a separator.
Outcome replaceAll(const QString &folder, const QString &recordName,
                   const QList<std::pair<QString, QByteArray>> &files);

struct Recovery
{
    enum class Result {
        Nothing, // no record
        Finished, // every file holds its new bytes now, but those kept
        Undone, // a file could not be finished: every file is as it was before, but those kept
        Stuck, // neither: the record stays for the next start
        Damaged, // a record that cannot be read whole: no file was touched, the record stays
    };
    Result result = Result::Nothing;
    QStringList written;     // Finished: the files written now
    QList<Failure> failures; // Undone, Stuck: the files that could not be written
    QStringList holding;     // Stuck: the files that hold their new bytes, and those that do not
    QStringList lacking;
    // Files changed since the record was made (they hold neither their old bytes nor their
    // new ones) that were left as they are.
    QStringList kept;
};

// Finishes a replacement the record in the folder shows was cut short. A file changed since
// is written only when overwrite, asked with every such file, says so. A record that does not
// read whole, or that names a file accepts does not take, is damaged: nothing is written.
Recovery finish(const QString &folder, const QString &recordName,
    const std::function<bool(const QString &)> &accepts,
    const std::function<bool(const QStringList &changed)> &overwrite);

// A record of a replacement not finished is in the folder (one that can be finished, not a
// damaged one).
bool pending(
    const QString &folder, const QString &recordName, const std::function<bool(const QString &)> &accepts);

} // namespace SaveJournal
