#include "TestMain.h"

#include "AppTestHelpers.h"
#include "TempProgramFolder.h"
#include "UnwritableFile.h"

#include "app/core/RollCallLesson.h"
#include "application/SettingsFile.h"
#include "platform/base/Clock.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/TextCodec.h"

#include <QDir>
#include <QSignalSpy>

#include <memory>

namespace {

QByteArray gb(const QString &text)
{
    return TextCodec::encodeGb18030(text);
}

QString groupFile(int n)
{
    return QStringLiteral("成绩/课堂成绩%1.txt").arg(n);
}

} // namespace

// The lesson's operations without a window.
class TestRollCallLesson : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_folder->writeFile(QStringLiteral("res/set.ini"), "[NumOfClass]\r\nNumOfClass=2\r\n");
        m_folder->writeFile(groupFile(1), gb(QStringLiteral("3\r\n0\r\n甲\r\n乙\r\n丙\r\n")));
        m_folder->writeFile(groupFile(2), gb(QStringLiteral("2\r\n1\t总成绩\t8\r\n丁\t\t4\r\n戊\t\t4\r\n")));
        m_folder->writeFile(groupFile(3), gb(QStringLiteral("1\r\n0\r\n己\r\n")));
        m_settings = std::make_unique<ProgramSettings>();
        m_settings->Load(m_folder->file(QStringLiteral("res/set.ini")));
        m_lesson = std::make_unique<RollCallLesson>(*m_settings);
        QCOMPARE(load().status, GroupScoreFile::LoadStatus::Loaded);
    }

    void cleanup()
    {
        m_lesson.reset();
        m_settings.reset();
        m_folder.reset();
        RandomSource::setGenerator({});
        Clock::setSource({});
    }

    void savesExactlyTheGroupsItLoaded()
    {
        QCOMPARE(m_lesson->settings().m_strScoreDir, m_folder->scoreDir());
        QCOMPARE(m_lesson->tables().m_nGroupScore[0], 6);
        QCOMPARE(m_lesson->tables().m_nGroupScore[1], 12);
        QVERIFY(m_lesson->Choose(1, 2));
        QVERIFY(m_lesson->Grade(3));
        QVERIFY(m_lesson->isUnsaved());

        QCOMPARE(m_lesson->Save(), QStringList());
        QVERIFY(!m_lesson->isUnsaved());
        QCOMPARE(m_folder->readFile(groupFile(1)), gb(QStringLiteral("3\r\n1\t总成绩\t6\r\n甲\t\t2\r\n乙\t\t2\r\n丙\t\t2\r\n")));
        QCOMPARE(m_folder->readFile(groupFile(2)), gb(QStringLiteral("2\r\n2\t总成绩\t13\r\n丁\t\t6\r\n戊\t\t7\r\n")));
        QCOMPARE(m_folder->readFile(groupFile(3)), gb(QStringLiteral("1\r\n0\r\n己\r\n")));

        // A bad number of groups reads nothing and keeps the tables and the student on call.
        QCOMPARE(load(0).status, GroupScoreFile::LoadStatus::BadGroupCount);
        QCOMPARE(m_lesson->tables().m_nGroupScore[1], 13);
        QCOMPARE(m_lesson->StudentOnCall(), 2);
        // Read again, nobody is on call, the first group is shown, and the lesson starts from
        // the saved totals.
        QSignalSpy onCall(m_lesson.get(), &RollCallLesson::studentOnCallChanged);
        QCOMPARE(load(1).status, GroupScoreFile::LoadStatus::Loaded);
        QCOMPARE(onCall.count(), 1);
        QCOMPARE(m_lesson->currentGroup(), 0);
        QCOMPARE(m_lesson->StudentOnCall(), 0);
        QVERIFY(!m_lesson->Grade(3));
        QCOMPARE(m_lesson->Save(), QStringList());
        QCOMPARE(m_folder->readFile(groupFile(2)), gb(QStringLiteral("2\r\n2\t总成绩\t13\r\n丁\t\t6\r\n戊\t\t7\r\n")));
    }

    void gradesAndAbsencesReckonFromTheCreditedBase()
    {
        QSignalSpy scores(m_lesson.get(), &RollCallLesson::scoresChanged);
        QVERIFY(m_lesson->Choose(0, 1));
        QVERIFY(m_lesson->Grade(3)); // 非常好 +1
        QVERIFY(m_lesson->Grade(2)); // 好 0
        QVERIFY(m_lesson->Grade(1)); // 加油 -1
        QCOMPARE(m_lesson->tables().m_vecLessonScore[0].at(0), 2);
        QCOMPARE(m_lesson->tables().m_nGroupScore[0], 6);

        // An absence takes the base off once, while the lesson score is not 0.
        QVERIFY(m_lesson->Choose(0, 2));
        QVERIFY(m_lesson->Absent());
        QVERIFY(!m_lesson->Absent());
        QCOMPARE(m_lesson->tables().m_vecTotalScore[0].at(1), 0);
        QCOMPARE(m_lesson->tables().m_nGroupScore[0], 4);
        QCOMPARE(scores.count(), 4);

        // Another base score in effect without a reload: the lesson goes on with the 2 it
        // credited, so grade 3 is still +1 and an absence still -2.
        RollCallSettings settings = m_lesson->settings();
        settings.m_fBasicScore = 5;
        m_lesson->UseSettings(settings);
        QVERIFY(m_lesson->Choose(0, 3));
        QVERIFY(m_lesson->Grade(3));
        QCOMPARE(m_lesson->tables().m_vecTotalScore[0].at(2), 3);
        QVERIFY(m_lesson->Choose(1, 1));
        QVERIFY(m_lesson->Absent());
        QCOMPARE(m_lesson->tables().m_vecTotalScore[1].at(0), 4);
        QCOMPARE(m_lesson->tables().m_nGroupScore[1], 10);
    }

    void sumsAreExactAndHoldAtTheLimits()
    {
        // Totals as large as a file can hold: the sums stay at the largest score, never turn
        // negative, and the save writes what the window showed.
        m_folder->writeFile(groupFile(2), gb(QStringLiteral("2\r\n2147483647\t总成绩\t0\r\n"
                                                            "丁\t\t2000000000\r\n戊\t\t2147483647\r\n")));
        QCOMPARE(load().status, GroupScoreFile::LoadStatus::Loaded);
        QCOMPARE(m_lesson->tables().groupScore(1), 2147483647);
        changeSettings(*m_lesson, [](RollCallSettings &s) { s.m_nQuiteRightScore = 100; });
        QVERIFY(m_lesson->Choose(1, 1));
        QVERIFY(m_lesson->Grade(100));
        QVERIFY(m_lesson->Choose(1, 2));
        QVERIFY(m_lesson->Grade(100));
        QCOMPARE(m_lesson->tables().totalScore(1, 1), 2000000100);
        QCOMPARE(m_lesson->tables().totalScore(1, 2), 2147483647);
        QCOMPARE(m_lesson->tables().groupScore(1), 2147483647);
        QCOMPARE(m_lesson->Save(), QStringList());
        QCOMPARE(m_folder->readFile(groupFile(2)), gb(QStringLiteral("2\r\n2147483647\t总成绩\t2147483647\r\n"
                                                                     "丁\t\t2000000100\r\n戊\t\t2147483647\r\n")));

        // A group whose running sum passes the limit on the way but ends within it is summed
        // exactly; an absence of a student whose total was at the limit before the lesson
        // leaves the file's total where it was.
        m_folder->writeFile(groupFile(1), gb(QStringLiteral("3\r\n1\t总成绩\t0\r\n"
                                                            "甲\t\t2147483000\r\n乙\t\t1000\r\n丙\t\t-2000\r\n")));
        m_folder->writeFile(groupFile(2), gb(QStringLiteral("2\r\n1\t总成绩\t0\r\n丁\t\t2147483647\r\n戊\t\t5\r\n")));
        QCOMPARE(load().status, GroupScoreFile::LoadStatus::Loaded);
        QCOMPARE(m_lesson->tables().groupScore(0), 2147482006);
        QVERIFY(m_lesson->Choose(1, 1));
        QVERIFY(m_lesson->Absent());
        QCOMPARE(m_lesson->tables().totalScore(1, 1), 2147483647);
        QCOMPARE(m_lesson->Save(), QStringList());
        QCOMPARE(m_folder->readFile(groupFile(1)),
                 gb(QStringLiteral("3\r\n2\t总成绩\t2147482006\r\n甲\t\t2147483002\r\n乙\t\t1002\r\n丙\t\t-1998\r\n")));
        QCOMPARE(m_folder->readFile(groupFile(2)),
                 gb(QStringLiteral("2\r\n2\t总成绩\t2147483647\r\n丁\t\t2147483647\r\n戊\t\t7\r\n")));
    }

    void aDrawIsPutOnCallInItsGroup()
    {
        QSignalSpy onCall(m_lesson.get(), &RollCallLesson::studentOnCallChanged);
        fixRandom({4});
        const RollCallPick::Draw draw = m_lesson->Draw(1);
        QCOMPARE(draw.number, 1);
        QCOMPARE(draw.name, QStringLiteral("丁"));
        QCOMPARE(onCall.count(), 1);
        QCOMPARE(m_lesson->currentGroup(), 1);
        QCOMPARE(m_lesson->StudentOnCall(), 1);
        QVERIFY(m_lesson->Grade(3));
        QCOMPARE(m_lesson->tables().m_vecTotalScore[1].at(0), 7);

        // Nobody to draw, and numbers by hand that address nobody, change nothing.
        QCOMPARE(m_lesson->Draw(2).number, 0);
        for (const auto &[group, number] : QList<QPair<int, int>>{{0, 0}, {0, 4}, {0, -1}, {1, 3}, {8, 1}, {-1, 1}})
            QVERIFY(!m_lesson->Choose(group, number));
        QCOMPARE(onCall.count(), 1);
        QCOMPARE(m_lesson->StudentOnCall(), 1);

        // Another group chosen: it is shown, with nobody of it on call.
        m_lesson->ChooseGroup(0);
        QCOMPARE(onCall.count(), 2);
        QCOMPARE(m_lesson->currentGroup(), 0);
        QCOMPARE(m_lesson->StudentOnCall(), 0);
        QVERIFY(!m_lesson->Grade(3));
    }

    void picksAreDrawsNotTheClock_data()
    {
        QTest::addColumn<int>("secondsApart");
        QTest::newRow("a second apart") << 1;
        QTest::newRow("within one second") << 0;
    }

    void picksAreDrawsNotTheClock()
    {
        QFETCH(int, secondsApart);
        QString eight = QStringLiteral("8\r\n0\r\n");
        for (int i = 1; i <= 8; ++i)
            eight += QStringLiteral("学生%1\r\n").arg(i);
        m_folder->writeFile(groupFile(1), gb(eight));
        QCOMPARE(load().status, GroupScoreFile::LoadStatus::Loaded);
        // The program's own generator, with a clock that moves by whole seconds (or not at all).
        RandomSource::seed(20240901);
        const QDateTime start = QDateTime::fromSecsSinceEpoch(1725148800);
        int tick = 0;
        Clock::setSource([&] { return start.addSecs(static_cast<qint64>(secondsApart) * tick++); });
        QList<int> counts(8, 0);
        QList<int> steps(8, 0);
        int previous = 0;
        for (int i = 0; i < 400; ++i) {
            const RollCallLesson::PickStart pick = m_lesson->StartPick();
            QCOMPARE(pick.refusal, RollCallLesson::PickRefusal::None);
            const int k = m_lesson->Draw(pick.group).number;
            QVERIFY(k >= 1 && k <= 8);
            ++counts[k - 1];
            if (previous != 0)
                ++steps[(k - previous + 8) % 8];
            previous = k;
        }
        // Every student is called about as often; and one pick says nothing of the next: every
        // difference between successive picks occurs, none stands out.
        for (int k = 0; k < 8; ++k) {
            QVERIFY2(counts[k] >= 25, qPrintable(QStringLiteral("student %1: %2 picks").arg(k + 1).arg(counts[k])));
            QVERIFY2(steps[k] >= 20 && steps[k] <= 90,
                     qPrintable(QStringLiteral("step %1: %2 times").arg(k).arg(steps[k])));
        }
    }

    void pickRefusals()
    {
        using Refusal = RollCallLesson::PickRefusal;
        m_lesson->ChooseGroup(-1);
        QCOMPARE(m_lesson->StartPick().refusal, Refusal::NoGroupChosen);
        m_folder->writeFile(groupFile(2), "0\r\n0\r\n");
        QCOMPARE(load(3).status, GroupScoreFile::LoadStatus::Loaded);
        m_lesson->ChooseGroup(1);
        QCOMPARE(m_lesson->StartPick().refusal, Refusal::EmptyGroup);
        m_lesson->ChooseGroup(0);
        QCOMPARE(m_lesson->StartPick().refusal, Refusal::None);

        // Random group choice: only groups read with students are drawn, here 1 and 3.
        RollCallSettings settings = m_lesson->settings();
        settings.m_nSelectClass = 1;
        m_lesson->UseSettings(settings);
        fixRandom({3, 4});
        QCOMPARE(m_lesson->StartPick().group, 2);
        QCOMPARE(m_lesson->StartPick().group, 0);
        m_folder->writeFile(groupFile(1), "0\r\n0\r\n");
        m_folder->writeFile(groupFile(3), "0\r\n0\r\n");
        QCOMPARE(load(3).status, GroupScoreFile::LoadStatus::Loaded);
        QCOMPARE(m_lesson->StartPick().refusal, Refusal::NoGroupWithStudents);
        settings.m_nNumOfClass = 0;
        m_lesson->UseSettings(settings);
        QCOMPARE(m_lesson->StartPick().refusal, Refusal::BadGroupCount);
    }

    void reloadAfterASettingsChange()
    {
        QSignalSpy changed(m_lesson.get(), &RollCallLesson::settingsChanged);
        QVERIFY(m_lesson->Choose(0, 1));
        QVERIFY(m_lesson->Grade(3));

        // Only the beats: only they are written, no reload wanted, the lesson stays.
        RollCallSettings edited = m_lesson->settings();
        edited.m_nNumOfJiGu = 7;
        RollCallLesson::SettingsTaken taken = m_lesson->TakeSettings(edited);
        QCOMPARE(taken.writeError, QString());
        QVERIFY(!taken.reloadWanted);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_lesson->settings().m_nNumOfJiGu, 7);
        const ProfileFile file(m_lesson->settingsPath());
        QCOMPARE(file.read(QStringLiteral("JiGu"), QStringLiteral("NumOfJiGu")), QStringLiteral("7"));
        QCOMPARE(file.read(QStringLiteral("Score"), QStringLiteral("BasicScore")), QString());
        QCOMPARE(m_lesson->tables().m_nGroupScore[0], 7);

        // Another number of groups wants a reload; taken with unsaved grades, it drops them,
        // and the lesson read again is begun and unsaved as the first one was.
        edited.m_nNumOfClass = 3;
        taken = m_lesson->TakeSettings(edited);
        QVERIFY(taken.reloadWanted);
        QVERIFY(m_lesson->hasUnsavedGrades());
        QCOMPARE(load().status, GroupScoreFile::LoadStatus::Loaded);
        QVERIFY(!m_lesson->hasUnsavedGrades());
        QVERIFY(m_lesson->isUnsaved());
        QCOMPARE(m_lesson->tables().m_nGroupScore[0], 6);
        QCOMPARE(m_lesson->tables().m_nGroupCount[2], 1);

        // Another base score, nothing unsaved: read again with the new credit.
        edited.m_fBasicScore = 1;
        taken = m_lesson->TakeSettings(edited);
        QVERIFY(taken.reloadWanted);
        QCOMPARE(load().status, GroupScoreFile::LoadStatus::Loaded);
        QCOMPARE(m_lesson->tables().m_nGroupScore[0], 3);
        QCOMPARE(m_lesson->tables().m_nCreditedScore[0], 1);
    }

    void aSaveCutShortIsFinishedAtTheNextStart()
    {
        const QMap<QString, QByteArray> before = scoreFolder();
        const QByteArray group1 = gb(QStringLiteral("3\r\n1\t总成绩\t6\r\n甲\t\t2\r\n乙\t\t2\r\n丙\t\t2\r\n"));
        const QByteArray group2 = gb(QStringLiteral("2\r\n2\t总成绩\t13\r\n丁\t\t6\r\n戊\t\t7\r\n"));
        QMap<QString, QByteArray> saved = before;
        saved.insert(QStringLiteral("课堂成绩.xls"), "\r\n\r\n\r\n" + group1 + "\r\n\r\n\r\n" + group2);
        saved.insert(QStringLiteral("课堂成绩1.txt"), group1);
        saved.insert(QStringLiteral("课堂成绩2.txt"), group2);
        const QString summary = m_folder->file(QStringLiteral("成绩/课堂成绩.xls"));
        const QStringList written = {summary, m_folder->file(groupFile(1)), m_folder->file(groupFile(2))};
        const QString settings = m_folder->readFile(QStringLiteral("res/set.ini"));
        const QString cutShort = QStringLiteral("上次“保存并退出”没有做完（程序被中断），");
        const QString finished = QStringLiteral("上次“保存并退出”没有做完（程序被中断）。现在已经补写了以下文"
                                                "件，所有小组的成绩文件和汇总表都记有那节课了：\n");

        // The save replaces the record of what every file must become, then the summary, group
        // 1 and group 2. Killed before the first or after any of them, the next start finds
        // every file with the lesson or every file without it, and says what it did.
        for (int k = 0; k <= 4; ++k) {
            layOut(before);
            QVERIFY(saveCutShort(m_folder->path(), k));
            // What a replacement cut short leaves where temporaries show (a USB stick), and a
            // teacher's own copies beside it.
            m_folder->writeFile(QStringLiteral("成绩/课堂成绩1.txt.AbCdEf"), "3\r\n1\t");
            m_folder->writeFile(QStringLiteral("res/set.ini.XyZabc"), "[Score]");
            m_folder->writeFile(QStringLiteral("res/set.ini.old"), "[Score]");

            NextStart start(m_folder->path());
            RollCallLesson &next = start.lesson;
            const QString told = next.FinishInterruptedSave();
            QCOMPARE(told, k == 0 || k == 4 ? QString() : finished + written.mid(k - 1).join(u'\n'));
            QCOMPARE(scoreFolder(), k == 0 ? before : saved);
            QVERIFY(!m_folder->exists(QStringLiteral("res/set.ini.XyZabc")));
            QVERIFY(m_folder->exists(QStringLiteral("res/set.ini.old")));
            QCOMPARE(m_folder->readFile(QStringLiteral("res/set.ini")), settings);
            QCOMPARE(next.LoadGroupScores(next.settings().m_strScoreDir, 2).status,
                     GroupScoreFile::LoadStatus::Loaded);
            QCOMPARE(next.tables().m_nLessonCount[0], k == 0 ? 0 : 1);
            QCOMPARE(next.tables().m_nLessonCount[1], k == 0 ? 1 : 2);
        }

        // Group 2 may not be written at the next start: the lesson cannot be finished, so the
        // files that have it give it back.
        layOut(before);
        QVERIFY(saveCutShort(m_folder->path(), 3));
        auto group2Locked = std::make_unique<UnwritableFile>(m_folder->file(groupFile(2)));
        if (!group2Locked->active())
            QSKIP("this file system lets root write every file");
        const QString readOnly = QStringLiteral("（文件是只读的，不能写入）");
        QCOMPARE(NextStart(m_folder->path()).lesson.FinishInterruptedSave(),
                 cutShort + QStringLiteral("而以下文件现在不能写入，无法补写：\n") + written.at(2) + readOnly
                     + QStringLiteral("\n已经把其余文件恢复成那次保存以前的样子：那节课没有记入任何小组。"));
        QCOMPARE(scoreFolder(), before);

        // Nor group 1, which has it: the record stays and the teacher hears which files have
        // the lesson; once the files may be written, the next start finishes it.
        group2Locked.reset();
        layOut(before);
        QVERIFY(saveCutShort(m_folder->path(), 3));
        {
            UnwritableFile group1Locked(m_folder->file(groupFile(1)));
            UnwritableFile group2LockedAgain(m_folder->file(groupFile(2)));
            QCOMPARE(NextStart(m_folder->path()).lesson.FinishInterruptedSave(),
                     cutShort + QStringLiteral("现在既不能补写，也不能恢复。以下文件不能写入：\n") + written.at(2) + readOnly
                         + u'\n' + written.at(1) + readOnly + QStringLiteral("\n记有那节课的文件：\n") + written.at(1)
                         + QStringLiteral("\n没有记入那节课的文件：\n") + summary + u'\n' + written.at(2)
                         + QStringLiteral("\n请检查这些文件后重新启动程序，程序会再试一次。"));
        }
        QCOMPARE(NextStart(m_folder->path()).lesson.FinishInterruptedSave(),
                 finished + summary + u'\n' + written.at(2));
        QCOMPARE(scoreFolder(), saved);
    }

    void theNextStartOverwritesNoEditUnaskedAndReadsNoHalfSavedFolder()
    {
        const QMap<QString, QByteArray> before = scoreFolder();
        const QString group2Path = m_folder->file(groupFile(2));
        const QByteArray group2Saved = gb(QStringLiteral("2\r\n2\t总成绩\t13\r\n丁\t\t6\r\n戊\t\t7\r\n"));
        const QString cutShort = QStringLiteral("上次“保存并退出”没有做完（程序被中断）");
        const QString question = cutShort + QStringLiteral("。以下成绩文件在那以后被改过或删掉了：\n") + group2Path
            + QStringLiteral("\n是否用那节课的成绩覆盖这些文件？选“是”覆盖，文件里的改动会丢失；"
                             "选“否”保留这些文件现在的样子，它们不补记那节课，其余文件照样补写。");

        // Cut short after the summary and group 1; then the teacher adds a student to group 2 in
        // an editor. The start asks before that edit is lost: 否 keeps it, and says so.
        for (const bool overwrite : { false, true }) {
            layOut(before);
            QVERIFY(saveCutShort(m_folder->path(), 3));
            const QByteArray edited = gb(QStringLiteral("3\r\n1\t总成绩\t8\r\n丁\t\t4\r\n戊\t\t4\r\n己\r\n"));
            m_folder->writeFile(groupFile(2), edited);
            QStringList asked;
            NextStart start(m_folder->path());
            const QString told
                = start.lesson.FinishInterruptedSave([&asked, overwrite](const QStringList &changed) {
                      asked << GroupScoreFile::changedSinceCutShortQuestion(changed);
                      return overwrite;
                  });
            QCOMPARE(asked, QStringList { question });
            QCOMPARE(told,
                overwrite ? cutShort
                        + QStringLiteral(
                            "。现在已经补写了以下文件，所有小组的成绩文件和汇总表都记有那节课了：\n")
                        + group2Path
                          : cutShort
                        + QStringLiteral("。以下文件在那以后被改过或删掉了，按你的选择保留了现在的样子，"
                                         "没有补记那节课：\n")
                        + group2Path);
            QCOMPARE(m_folder->readFile(groupFile(2)), overwrite ? group2Saved : edited);
            QVERIFY(!m_folder->exists(QStringLiteral("成绩/课堂成绩.journal")));
            QCOMPARE(start.lesson.LoadGroupScores(start.lesson.settings().m_strScoreDir, 2).status,
                GroupScoreFile::LoadStatus::Loaded);
            QCOMPARE(start.lesson.tables().m_nGroupCount[1], overwrite ? 2 : 3);
        }

        // A record that cannot be read (damaged on the disk) is no guess: no file is touched, and
        // the teacher learns where the lesson counts may differ.
        layOut(before);
        QVERIFY(saveCutShort(m_folder->path(), 3));
        const QString record = QStringLiteral("成绩/课堂成绩.journal");
        m_folder->writeFile(record, m_folder->readFile(record).left(100));
        const QMap<QString, QByteArray> damaged = scoreFolder();
        NextStart start(m_folder->path());
        QCOMPARE(start.lesson.FinishInterruptedSave(),
            cutShort + QStringLiteral("，但它留下的记录 ") + m_folder->file(record)
                + QStringLiteral(
                    " 已经损坏，无法据此补写或恢复，成绩文件都没有改动。各小组的成绩文件可能有的记有那节课、"
                    "有的没有：请查看每个文件第2行的上课次数是否一致。"));
        QCOMPARE(scoreFolder(), damaged);
        QCOMPARE(start.lesson.LoadGroupScores(start.lesson.settings().m_strScoreDir, 2).status,
            GroupScoreFile::LoadStatus::Loaded);

        // A record the start could not finish keeps the groups unread: a lesson begun on files of
        // which some hold that lesson would, at its save, put its own record in that one's place.
        layOut(before);
        QVERIFY(saveCutShort(m_folder->path(), 3));
        UnwritableFile group1Locked(m_folder->file(groupFile(1)));
        UnwritableFile group2Locked(m_folder->file(groupFile(2)));
        if (!group2Locked.active())
            QSKIP("this file system lets root write every file");
        NextStart stuck(m_folder->path());
        QVERIFY(stuck.lesson.FinishInterruptedSave().contains(QStringLiteral("现在既不能补写，也不能恢复")));
        const GroupScoreFile::LoadResult unread
            = stuck.lesson.LoadGroupScores(stuck.lesson.settings().m_strScoreDir, 2);
        QCOMPARE(unread.status, GroupScoreFile::LoadStatus::SaveUnfinished);
        QCOMPARE(unread.message,
            QStringLiteral("成绩文件夹里有一次没有做完的“保存并退出”的记录：\n") + m_folder->file(record)
                + QStringLiteral("\n它补完以前不读入小组，免得有的小组少记那节课。请让成绩文件都能写入，"
                                 "然后重新启动程序，程序会先补完那次保存。"));
        QVERIFY(!stuck.lesson.tables().hasLoadedGroup());
        QCOMPARE(stuck.lesson.NothingReadMessage(), unread.message);
    }

