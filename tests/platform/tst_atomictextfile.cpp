/*
 * Tests AtomicTextFile, whose write returns an empty string on success and an error message
 * otherwise. A failed write must leave the old file unchanged and add no entries to its folder.
 * StagedFile splits the work in two: stage writes a temporary, replace puts it in place, and a
 * StagedFile dropped without replace removes its temporary. Problem values tell failure causes
 * apart, setReplaceFault forces a failed replacement, and removeLeftovers deletes temporaries left
 * over from earlier cut-short replacements. Each test runs in its own TempProgramFolder.
 */
#include "TestMain.h"

#include "FileSizeLimit.h"
#include "TempProgramFolder.h"
#include "UnwritableFile.h"

#include "platform/base/AtomicTextFile.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

class TestAtomicTextFile : public QObject
{
    Q_OBJECT

private slots:
    void writesAndReplaces();
    void failuresLeaveThePreviousFileWhole();
    void readOnlyFolder();
    void stagedFilesReplaceOnlyWhenAsked();
    void leftoversOfCutShortReplacementsGo();

private:
    static QStringList entries(const QString &folder)
    {
        // Hidden entries are included so a leftover temporary cannot go unseen, and sorting by
        // name lets two listings be compared directly.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

void TestAtomicTextFile::writesAndReplaces()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("a.txt"));
    // Success is an empty error string, so the write is checked before the contents are read back.
    QCOMPARE(AtomicTextFile::write(path, "first"), QString());
    QCOMPARE(folder.readFile(QStringLiteral("a.txt")), QByteArray("first"));
    QCOMPARE(AtomicTextFile::write(path, "2"), QString());
    QCOMPARE(folder.readFile(QStringLiteral("a.txt")), QByteArray("2"));
    // Empty content must produce an empty file, not count as a failure.
    QCOMPARE(AtomicTextFile::write(path, QByteArray()), QString());
    QCOMPARE(folder.readFile(QStringLiteral("a.txt")), QByteArray());
}

