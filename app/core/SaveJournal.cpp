#include "SaveJournal.h"

#include "platform/base/AtomicTextFile.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <memory>
#include <optional>
#include <vector>

namespace SaveJournal {

namespace {

using AtomicTextFile::Problem;

constexpr quint32 kRecordMark = 0x50534A31; // "PSJ1"

struct Entry
{
    QString name;
    std::optional<QByteArray> before; // none: the file was not there
    QByteArray after;
};

QString reasonFor(Problem problem, const QString &detail)
{
    switch (problem) {
    case Problem::NotAFile:
        return QStringLiteral("这里不是文件，而是同名的文件夹或别的东西");
    case Problem::ReadOnly:
        return QStringLiteral("文件是只读的，不能写入");
    case Problem::CannotCreate:
        return QStringLiteral("不能在这个文件夹里新建文件");
    case Problem::DiskFull:
        return QStringLiteral("磁盘已满");
    case Problem::CannotReplace:
        return QStringLiteral("不能替换原来的文件：") + detail;
    case Problem::None:
    case Problem::Other:
        break;
    }
    return QStringLiteral("写入出错：") + detail;
}

Failure failure(const AtomicTextFile::StagedFile &file, Problem problem)
{
    return {file.path(), reasonFor(problem, file.errorString())};
}

// What the file holds now: nothing when it is not there; false when it cannot be read.
bool readNow(const QString &path, std::optional<QByteArray> &bytes)
{
    bytes.reset();
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    // A folder or a pipe in the file's place is the writer's to report; it is never read.
    if (!info.isFile())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool holds(const QString &path, const std::optional<QByteArray> &bytes)
{
    std::optional<QByteArray> now;
    return readNow(path, now) && now == bytes && (now || !QFileInfo::exists(path));
}

// Gives the file the bytes (or, for none, takes it away); the failure, if any.
std::optional<Failure> put(const QString &path, const std::optional<QByteArray> &bytes)
{
    if (!bytes) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return Failure{path, QStringLiteral("不能删除这个文件")};
        return std::nullopt;
    }
    AtomicTextFile::StagedFile file(path);
    Problem problem = file.stage(*bytes);
    if (problem == Problem::None)
        problem = file.replace();
    if (problem == Problem::None)
        return std::nullopt;
    return failure(file, problem);
}

QByteArray encode(const QList<Entry> &entries)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kRecordMark << qint32(entries.size());
    for (const Entry &e : entries)
        out << e.name << e.before.has_value() << e.before.value_or(QByteArray()) << e.after;
    return bytes;
}

std::optional<QList<Entry>> decode(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 mark = 0;
    qint32 count = 0;
    in >> mark >> count;
    if (mark != kRecordMark || count < 0)
        return std::nullopt;
    QList<Entry> entries;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        Entry e;
        bool hadBefore = false;
        QByteArray before;
        in >> e.name >> hadBefore >> before >> e.after;
        if (hadBefore)
            e.before = before;
        entries << e;
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return entries;
}

// The files of the entries that hold their new bytes now, and those that do not.
void sortByContent(const QString &folder, const QList<Entry> &entries, QStringList &holding,
                   QStringList &lacking)
{
    for (const Entry &e : entries)
        (holds(folder + e.name, e.after) ? holding : lacking) << folder + e.name;
}

enum class RecordState { None, Damaged, Read };

// The record in the folder: none, one that cannot be used (cut short on the disk, unreadable,
// naming a file accepts does not take), or its entries.
RecordState readRecord(const QString &folder, const QString &recordName,
    const std::function<bool(const QString &)> &accepts, QList<Entry> &entries)
{
    std::optional<QByteArray> bytes;
    if (!readNow(folder + recordName, bytes))
        return RecordState::Damaged;
    if (!bytes)
        return RecordState::None;
    std::optional<QList<Entry>> decoded = decode(*bytes);
    if (!decoded)
        return RecordState::Damaged;
    for (const Entry &e : std::as_const(*decoded)) {
        if (!accepts(e.name))
            return RecordState::Damaged;
    }
    entries = std::move(*decoded);
    return RecordState::Read;
}

void removeRecord(const QString &folder, const QString &recordName)
{
    // Only once every replacement is on disk may the record go.
    AtomicTextFile::syncFolder(folder);
    QFile::remove(folder + recordName);
}

} // namespace

