/*
 * Tests the settings dialog CSetDlg, mostly as the main window CPellorDlg opens it. Each test
 * writes res/set.ini into a fresh temporary program folder and then builds the main window.
 * runSettings presses the settings button and drives the modal dialog through a whenModal
 * callback. ScriptedPrompt records every message box and file-chooser request and hands back
 * scripted answers. The tests can therefore check what was shown, the exact bytes left in the
 * file, and the lesson's settings and score tables. The members m_prompt, m_program and m_dlg are
 * shared by all tests and rebuilt around each one by init and cleanup.
 */
#include "ModalHelper.h"
#include "ScriptedPrompt.h"
#include "TempProgramFolder.h"

#include "AppTestHelpers.h"
#include "TestMain.h"

#include "app/CJiguDlg.h"
#include "app/CPellorDlg.h"
#include "application/CPellorApp.h"
#include "app/CSetDlg.h"
#include "app/core/GroupScoreFile.h"
#include "application/SettingsFile.h"

#include "platform/base/AtomicTextFile.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/TextCodec.h"
#include "platform/gui/Prompt.h"

#include "FileSizeLimit.h"
#include "UnreadableFiles.h"

#include <QDir>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <tuple>
#include <memory>

namespace {

// Title the main window must still carry after every settings round, so a settings change never
// touches it.
const QString kTitle = QStringLiteral("Quorinde2.6版");
// Filter string the browse button must pass to the file chooser, compared character for character.
const QString kFilter = QStringLiteral("jpg File(*.jpg,*.bmp) (*.jpg *bmp);;All Files(*.*) (*)");

// Looks up a line edit by the object name "edit" followed by the control id, so id 1000 gives
// "edit1000"; findChild returns null when no child has that name.
QLineEdit *edit(QWidget *dlg, int id)
{
    return dlg->findChild<QLineEdit *>(QStringLiteral("edit%1").arg(id));
}

// Same lookup for push buttons, named "button" plus the id.
QPushButton *button(QWidget *dlg, int id)
{
    return dlg->findChild<QPushButton *>(QStringLiteral("button%1").arg(id));
}

// General lookup where the caller gives the name prefix, such as "radio" or "check", and the
// widget type to cast to.
template<typename T>
T *control(QWidget *dlg, const char *kind, int id)
{
    return dlg->findChild<T *>(QLatin1String(kind) + QString::number(id));
}

} // namespace