void TestAtomicTextFile::failuresLeaveThePreviousFileWhole()
{
    TempProgramFolder folder;

    // The parent is a regular file.
    folder.writeFile(QStringLiteral("plain"), "keep");
    // "plain" is a regular file, so nothing can be created beneath it.
    QVERIFY(!AtomicTextFile::write(folder.file(QStringLiteral("plain/a.txt")), "x").isEmpty());
    QCOMPARE(folder.readFile(QStringLiteral("plain")), QByteArray("keep"));

    // The target is a folder.
    QVERIFY(QDir().mkpath(folder.file(QStringLiteral("dir/inner"))));
    QVERIFY(!AtomicTextFile::write(folder.file(QStringLiteral("dir")), "x").isEmpty());
    // The folder still holds "inner", so it was not removed or replaced.
    QVERIFY(QFileInfo(folder.file(QStringLiteral("dir/inner"))).isDir());

    // The disk fills up in the middle of the write, of a small file or a large one.
    const QByteArray old(40, 'o');
    folder.writeFile(QStringLiteral("full/a.txt"), old);
    const QStringList before = entries(folder.file(QStringLiteral("full")));
    // Both sizes exceed the limit of 64: 200 fails on a small write and 1 << 20 (1048576) on a
    // large one. The 40-byte old file fits under it.
    for (const qsizetype size : {qsizetype(200), qsizetype(1) << 20}) {
        QString error;
        {
            FileSizeLimit limit(64);
            QVERIFY(limit.active());
            error = AtomicTextFile::write(folder.file(QStringLiteral("full/a.txt")), QByteArray(size, 'n'));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(folder.readFile(QStringLiteral("full/a.txt")), old);
        // The first pass must not leave anything behind that the second would then see.
        QCOMPARE(entries(folder.file(QStringLiteral("full"))), before); // no temporary file left behind
    }
}

void TestAtomicTextFile::readOnlyFolder()
{
    // Root ignores permission bits, so the write would succeed and the test would prove nothing.
    if (geteuid() == 0)
        QSKIP("permission bits do not stop root; the other failures stand in for this one");
    TempProgramFolder folder;
    folder.writeFile(QStringLiteral("ro/a.txt"), "old");
    const QString dir = folder.file(QStringLiteral("ro"));
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    const QString error = AtomicTextFile::write(dir + QStringLiteral("/a.txt"), "new");
    // Permissions are restored before the checks, because a failed QVERIFY returns early and would
    // leave a folder that cannot be cleaned up.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!error.isEmpty());
    QCOMPARE(folder.readFile(QStringLiteral("ro/a.txt")), QByteArray("old"));
}

void TestAtomicTextFile::stagedFilesReplaceOnlyWhenAsked()
{
    using AtomicTextFile::Problem;
    TempProgramFolder folder;
    folder.writeFile(QStringLiteral("a.txt"), "old a");
    folder.writeFile(QStringLiteral("b.txt"), "old b");
    // Only a.txt and b.txt exist at this point, and the listing is the baseline for spotting stray
    // temporaries.
    const QStringList before = entries(folder.path());
    {
        AtomicTextFile::StagedFile a(folder.file(QStringLiteral("a.txt")));
        AtomicTextFile::StagedFile b(folder.file(QStringLiteral("b.txt")));
        QCOMPARE(a.stage("new a"), Problem::None);
        QCOMPARE(b.stage("new b"), Problem::None);
        // Both on disk, neither in place yet.
        QCOMPARE(folder.readFile(QStringLiteral("a.txt")), QByteArray("old a"));
        // Replacing a changes only a; b's staged content stays off to the side.
        QCOMPARE(a.replace(), Problem::None);
        QCOMPARE(folder.readFile(QStringLiteral("a.txt")), QByteArray("new a"));
        QCOMPARE(folder.readFile(QStringLiteral("b.txt")), QByteArray("old b"));
    }
    // b was never put in place: it stays as it was, and its temporary is gone.
    QCOMPARE(folder.readFile(QStringLiteral("b.txt")), QByteArray("old b"));
    // b's destructor at the end of the block removed its temporary, and a's temporary was consumed
    // by replace.
    QCOMPARE(entries(folder.path()), before);

    // What keeps a file from being written is told apart.
    QVERIFY(QDir().mkpath(folder.file(QStringLiteral("dir"))));
    // A folder target gives NotAFile, a missing parent folder gives CannotCreate, and running past
    // the size limit gives DiskFull.
    QCOMPARE(AtomicTextFile::StagedFile(folder.file(QStringLiteral("dir"))).stage("x"), Problem::NotAFile);
    QCOMPARE(AtomicTextFile::StagedFile(folder.file(QStringLiteral("none/a.txt"))).stage("x"),
             Problem::CannotCreate);
    {
        FileSizeLimit limit(64);
        QVERIFY(limit.active());
        QCOMPARE(AtomicTextFile::StagedFile(folder.file(QStringLiteral("a.txt"))).stage(QByteArray(200, 'n')),
                 Problem::DiskFull);
    }

    // A replacement the fault seam refuses leaves the file as it was.
    AtomicTextFile::setReplaceFault([](const QString &) { return QStringLiteral("cut short"); });
    // write passes the fault's message through as its error string.
    QCOMPARE(AtomicTextFile::write(folder.file(QStringLiteral("a.txt")), "newer a"),
             QStringLiteral("cut short"));
    // The fault is cleared right away so that later writes are not refused too.
    AtomicTextFile::setReplaceFault({});
    QCOMPARE(folder.readFile(QStringLiteral("a.txt")), QByteArray("new a"));
    // Only "dir" (made above) is new. The failed stages, including the missing "none" folder, left
    // nothing behind.
    QStringList after = before + QStringList{QStringLiteral("dir")};
    after.sort();
    QCOMPARE(entries(folder.path()), after);

    UnwritableFile readOnly(folder.file(QStringLiteral("b.txt")));
    // UnwritableFile is inactive when the file stays writable, as it can for root.
    if (!readOnly.active())
        QSKIP("this file system lets root write every file");
    AtomicTextFile::StagedFile b(folder.file(QStringLiteral("b.txt")));
    QCOMPARE(b.stage("x"), Problem::ReadOnly);
    QCOMPARE(folder.readFile(QStringLiteral("b.txt")), QByteArray("old b"));
}

void TestAtomicTextFile::leftoversOfCutShortReplacementsGo()
{
    TempProgramFolder folder;
    // Removed names are the target's name, a dot and exactly six letters, such as AbCdEf or
    // zzzzZz. A digit (AbCdE1), a seventh letter (AbCdEfg), a word (Before, BACKUP), a longer
    // prefix (xa.txt) or another file's name all keep an entry.
    const QStringList ours = {QStringLiteral("a.txt.AbCdEf"), QStringLiteral("a.txt.zzzzZz")};
    // A teacher's files (a copy named with a word), and other files' temporaries: never touched.
    const QStringList others = {QStringLiteral("a.txt"),         QStringLiteral("a.txt.bak"),
                                QStringLiteral("a.txt.backup"),  QStringLiteral("a.txt.Before"),
                                QStringLiteral("a.txt.BACKUP"),  QStringLiteral("a.txt.AbCdE1"),
                                QStringLiteral("a.txt.AbCdEfg"), QStringLiteral("xa.txt.AbCdEf"),
                                QStringLiteral("b.txt.AbCdEf")};
    for (const QString &name : ours + others)
        folder.writeFile(name, "x");
    QVERIFY(QDir().mkpath(folder.file(QStringLiteral("a.txt.Folder"))));
    // "c.txt" has no files here, so a name with nothing to remove must be harmless.
    AtomicTextFile::removeLeftovers(folder.path(), {QStringLiteral("a.txt"), QStringLiteral("c.txt")});
    QStringList left = others;
    // "a.txt.Folder" is a folder and stays. "res" and "成绩" are not created by this test but are
    // expected to be present in the folder already.
    left << QStringLiteral("a.txt.Folder") << QStringLiteral("res") << QStringLiteral("成绩");
    left.sort();
    QCOMPARE(entries(folder.path()), left);
}

PELLOR_UNIT_TEST_MAIN(TestAtomicTextFile)
#include "tst_atomictextfile.moc"