QString Failure::text() const
{
    return path + u'（' + reason + u'）';
}

Outcome replaceAll(const QString &folder, const QString &recordName,
                   const QList<std::pair<QString, QByteArray>> &files)
{
    Outcome outcome;
    QList<Entry> entries;
    std::vector<std::unique_ptr<AtomicTextFile::StagedFile>> staged;
    for (const auto &[name, bytes] : files) {
        Entry e{name, std::nullopt, bytes};
        const QString path = folder + name;
        if (!readNow(path, e.before)) {
            // What the file held could not be put back.
            outcome.failures << Failure{path, QStringLiteral("文件不能读取")};
            continue;
        }
        auto file = std::make_unique<AtomicTextFile::StagedFile>(path);
        const Problem problem = file->stage(bytes);
        if (problem != Problem::None) {
            outcome.failures << failure(*file, problem);
            continue;
        }
        entries << e;
        staged.push_back(std::move(file));
    }
    // Every file is tried, so that the teacher hears of all of them at once; the files made
    // ready go with their temporaries.
    if (!outcome.failures.isEmpty())
        return outcome;

    if (const auto written = put(folder + recordName, encode(entries))) {
        outcome.failures << *written;
        return outcome;
    }
    AtomicTextFile::syncFolder(folder);

    for (size_t i = 0; i < staged.size(); ++i) {
        const Problem problem = staged[i]->replace();
        if (problem == Problem::None)
            continue;
        outcome.failures << failure(*staged[i], problem);
        for (size_t j = 0; j < i; ++j) {
            if (const auto putBack = put(staged[j]->path(), entries.at(qsizetype(j)).before))
                outcome.failures << *putBack;
        }
        if (outcome.failures.size() == 1)
            removeRecord(folder, recordName);
        else
            sortByContent(folder, entries, outcome.holding, outcome.lacking);
        return outcome;
    }
    removeRecord(folder, recordName);
    return outcome;
}

Recovery finish(const QString &folder, const QString &recordName,
    const std::function<bool(const QString &)> &accepts,
    const std::function<bool(const QStringList &)> &overwrite)
{
    Recovery recovery;
    QList<Entry> entries;
    switch (readRecord(folder, recordName, accepts, entries)) {
    case RecordState::None:
        return recovery;
    case RecordState::Damaged:
        // What was replaced and what was not cannot be told: any write would be a guess.
        recovery.result = Recovery::Result::Damaged;
        return recovery;
    case RecordState::Read:
        break;
    }

    // A file that holds neither what it held nor what it was to become was changed since, by
    // the teacher in an editor say: that change is not written over unasked.
    QStringList changed;
    for (const Entry &e : entries) {
        const QString path = folder + e.name;
        if (!holds(path, e.after) && !holds(path, e.before))
            changed << path;
    }
    if (!changed.isEmpty() && !(overwrite && overwrite(changed))) {
        recovery.kept = changed;
        entries.removeIf([&](const Entry &e) { return changed.contains(folder + e.name); });
    }

    for (const Entry &e : std::as_const(entries)) {
        const QString path = folder + e.name;
        if (holds(path, e.after))
            continue;
        if (const auto written = put(path, e.after))
            recovery.failures << *written;
        else
            recovery.written << path;
    }
    if (recovery.failures.isEmpty()) {
        recovery.result = Recovery::Result::Finished;
        removeRecord(folder, recordName);
        return recovery;
    }

    // A file that cannot take the lesson: the others give it back.
    recovery.written.clear();
    QList<Failure> undoFailures;
    for (const Entry &e : std::as_const(entries)) {
        const QString path = folder + e.name;
        if (holds(path, e.before))
            continue;
        if (const auto putBack = put(path, e.before))
            undoFailures << *putBack;
    }
    if (undoFailures.isEmpty()) {
        recovery.result = Recovery::Result::Undone;
        removeRecord(folder, recordName);
        return recovery;
    }
    recovery.result = Recovery::Result::Stuck;
    recovery.failures << undoFailures;
    sortByContent(folder, entries, recovery.holding, recovery.lacking);
    return recovery;
}

bool pending(
    const QString &folder, const QString &recordName, const std::function<bool(const QString &)> &accepts)
{
    QList<Entry> entries;
    return readRecord(folder, recordName, accepts, entries) == RecordState::Read;
}

} // namespace SaveJournal
