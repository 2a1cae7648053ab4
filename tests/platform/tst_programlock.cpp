/*
 * Tests for the program-folder lock. Each case starts with no lock file in a temporary directory
 * and writes one by hand in the three-line layout QLockFile uses, then lets `ProgramLock` take it
 * or judge it. QLockFile's own reader then checks whether the file now names this process. The
 * table-driven case lists files left behind that must be taken over. Another case holds the lock
 * with a live QLockFile and checks that a second attempt leaves it alone until it is released. The
 * last case checks the decision on its own, without a file, and then the forced takeover chosen
 * after a question.
 */
#include "TestMain.h"

#include "platform/base/ProgramLock.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>

using ProgramLock::FileLock;
using ProgramLock::Holder;
using ProgramLock::Writer;

namespace ProgramLock {
// QCOMPARE on two Holder values uses this overload to print a mismatch as the enum's integer;
// QTest frees the returned qstrdup copy with delete[].
char *toString(Holder holder) { return qstrdup(QByteArray::number(static_cast<int>(holder))); }
} // namespace ProgramLock

namespace {

// A pid no process can have (above Linux's largest).
constexpr qint64 kGonePid = 999999999;

// The host name as UTF-8 bytes, matching the computer line that lockOf writes.
QByteArray thisComputer() { return QSysInfo::machineHostName().toUtf8(); }

// The running test binary's file name, written as the program line so that a lock file looks as if
// this program wrote it.
QByteArray ownName() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8(); }

// A lock file as QLockFile writes one: pid, program, computer, one a line.
QByteArray lockOf(qint64 pid, const QByteArray &program, const QByteArray &computer)
{
    // Every field ends with a newline, so lockOf(42, "Pellor", "pc-1") gives "42\nPellor\npc-1\n".
    return QByteArray::number(pid) + '\n' + program + '\n' + computer + '\n';
}

} // namespace

// m_dir is one directory shared by all the test functions; init removes only the lock file, so no
// case sees another's lock.
class TestProgramLock : public QObject {
    Q_OBJECT

    QString lockPath() const { return m_dir.filePath(QStringLiteral("Pellor.lock")); }