// Each private slot is one Qt Test case run between init and cleanup; the private helpers below
// open the dialogs and reset the main window on a given settings file.
class TestSetDlg : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts from the demo folder's files, including its set.ini and photos, and from
    // an empty record of prompts.
    void init()
    {
        m_prompt.clear();
        m_program = std::make_unique<TempProgramFolder>();
        m_program->copyDemo();
    }

    // The main window is destroyed before the folder it reads from is removed.
    void cleanup()
    {
        m_dlg.reset();
        m_program.reset();
    }

    // Fractional scores are cut toward zero: 2.9 becomes 2, -1.5 becomes -1 and 100.9 becomes 100.
    void scoresAreTakenAsWholePointsAndOnlyTheirKeysWritten()
    {
        // Only two keys to begin with: the keys changed are written, and no other.
        startWithSettings("[NumOfClass]\r\nNumOfClass=3\r\n[Score]\r\nBasicScore=7\r\n");
        // The window read BasicScore=7 from the two-key file at construction.
        QCOMPARE(m_dlg->lesson().settings().BasicScore(), 7);

        runSettings([](CSetDlg *dlg) {
            QCOMPARE(edit(dlg, CSetDlg::IDC_BASIC_SCORE)->text(), QStringLiteral("7"));
            // The drum-beat count is absent from the file, so the dialog shows its default of 20.
            QCOMPARE(edit(dlg, CSetDlg::IDC_JIGU)->text(), QStringLiteral("20"));
            QCOMPARE(edit(dlg, CSetDlg::IDC_NUM_OF_CLASS)->text(), QStringLiteral("3"));
            edit(dlg, CSetDlg::IDC_BASIC_SCORE)->setText(QStringLiteral("2.9"));
            edit(dlg, CSetDlg::IDC_WRONG_SCORE)->setText(QStringLiteral("-1.5"));
            edit(dlg, CSetDlg::IDC_QUITE_RIGHT_SCORE)->setText(QStringLiteral("100.9"));
            button(dlg, CSetDlg::IDC_OK)->click();
        });

        // 2.9 was taken as 2, not rounded to 3.
        QCOMPARE(m_dlg->lesson().settings().BasicScore(), 2);
        QCOMPARE(m_dlg->lesson().settings().m_nWrongScore, -1);
        // RightScore was never edited, so it keeps its default of 2 and is not written.
        QCOMPARE(m_dlg->lesson().settings().m_nRightScore, 2);
        QCOMPARE(m_dlg->lesson().settings().m_nQuiteRightScore, 100);
        QCOMPARE(m_dlg->windowTitle(), kTitle);

        // The original lines keep their order and CRLF endings; the changed score keys are added
        // to the existing Score section, and the unchanged RightScore is left out.
        QCOMPARE(m_program->readFile("res/set.ini"),
                 QByteArray("[NumOfClass]\r\nNumOfClass=3\r\n[Score]\r\nBasicScore=2\r\nWrongScore=-1\r\n"
                            "QuiteRightScore=100\r\n"));
    }

    // Changing only the drum-beat count must reach an already open drum dialog without rereading
    // the group files or touching the grades.
    void drumBeatsAloneAreWrittenAndKeepTheLesson()
    {
        startWithSettings("[NumOfClass]\r\nNumOfClass=3\r\n");
        // Built before the change, so the check on m_nBeats shows that an existing drum dialog is
        // updated, not only new ones.
        CJiguDlg jigu(m_dlg.get(), m_dlg->lesson());
        // A lesson in progress.
        QVERIFY(m_dlg->lesson().Choose(0, 1));
        QVERIFY(m_dlg->lesson().Grade(3));
        // Kept so that an unchanged item count can show the student list was not refilled.
        const int numbers = m_dlg->m_comboNumber->count();

        runSettings([](CSetDlg *dlg) {
            edit(dlg, CSetDlg::IDC_JIGU)->setText(QStringLiteral("7"));
            button(dlg, CSetDlg::IDC_OK)->click();
        });

        QCOMPARE(m_dlg->lesson().settings().m_nNumOfJiGu, 7);
        // The drum dialog made earlier now runs with the new count.
        QCOMPARE(jigu.m_nBeats, 7);
        QCOMPARE(m_program->readFile("res/set.ini"),
                 QByteArray("[NumOfClass]\r\nNumOfClass=3\r\n[JiGu]\r\nNumOfJiGu=7\r\n"));
        // The number of groups is the same: nothing is read again, nothing asked, the lesson stays.
        QVERIFY(m_prompt.shown.isEmpty());
        // The grade given above still counts in group 0 and in student 0's total.
        QCOMPARE(m_dlg->lesson().tables().m_nGroupScore[0], 17);
        QCOMPARE(m_dlg->lesson().tables().m_vecTotalScore[0].at(0), 3);
        QCOMPARE(m_dlg->m_comboNumber->count(), numbers);
        QCOMPARE(m_dlg->windowTitle(), kTitle);
    }

    // An OK with no edits must not replace the file at all, not even with identical bytes.
    void okWithoutChangeWritesNothing()
    {
        // The picture shown is the default one, as the file names none: it is not written either.
        startWithSettings("[NumOfClass]\r\nNumOfClass=3\r\n");
        QVERIFY(m_dlg->lesson().Choose(1, 1));
        QVERIFY(m_dlg->lesson().Grade(3));
        const int inProgress = m_dlg->lesson().tables().m_nGroupScore[1];
        QStringList replaced;
        // The observer is static, so it is installed only around this run and cleared again before
        // any check can fail and leave it set.
        AtomicTextFile::setReplaceObserver([&replaced](const QString &file) { replaced << file; });

        runSettings([](CSetDlg *dlg) { button(dlg, CSetDlg::IDC_OK)->click(); });

        AtomicTextFile::setReplaceObserver({});
        QVERIFY(replaced.isEmpty());
        QCOMPARE(m_program->readFile("res/set.ini"), QByteArray("[NumOfClass]\r\nNumOfClass=3\r\n"));
        // With no backBrush key, the background is the demo's res/photo/1.bmp.
        QCOMPARE(m_dlg->backBrush(), m_program->file("res/photo/1.bmp"));
        // The grade given before the dialog opened is untouched.
        QCOMPARE(m_dlg->lesson().tables().m_nGroupScore[1], inProgress);
        QCOMPARE(m_dlg->windowTitle(), kTitle);
    }

    // Browsing fills the dialog's field and its m_strBackBrush, but Cancel must leave the main
    // window's background and the file as they were.
    void cancelKeepsThePathOfTheWindowAndTheFile()
    {
        startWithSettings("[NumOfClass]\r\nNumOfClass=3\r\n");
        const QString before = m_dlg->backBrush();
        const QByteArray fileBefore = m_program->readFile("res/set.ini");
        const QString picture = m_program->file("res/photo/2.jpg");
        // Queues the path the next file-chooser request will return.
        m_prompt.fileNameNext(picture);

        runSettings([picture](CSetDlg *dlg) {
            button(dlg, CSetDlg::IDC_BROWSE)->click();
            QCOMPARE(edit(dlg, CSetDlg::IDC_BACK_BRUSH)->text(), picture);
            QCOMPARE(dlg->m_strBackBrush, picture);
            button(dlg, CSetDlg::IDC_CANCEL)->click();
        });

        // Exactly one chooser was opened, as an open dialog and not a save dialog, with the
        // expected filter.
        QCOMPARE(m_prompt.fileRequests.size(), 1);
        QCOMPARE(m_prompt.fileRequests.first().filter, kFilter);
        QVERIFY(!m_prompt.fileRequests.first().save);
        QCOMPARE(m_dlg->backBrush(), before);
        QCOMPARE(m_program->readFile("res/set.ini"), fileBefore);
        QCOMPARE(m_dlg->windowTitle(), kTitle);
    }

    // Each entry gives a field, a value outside its range and the exact refusal text. "1e20" is
    // too large for an int, -1 is below the base score's 0, -101 is below -100, 9 groups is above
    // 8 and 0 beats is below 1.
    void valuesOutsideTheirRangeAreRefused()
    {
        startWithSettings(m_program->readFile("res/set.ini"));
        const QByteArray fileBefore = m_program->readFile("res/set.ini");
        QVERIFY(m_dlg->lesson().Choose(1, 1));
        QVERIFY(m_dlg->lesson().Grade(3));
        // Set only at the end of the callback: a failing QVERIFY inside the lambda returns from
        // the lambda alone, so this flag shows that every case ran.
        bool checked = false;

        runSettings([this, &checked](CSetDlg *dlg) {
            const QString scores = QStringLiteral(" 应在 -100 到 100 之间，请重新输入。");
            const QList<std::tuple<int, QString, QString>> refused = {
                {CSetDlg::IDC_QUITE_RIGHT_SCORE, QStringLiteral("1e20"), QStringLiteral("优秀") + scores},
                {CSetDlg::IDC_BASIC_SCORE, QStringLiteral("-1"),
                 QStringLiteral("基本分 应在 0 到 100 之间，请重新输入。")},
                {CSetDlg::IDC_WRONG_SCORE, QStringLiteral("-101"), QStringLiteral("加油") + scores},
                {CSetDlg::IDC_NUM_OF_CLASS, QStringLiteral("9"),
                 QStringLiteral("小组数目 应在 1 到 8 之间，请重新输入。")},
                {CSetDlg::IDC_JIGU, QStringLiteral("0"),
                 QStringLiteral("击鼓次数 应在 1 到 200 之间，请重新输入。")},
            };
            for (const auto &[id, text, message] : refused) {
                // Cleared per case so that texts() holds only this field's refusal.
                m_prompt.clear();
                QLineEdit *field = edit(dlg, id);
                const QString kept = field->text();
                field->setText(text);
                button(dlg, CSetDlg::IDC_OK)->click();
                QCOMPARE(m_prompt.texts(), QStringList{message});
                // The refusal is an application-modal box, and the dialog stays open with focus on
                // the bad field.
                QVERIFY(m_prompt.shown.first().applicationBox);
                QVERIFY(dlg->isVisible());
                QCOMPARE(dlg->focusWidget(), field);
                // The valid value is put back so the next OK is refused only for the next field.
                field->setText(kept);
            }
            checked = true;
            button(dlg, CSetDlg::IDC_CANCEL)->click();
        });

        // Nothing was taken: the file, the settings and the lesson are as they were.
        QVERIFY(checked);
        QCOMPARE(m_program->readFile("res/set.ini"), fileBefore);
        // The demo file's values of 3 for QuiteRightScore and for the group count are still in
        // effect.
        QCOMPARE(m_dlg->lesson().settings().m_nQuiteRightScore, 3);
        QCOMPARE(m_dlg->lesson().settings().m_nNumOfClass, 3);
        QCOMPARE(m_dlg->lesson().tables().m_vecTotalScore[1].at(0), 3);
        // The grade given before the dialog is still pending.
        QVERIFY(m_dlg->lesson().isUnsaved());
    }

    // Changing the group count needs the score files read again, which drops unsaved grades, so OK
    // first asks a Yes/No question.
    void reloadAsksBeforeDroppingGrades()
    {
        const QString question = QStringLiteral("本节课的成绩尚未保存，重新读取成绩文件会丢失这些成绩。是否继续？");
        startWithSettings(m_program->readFile("res/set.ini"));
        const int loaded = m_dlg->lesson().tables().m_nGroupScore[0];
        // The grading dialog opened by the present button is answered with its button 3, which
        // raises group 0 by one.
        TestSupport::whenModal([](QWidget *grading) { TestSupport::clickButton(grading, 3); });
        m_dlg->m_comboNumber->setCurrentIndex(0);
        m_dlg->OnCbnSelchangeStudent();
        // The animation setting is turned off in the lesson before presenting.
        changeSettings(m_dlg->lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        m_dlg->OnBnClickedPresent();
        QCOMPARE(m_dlg->lesson().tables().m_nGroupScore[0], loaded + 1);

        // 否: the dialog stays with the teacher's edits, and nothing is taken or written; put
        // back, the number needs no reload and OK asks nothing.
        const QByteArray fileBefore = m_program->readFile("res/set.ini");
        // The first OK is answered No. The dialog stays open and nothing is taken, not even the
        // unrelated drum-beat edit, which is why the beats are still 20. With the group count put
        // back to 3, the second OK needs no reload, asks nothing and takes the 7 beats.
        runSettings([this, question, fileBefore](CSetDlg *dlg) {
            edit(dlg, CSetDlg::IDC_NUM_OF_CLASS)->setText(QStringLiteral("2"));
            edit(dlg, CSetDlg::IDC_JIGU)->setText(QStringLiteral("7"));
            m_prompt.answerNext(Prompt::No);
            button(dlg, CSetDlg::IDC_OK)->click();
            QCOMPARE(m_prompt.texts(), QStringList{question});
            QCOMPARE(m_prompt.shown.first().buttons, Prompt::YesNo);
            QVERIFY(!m_prompt.shown.first().applicationBox);
            QVERIFY(dlg->isVisible());
            QCOMPARE(edit(dlg, CSetDlg::IDC_NUM_OF_CLASS)->text(), QStringLiteral("2"));
            QCOMPARE(m_program->readFile("res/set.ini"), fileBefore);
            QCOMPARE(m_dlg->lesson().settings().m_nNumOfJiGu, 20);
            edit(dlg, CSetDlg::IDC_NUM_OF_CLASS)->setText(QStringLiteral("3"));
            button(dlg, CSetDlg::IDC_OK)->click();
            QVERIFY(!dlg->isVisible());
        });
        // Only the first OK asked anything.
        QCOMPARE(m_prompt.shown.size(), 1);
        QCOMPARE(m_dlg->lesson().tables().m_nGroupScore[0], loaded + 1);
        QCOMPARE(m_dlg->m_comboGroup->count(), 3);
        QCOMPARE(m_dlg->lesson().settings().m_nNumOfJiGu, 7);
        // ProfileFile reads the value by section and key, whatever the byte layout.
        QCOMPARE(ProfileFile(settingsPath()).read("NumOfClass", "NumOfClass"), QStringLiteral("3"));
        // The drum beats were written, so the file did change.
        QVERIFY(m_program->readFile("res/set.ini") != fileBefore);

        // 是: the files are read again as asked, and the grade is gone.
        m_prompt.clear();
        // Answered Yes: the group count 2 is taken, the files are reread, and group 0 drops back
        // to its loaded score without the grade.
        m_prompt.answerNext(Prompt::Yes);
        runSettings([](CSetDlg *dlg) {
            edit(dlg, CSetDlg::IDC_NUM_OF_CLASS)->setText(QStringLiteral("2"));
            button(dlg, CSetDlg::IDC_OK)->click();
        });
        QCOMPARE(m_prompt.texts(), QStringList{question});
        QCOMPARE(m_dlg->m_comboGroup->count(), 2);
        QCOMPARE(m_dlg->lesson().tables().m_nGroupScore[0], loaded);
        // The fields show the lesson read again: nobody on call, group 1's score as read.
        QCOMPARE(QStringList({m_dlg->m_comboNumber->currentText(), m_dlg->m_editName->text(),
                              m_dlg->m_editPersonal->text(), m_dlg->m_editGroup->text()}),
                 QStringList({QString(), QString(), QString(), QString::number(loaded)}));

        // With nothing unsaved it reloads without asking.
        m_prompt.clear();
        // After the reload nothing is unsaved, so changing the group count rereads the files
        // silently.
        runSettings([](CSetDlg *dlg) {
            edit(dlg, CSetDlg::IDC_NUM_OF_CLASS)->setText(QStringLiteral("3"));
            button(dlg, CSetDlg::IDC_OK)->click();
        });
        QVERIFY(m_prompt.shown.isEmpty());
        QCOMPARE(m_dlg->m_comboGroup->count(), 3);
    }

    // Changing the base score also means reading the files again, because each student's loaded
    // score is credited from it.
    void anotherBaseScoreIsReadWithTheFiles()
    {
        const QString question = QStringLiteral("本节课的成绩尚未保存，重新读取成绩文件会丢失这些成绩。是否继续？");
        startWithSettings(m_program->readFile("res/set.ini"));
        changeSettings(m_dlg->lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        QCOMPARE(m_dlg->lesson().tables().m_nGroupScore[0], 16); // eight students, each credited with 2

        // Before any grade: the files are read again with the new credit, without asking.
        runSettings([](CSetDlg *dlg) {
            // The change is made before any grade, so it reloads without asking: eight students
            // each credited 1 gives 8.
            edit(dlg, CSetDlg::IDC_BASIC_SCORE)->setText(QStringLiteral("1"));
            button(dlg, CSetDlg::IDC_OK)->click();
        });
        QVERIFY(m_prompt.shown.isEmpty());
        QCOMPARE(m_dlg->lesson().tables().m_nGroupScore[0], 8);
        QCOMPARE(m_dlg->lesson().tables().m_vecTotalScore[0].at(1), 1);

        // "好" (2) on student 1, credited with 1.
        m_dlg->m_comboNumber->setCurrentIndex(0);
        m_dlg->OnCbnSelchangeStudent();
        // Button 2 adds one point here: student 0 goes from 1 to 2, and group 0 from 8 to 9.
        TestSupport::whenModal([](QWidget *grading) { TestSupport::clickButton(grading, 2); });
        m_dlg->OnBnClickedPresent();
        QCOMPARE(m_dlg->lesson().tables().m_vecTotalScore[0].at(0), 2);

        // 否, then 取消: the lesson and the file keep the base score of 1 the lesson credited.
        const QByteArray fileBefore = m_program->readFile("res/set.ini");
        // Answered No, then cancelled: the new base score of 3 is never taken, so the credit stays
        // at 1.
        runSettings([this](CSetDlg *dlg) {
            edit(dlg, CSetDlg::IDC_BASIC_SCORE)->setText(QStringLiteral("3"));
            m_prompt.answerNext(Prompt::No);
            button(dlg, CSetDlg::IDC_OK)->click();
            QVERIFY(dlg->isVisible());
            button(dlg, CSetDlg::IDC_CANCEL)->click();
        });
        QCOMPARE(m_prompt.texts(), QStringList{question});
        QCOMPARE(m_dlg->lesson().settings().BasicScore(), 1);
        QCOMPARE(m_program->readFile("res/set.ini"), fileBefore);
        // The file holds the 1 that the earlier silent reload wrote.
        QCOMPARE(ProfileFile(settingsPath()).read("Score", "BasicScore"), QStringLiteral("1"));
        m_dlg->m_comboNumber->setCurrentIndex(2);
        m_dlg->OnCbnSelchangeStudent();
        TestSupport::whenModal([](QWidget *grading) { TestSupport::clickButton(grading, 2); });
        m_dlg->OnBnClickedPresent();
        // A second grade of 2 on student 2 gives 1 + 1, and group 0 becomes 8 + 1 + 1 = 10.
        QCOMPARE(m_dlg->lesson().tables().m_vecTotalScore[0].at(2), 2);
        QCOMPARE(m_dlg->lesson().tables().m_nGroupScore[0], 10);
        QVERIFY(m_dlg->lesson().isUnsaved());
    }

    // A picture inside the program folder is stored relative to it, so a fresh folder at another
    // path resolves it there; a picture outside keeps its absolute path.
    void pictureOfTheProgramFolderMovesWithIt()
    {
        startWithSettings("[NumOfClass]\r\nNumOfClass=3\r\n");
        const QString picture = m_program->file("res/photo/3.jpg");
        m_prompt.fileNameNext(picture);
        runSettings([](CSetDlg *dlg) {
            button(dlg, CSetDlg::IDC_BROWSE)->click();
            button(dlg, CSetDlg::IDC_OK)->click();
        });
        QCOMPARE(m_dlg->backBrush(), picture);
        // Stored as res/photo/3.jpg, with no folder prefix.
        QVERIFY(m_program->readFile("res/set.ini").contains("backBrush=res/photo/3.jpg\r\n"));

        // The class copied to another computer: the settings find the picture in the folder
        // the program runs in now.
        const QByteArray settings = m_program->readFile("res/set.ini");
        // Window first, then folder, as in cleanup, before a new folder at a new path is made.
        m_dlg.reset();
        m_program.reset();
        m_program = std::make_unique<TempProgramFolder>();
        m_program->copyDemo();
        startWithSettings(settings);
        QCOMPARE(m_dlg->backBrush(), m_program->file("res/photo/3.jpg"));

        // A picture elsewhere keeps its whole path.
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("back.jpg"));
        QVERIFY(QFile::copy(m_program->file("res/photo/3.jpg"), outside));
        m_prompt.fileNameNext(outside);
        runSettings([](CSetDlg *dlg) {
            button(dlg, CSetDlg::IDC_BROWSE)->click();
            button(dlg, CSetDlg::IDC_OK)->click();
        });
        // The outside picture is written as its full path.
        QCOMPARE(ProfileFile(settingsPath()).read("backBrush", "backBrush"), outside);
        startWithSettings(m_program->readFile("res/set.ini"));
        QCOMPARE(m_dlg->backBrush(), outside);
    }

    // The chosen file is not an image: the dialog reports it once and previews the default
    // picture, and after Cancel nothing changes.
    void cancelAfterAPictureThatDoesNotLoad()
    {
        startWithSettings("[NumOfClass]\r\nNumOfClass=3\r\n[backBrush]\r\nbackBrush="
                          + m_program->file("res/photo/2.jpg").toUtf8() + "\r\n");
        const QString before = m_dlg->backBrush();
        QCOMPARE(before, m_program->file("res/photo/2.jpg"));
        m_program->writeFile("res/photo/broken.jpg", "not a picture");
        m_prompt.fileNameNext(m_program->file("res/photo/broken.jpg"));
        runSettings([](CSetDlg *dlg) {
            button(dlg, CSetDlg::IDC_BROWSE)->click();
            button(dlg, CSetDlg::IDC_CANCEL)->click();
        });
        // The preview fell back to the default picture, on screen only.
        QCOMPARE(m_prompt.texts(), QStringList{QStringLiteral("无法从流中装载图片!")});
        QCOMPARE(m_dlg->backBrush(), before);
        const QByteArray fileBefore = m_program->readFile("res/set.ini");
        // A later plain OK must not write the default picture that the failed preview showed.
        runSettings([](CSetDlg *dlg) { button(dlg, CSetDlg::IDC_OK)->click(); });
        QCOMPARE(m_program->readFile("res/set.ini"), fileBefore);
    }

    // The settings path is replaced by a socket, so reading it fails. The window is built directly
    // because startWithSettings would write the file. Prompts from the start are cleared, so only
    // the save's own report counts.
    void unreadableSettingsFileIsNotWiped()
    {
        QVERIFY(QFile::remove(settingsPath()));
        QVERIFY(UnreadableFiles::makeSocket(settingsPath()));
        m_dlg = std::make_unique<CPellorDlg>();
        m_prompt.clear();
        runSettings([](CSetDlg *dlg) {
            edit(dlg, CSetDlg::IDC_JIGU)->setText(QStringLiteral("7"));
            button(dlg, CSetDlg::IDC_OK)->click();
        });
        QCOMPARE(m_prompt.shown.size(), 1);
        // The one report names the path and the read failure.
        QVERIFY(m_prompt.lastText().startsWith(settingsPath() + QStringLiteral(" 读取失败（")));
        QVERIFY(UnreadableFiles::isSocket(settingsPath()));
        // The socket is still there, since nothing was written over it, yet the new drum-beat
        // value is in effect.
        QCOMPARE(m_dlg->lesson().settings().m_nNumOfJiGu, 7); // the window runs with it, the file is left alone
    }

    // Text that is not a number, or a fraction in an integer field, is refused with a short
    // message, and focus goes to that field.
    void textThatIsNoNumberKeepsTheDialogOpen()
    {
        startWithSettings("[NumOfClass]\r\nNumOfClass=3\r\n");
        const QByteArray fileBefore = m_program->readFile("res/set.ini");
        bool checked = false;

        runSettings([this, &checked](CSetDlg *dlg) {
            QLineEdit *basic = edit(dlg, CSetDlg::IDC_BASIC_SCORE);
            basic->setText(QStringLiteral("abc"));
            button(dlg, CSetDlg::IDC_OK)->click();
            QCOMPARE(m_prompt.texts(), QStringList({"Enter a number."}));
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->focusWidget(), basic);

            basic->setText(QStringLiteral("4"));
            QLineEdit *groups = edit(dlg, CSetDlg::IDC_NUM_OF_CLASS);
            // The base score is fixed first, so the only fault left is 2.5 groups.
            groups->setText(QStringLiteral("2.5"));
            button(dlg, CSetDlg::IDC_OK)->click();
            QCOMPARE(m_prompt.lastText(), QStringLiteral("Enter an integer."));
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->focusWidget(), groups);

            // The chooser reports the field and opens all the same.
            m_prompt.clear();
            // The browse button also reports the bad field, yet still opens the chooser.
            button(dlg, CSetDlg::IDC_BROWSE)->click();
            QCOMPARE(m_prompt.texts(), QStringList({"Enter an integer."}));
            QCOMPARE(m_prompt.fileRequests.size(), 1);
            checked = true;
            button(dlg, CSetDlg::IDC_CANCEL)->click();
        });

        QVERIFY(checked);
        // Cancel left the default base score of 2 in effect.
        QCOMPARE(m_dlg->lesson().settings().BasicScore(), 2);
        QCOMPARE(m_program->readFile("res/set.ini"), fileBefore);
        QCOMPARE(m_dlg->windowTitle(), kTitle);
    }

    // How each value maps: NumOfClass 1 is valid and kept; 0 beats gives 20; Voice 3 gives 0;
    // ShowDongHua 7 gives 1; SelectClass -1 gives 0; WrongScore 101 gives 1; ZhuDongFen 1e20 gives
    // 0; RightScore 1e400 gives 2; QuiteRightScore -100.5 is cut to -100, which is in range.
    void valuesOutsideTheirRangeAreReadAsTheirDefaults()
    {
        // Edited by hand, or brought from another copy: every value the program cannot take
        // is read as its default, the dialog shows that, and an OK writes nothing back.
        const QByteArray outside
            = "[NumOfClass]\r\nNumOfClass=1\r\n[JiGu]\r\nNumOfJiGu=0\r\n[Voice]\r\nVoice=3\r\n"
              "[DongHua]\r\nShowDongHua=7\r\n[SelectClass]\r\nSelectClass=-1\r\n"
              "[Score]\r\nBasicScore=-5\r\nWrongScore=101\r\nZhuDongFen=1e20\r\n"
              "RightScore=1e400\r\nQuiteRightScore=-100.5\r\n";
        startWithSettings(outside);
        const RollCallSettings &s = m_dlg->lesson().settings();
        QCOMPARE(QList<int>({s.m_nNumOfClass, s.m_nNumOfJiGu, s.m_nVoice, s.m_nShowDonghua, s.m_nSelectClass,
                             s.m_nWrongScore, s.m_nZhuDongFen, s.m_nRightScore, s.m_nQuiteRightScore}),
                 QList<int>({1, 20, 0, 1, 0, 1, 0, 2, -100}));
        // One group is read, and loading raised no message.
        QCOMPARE(m_dlg->m_comboGroup->count(), 1);
        QVERIFY(m_prompt.shown.isEmpty());

        QStringList shown;
        runSettings([&shown](CSetDlg *dlg) {
            for (int id : {CSetDlg::IDC_BASIC_SCORE, CSetDlg::IDC_WRONG_SCORE, CSetDlg::IDC_RIGHT_SCORE,
                           CSetDlg::IDC_QUITE_RIGHT_SCORE, CSetDlg::IDC_JIGU, CSetDlg::IDC_NUM_OF_CLASS})
                shown << edit(dlg, id)->text();
            // Voice 0 checks the sound button, so the radio reads 1.
            shown
                << QString::number(control<QRadioButton>(dlg, "radio", CSetDlg::IDC_VOICE_SOUND)->isChecked())
                << QString::number(control<QCheckBox>(dlg, "check", CSetDlg::IDC_SHOW_DONGHUA)->isChecked())
                << QString::number(control<QCheckBox>(dlg, "check", CSetDlg::IDC_SELECT_CLASS)->isChecked());
            button(dlg, CSetDlg::IDC_OK)->click();
        });
        // BasicScore -5 is shown as the default 2, and the shown values match what was read.
        QCOMPARE(shown, QStringList({"2", "1", "2", "-100", "20", "1", "1", "1", "0"}));
        QVERIFY(m_prompt.shown.isEmpty());
        // Because the defaults come from reading, not from edits, the OK leaves the file byte for
        // byte as written.
        QCOMPARE(m_program->readFile("res/set.ini"), outside);
    }

    // Both dialogs edit the same Score/BasicScore entry. Each one writes only the keys it changed
    // and keeps the demo's line endings, and a base-score change rereads the files only when it
    // differs from what the lesson credited.
    void eachDialogKeepsWhatTheOtherChanged()
    {
        // One entry, Score/BasicScore: the roll-call's base score and the weights' 基本分.
        const QByteArray demo = m_program->readFile("res/set.ini");
        // The demo file uses bare LF endings, which the replace calls below rely on.
        QVERIFY(demo.contains("BasicScore=2\n"));
        startWithSettings(demo);
        QVERIFY(m_dlg->lesson().Choose(0, 1));
        QVERIFY(m_dlg->lesson().Grade(3));

        // The weights dialog shows the entry and sets it to 5; the lesson goes on with the 2 it
        // credited.
        QStringList shown;
        runWeights([&shown](QWidget *form) {
            // Field 1000 of the weights form is its base-score edit.
            shown << edit(form, 1000)->text();
            edit(form, 1000)->setText(QStringLiteral("5"));
            TestSupport::clickButton(form, 1);
        });
        QByteArray expected = demo;
        expected.replace("BasicScore=2\n", "BasicScore=5\n");
        QCOMPARE(m_program->readFile("res/set.ini"), expected);
        // The lesson keeps the 2 it credited, though the file now says 5.
        QCOMPARE(m_dlg->lesson().tables().m_nCreditedScore[0], 2);
        QVERIFY(m_dlg->lesson().hasUnsavedGrades());
        m_prompt.clear(); // the records window's word on the new Student.db it made

        // 设置 shows 5; an OK that changed only the random group writes only that.
        runSettings([&shown](CSetDlg *dlg) {
            shown << edit(dlg, CSetDlg::IDC_BASIC_SCORE)->text();
            // Toggles the random-group check from 0 to 1, the only change in this round.
            control<QCheckBox>(dlg, "check", CSetDlg::IDC_SELECT_CLASS)->click();
            button(dlg, CSetDlg::IDC_OK)->click();
        });
        expected.replace("SelectClass=0\n", "SelectClass=1\n");
        QCOMPARE(m_program->readFile("res/set.ini"), expected);
        QCOMPARE(m_prompt.texts(), QStringList());
        QCOMPARE(m_dlg->lesson().tables().m_nCreditedScore[0], 2);

        // 设置 sets it back to the 2 the lesson credited: nothing wants reading again, so nothing
        // is asked and the grade stays.
        runSettings([](CSetDlg *dlg) {
            // 2 equals the credited score, so no reread is needed and nothing is asked.
            edit(dlg, CSetDlg::IDC_BASIC_SCORE)->setText(QStringLiteral("2"));
            button(dlg, CSetDlg::IDC_OK)->click();
        });
        expected.replace("BasicScore=5\n", "BasicScore=2\n");
        QCOMPARE(m_program->readFile("res/set.ini"), expected);
        QCOMPARE(m_prompt.texts(), QStringList());
        QVERIFY(m_dlg->lesson().hasUnsavedGrades());
        QCOMPARE(m_dlg->lesson().tables().m_vecTotalScore[0].at(0), 3);

        // The other way round: 设置 sets 3, read with the group files at once as asked; the
        // weights dialog shows 3 and an OK that changed only 优秀 writes only that.
        m_prompt.answerNext(Prompt::Yes);
        runSettings([](CSetDlg *dlg) {
            edit(dlg, CSetDlg::IDC_BASIC_SCORE)->setText(QStringLiteral("3"));
            button(dlg, CSetDlg::IDC_OK)->click();
        });
        QCOMPARE(m_prompt.shown.size(), 1);
        QCOMPARE(m_dlg->lesson().tables().m_nCreditedScore[0], 3);
        runWeights([&shown](QWidget *form) {
            shown << edit(form, 1000)->text();
            // Field 1001 is written under the key Youxiu.
            edit(form, 1001)->setText(QStringLiteral("4"));
            TestSupport::clickButton(form, 1);
        });
        expected.replace("BasicScore=2\n", "BasicScore=3\n");
        expected.replace("Youxiu=2\n", "Youxiu=4\n");
        QCOMPARE(m_program->readFile("res/set.ini"), expected);
        // In order: the weights form first showed 2, the settings dialog showed 5, and the weights
        // form then showed 3.
        QCOMPARE(shown, QStringList({"2", "5", "3"}));
    }

    void failedSaveSaysWhatWasNotWritten()
    {
        startWithSettings(m_program->readFile("res/set.ini"));
        const QByteArray before = m_program->readFile("res/set.ini");
        {
            // The file may not grow past one byte less than its current size, so the save fails.
            // The limit ends with this block, before the checks read the file.
            FileSizeLimit limit(before.size() - 1);
            QVERIFY(limit.active());
            runSettings([](CSetDlg *dlg) {
                edit(dlg, CSetDlg::IDC_JIGU)->setText(QStringLiteral("200"));
                button(dlg, CSetDlg::IDC_OK)->click();
            });
        }
        QCOMPARE(m_prompt.texts(),
                 QStringList{settingsPath() + QStringLiteral(" 写入失败（磁盘已满），设置未写入")});
        QVERIFY(m_prompt.shown.first().applicationBox);
        QCOMPARE(m_program->readFile("res/set.ini"), before);
        // The value stays in memory although it was not saved.
        QCOMPARE(m_dlg->lesson().settings().m_nNumOfJiGu, 200); // in effect until the program ends
    }

    // Parented to a plain widget, not to the main window: Browse only fills the field and emits
    // pictureChosen, and exec is called directly.
    void withoutTheMainWindowTheChooserOnlyFillsTheField()
    {
        QWidget toolBar;
        CSetDlg dlg(&toolBar);
        QSignalSpy chosen(&dlg, &CSetDlg::pictureChosen);
        // Start from default settings, then set voice 2 and animation off, which the dialog must
        // show on opening.
        dlg.FillFrom(RollCallSettings{});
        dlg.m_nVoice = 2;
        dlg.m_nShowDonghua = 0;
        const QString picture = m_program->file("res/photo/3.jpg");
        m_prompt.fileNameNext(picture);

        TestSupport::whenModal([&](QWidget *) {
            QCOMPARE(dlg.windowTitle(), QStringLiteral("设置"));
            // Voice 2 maps to the "none" radio.
            QVERIFY(control<QRadioButton>(&dlg, "radio", CSetDlg::IDC_VOICE_NONE)->isChecked());
            QVERIFY(!control<QRadioButton>(&dlg, "radio", CSetDlg::IDC_VOICE_SOUND)->isChecked());
            QVERIFY(!control<QCheckBox>(&dlg, "check", CSetDlg::IDC_SHOW_DONGHUA)->isChecked());
            QVERIFY(control<QCheckBox>(&dlg, "check", CSetDlg::IDC_SHOW_SCORE)->isChecked());
            // The expected background colour of the dialog, its edits and its check boxes.
            const QColor green(199, 237, 204);
            QCOMPARE(dlg.palette().color(QPalette::Window), green);
            QCOMPARE(edit(&dlg, CSetDlg::IDC_BASIC_SCORE)->palette().color(QPalette::Base), green);
            QCOMPARE(control<QCheckBox>(&dlg, "check", CSetDlg::IDC_SELECT_CLASS)->palette().color(QPalette::Window),
                     green);
            button(&dlg, CSetDlg::IDC_BROWSE)->click();
            QCOMPARE(edit(&dlg, CSetDlg::IDC_BACK_BRUSH)->text(), picture);
            control<QRadioButton>(&dlg, "radio", CSetDlg::IDC_VOICE_JIGU)->click();
            control<QCheckBox>(&dlg, "check", CSetDlg::IDC_SELECT_CLASS)->click();
            button(&dlg, CSetDlg::IDC_OK)->click();
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        // Clicking the drum radio reads back as voice 1.
        QCOMPARE(dlg.m_nVoice, 1);
        QCOMPARE(dlg.m_nSelectClass, 1);
        // Show-score was left at its default of 1.
        QCOMPARE(dlg.m_nShowScore, 1);
        QCOMPARE(dlg.m_strBackBrush, picture);
        QCOMPARE(chosen.count(), 1);

        // A mode outside the group checks no button and reads back as none.
        dlg.m_nVoice = 5;
        TestSupport::whenModal([&](QWidget *) {
            QVERIFY(!control<QRadioButton>(&dlg, "radio", CSetDlg::IDC_VOICE_SOUND)->isChecked());
            QVERIFY(!control<QRadioButton>(&dlg, "radio", CSetDlg::IDC_VOICE_JIGU)->isChecked());
            QVERIFY(!control<QRadioButton>(&dlg, "radio", CSetDlg::IDC_VOICE_NONE)->isChecked());
            control<QRadioButton>(&dlg, "radio", CSetDlg::IDC_VOICE_SOUND)->click();
            button(&dlg, CSetDlg::IDC_OK)->click();
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_nVoice, 0);
    }

private:
    // Path of the settings file in the current temporary folder.
    QString settingsPath() const { return m_program->file("res/set.ini"); }

    // The file is written before the window is built, because the window reads it at construction;
    // prompts raised while starting are dropped.
    void startWithSettings(const QByteArray &ini)
    {
        m_program->writeFile("res/set.ini", ini);
        m_dlg = std::make_unique<CPellorDlg>();
        m_prompt.clear();
    }

    // Presses the main window's "设置" and runs action on the dialog it opens.
    void runSettings(std::function<void(CSetDlg *)> action)
    {
        // Shows that the settings dialog really opened; if the click opened nothing modal, the
        // check after it fails.
        bool ran = false;
        TestSupport::whenModal([&ran, action](QWidget *modal) {
            // Any other modal widget fails the cast and the check below it.
            auto dlg = qobject_cast<CSetDlg *>(modal);
            QVERIFY(dlg);
            ran = true;
            action(dlg);
            // A failed check above must not leave the dialog blocking the test.
            if (dlg->isVisible())
                dlg->reject();
        });
        // The click blocks in the dialog's exec until it closes, and the callback runs inside it.
        m_dlg->m_btnSettings->click();
        QVERIFY(ran);
    }

    // Opens 学生信息 from the main window and runs action on the weights dialog of its
    // 课堂成绩 page.
    void runWeights(std::function<void(QWidget *)> action)
    {
        bool ran = false;
        // Two levels: inside the records dialog, the weights form opened by button4 on the
        // pageScore page is handled, then the records dialog is closed.
        TestSupport::whenModal([&ran, action](QWidget *records) {
            QVERIFY(records->inherits("CStudentInfoDlg"));
            TestSupport::whenModal([&ran, action](QWidget *form) {
                QCOMPARE(form->objectName(), QStringLiteral("CStudentPellorSetScoreDlg"));
                ran = true;
                action(form);
                if (form->isVisible())
                    TestSupport::closeDialog(form);
            });
            records->findChild<QWidget *>(QStringLiteral("pageScore"))
                ->findChild<QPushButton *>(QStringLiteral("button4"))
                ->click();
            TestSupport::closeDialog(records);
        });
        m_dlg->m_btnStudentInfo->click();
        QVERIFY(ran);
    }

    // Members are destroyed in reverse order, so the window and folder go first and the prompt
    // recorder outlives the application object.
    ScriptedPrompt m_prompt;
    CPellorApp m_app;
    std::unique_ptr<TempProgramFolder> m_program;
    std::unique_ptr<CPellorDlg> m_dlg;
};

// Provides the test's main for a widget test of this class.
PELLOR_WIDGET_TEST_MAIN(TestSetDlg)
#include "tst_setdlg.moc"