private:
    // The program started again on the folder: its settings read, its groups not yet.
    struct NextStart
    {
        explicit NextStart(const QString &folder) { settings.Load(SettingsFile::pathIn(folder)); }
        ProgramSettings settings;
        RollCallLesson lesson{settings};
    };

    // Every entry of the score folder with its bytes, temporaries and records included.
    QMap<QString, QByteArray> scoreFolder() const
    {
        QMap<QString, QByteArray> files;
        for (const QString &name :
             QDir(m_folder->scoreDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            files.insert(name, m_folder->readFile(QStringLiteral("成绩/") + name));
        return files;
    }

    // The score folder holds these files and no other.
    void layOut(const QMap<QString, QByteArray> &files) const
    {
        QDir folder(m_folder->scoreDir());
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
            folder.remove(name);
        for (auto it = files.begin(); it != files.end(); ++it)
            m_folder->writeFile(QStringLiteral("成绩/") + it.key(), it.value());
    }

    GroupScoreFile::LoadResult load(int numOfClass = -1)
    {
        return m_lesson->LoadGroupScores(m_lesson->settings().m_strScoreDir,
                                         numOfClass < 0 ? m_lesson->settings().m_nNumOfClass : numOfClass);
    }

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<ProgramSettings> m_settings;
    std::unique_ptr<RollCallLesson> m_lesson;
};

PELLOR_UNIT_TEST_MAIN(TestRollCallLesson)
#include "tst_rollcalllesson.moc"