    // Truncate makes a shorter payload, including an empty one, replace the whole previous file
    // instead of leaving its tail.
    void writeLock(const QByteArray &bytes) const
    {
        QFile file(lockPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // A file that cannot be opened reads as empty bytes, so the comparisons in the test treat a
    // missing file like an empty one.
    QByteArray lockBytes() const
    {
        QFile file(lockPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The lock file now names this process.
    bool lockIsOurs() const
    {
        // getLockInfo parses the file without taking the lock; the check succeeds only if the pid
        // read equals this process's pid.
        QLockFile reader(lockPath());
        qint64 pid = 0;
        QString computer;
        QString program;
        return reader.getLockInfo(&pid, &computer, &program) && pid == QCoreApplication::applicationPid();
    }

private slots:
    void init() { QFile::remove(lockPath()); }

    void aLockWhoseProgramCannotBeRunningHereIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("left");
        // This process's own pid under another computer's name: a live pid on this machine must
        // not count for a lock written elsewhere.
        QTest::newRow("another computer's, its pid running here")
            << lockOf(QCoreApplication::applicationPid(), ownName(), "classroom-pc-17");
        QTest::newRow("another computer's, copied with the folder")
            << lockOf(4321, "Pellor", "classroom-pc-17");
        // kGonePid cannot belong to a live process, so this computer's lock naming it is stale.
        QTest::newRow("this computer's, its process gone") << lockOf(kGonePid, ownName(), thisComputer());
        // A computer cloned from one disk image keeps the name, not the machine's id.
        QTest::newRow("another computer of this one's name")
            << lockOf(QCoreApplication::applicationPid(), ownName(), thisComputer())
                + "0123456789abcdef\nboot\n";
        // Same pid, program and computer as this process, yet no QLockFile holds the file, so take
        // must still claim it.
        QTest::newRow("this computer's, its number taken by another copy of the program, which holds nothing")
            << lockOf(QCoreApplication::applicationPid(), ownName(), thisComputer());
        // An empty file, as a write cut off before any byte leaves it.
        QTest::newRow("cut short by a power cut") << QByteArray();
        QTest::newRow("damaged") << QByteArray("\x01\x02 not a lock");
    }

    void aLockWhoseProgramCannotBeRunningHereIsTakenOver()
    {
        QFETCH(QByteArray, left);
        writeLock(left);
        QLockFile lock(lockPath());
        // Every row must end with Nobody reported and this QLockFile now holding the lock.
        QCOMPARE(ProgramLock::take(lock, 0).holder, Holder::Nobody);
        QVERIFY(lock.isLocked());
        QVERIFY(lockIsOurs());
        lock.unlock();
        // unlock deletes the file, which shows that the lock take wrote belongs to this QLockFile.
        QVERIFY(!QFile::exists(lockPath()));
    }

    void aCopyRunningHereKeepsTheFolder()
    {
        QLockFile running(lockPath());
        QVERIFY(running.tryLock());
        const QByteArray before = lockBytes();

        QLockFile second(lockPath());
        const ProgramLock::Found found = ProgramLock::take(second, 0);
        // While running holds the lock, take reports the running copy, names its pid and host from
        // the file, and neither locks second nor rewrites the file's bytes.
        QCOMPARE(found.holder, Holder::CopyRunningHere);
        QCOMPARE(found.writer.pid, QCoreApplication::applicationPid());
        QCOMPARE(found.writer.computer, QSysInfo::machineHostName());
        QVERIFY(!second.isLocked());
        QCOMPARE(lockBytes(), before);

        // Once it has ended, the folder is free.
        running.unlock();
        // The same QLockFile tried again after the holder unlocks now succeeds.
        QCOMPARE(ProgramLock::take(second, 0).holder, Holder::Nobody);
        QVERIFY(second.isLocked());
    }

    void whereThisComputerCannotTellTheTeacherDecides()
    {
        const QString here = QStringLiteral("pc-1");
        const Writer ofHere{true, 1234, here, QStringLiteral("Pellor")};
        const Writer ofAnother{true, 1234, QStringLiteral("pc-2"), QStringLiteral("Pellor")};
        // cutShort is default-constructed, unlike the two writers filled in above.
        const Writer cutShort;
        // A file system that takes no locks cannot say whether a copy here still holds it.
        QCOMPARE(ProgramLock::judge(ofHere, FileLock::Unknown, here), Holder::CannotTell);
        QCOMPARE(ProgramLock::judge(ofAnother, FileLock::Unknown, here), Holder::Nobody);
        QCOMPARE(ProgramLock::judge(cutShort, FileLock::Unknown, here), Holder::Nobody);
        // Whoever the file names, a lock held is a copy running.
        for (const Writer &writer : {ofHere, ofAnother, cutShort})
            QCOMPARE(ProgramLock::judge(writer, FileLock::Held, here), Holder::CopyRunningHere);
        // A Free lock gives Nobody even for a writer naming this computer.
        QCOMPARE(ProgramLock::judge(ofHere, FileLock::Free, here), Holder::Nobody);

        // The question quotes the computer name and pid taken from the writer.
        QCOMPARE(ProgramLock::cannotTellQuestion(ofHere),
            QStringLiteral(
                "这个程序文件夹的锁文件 Pellor.lock 说，电脑“pc-1”上的程序（进程 1234）正在使用它，"
                "但这台电脑无法确定那个程序是否还在运行。\n\n"
                "如果没有别的窗口在用这个文件夹上课（比如这个文件夹是从另一台也叫“pc-1”的电脑复制来的），"
                "选“是”照样启动；否则选“否”退出。"));

        // 是: the lock left behind goes and the folder is this copy's.
        writeLock(lockOf(QCoreApplication::applicationPid(), ownName(), thisComputer()));
        QLockFile lock(lockPath());
        // takeAnyway replaces a lock file that names this very process, pid, program and computer
        // alike, and ends holding it.
        QVERIFY(ProgramLock::takeAnyway(lock));
        QVERIFY(lock.isLocked());
        QVERIFY(lockIsOurs());
    }

private:
    QTemporaryDir m_dir;
};

PELLOR_UNIT_TEST_MAIN(TestProgramLock)
#include "tst_programlock.moc"
