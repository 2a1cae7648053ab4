/*
 * Tests the main roll-call window, CPellorDlg, against a fresh copy of the demo program folder for
 * each test. A ScriptedPrompt records every message box and gives the scripted answers, and the
 * CPellorApp member supplies the application object. Each test edits the settings or score files
 * first, because the window reads them when it is constructed. It then drives the window by keys,
 * clicks or direct calls to its handlers, and checks the shown fields, the lesson tables and the
 * exact bytes of the score folder. Modal dialogs are answered by a TestSupport::whenModal
 * callback, which must be registered before the call that opens them.
 */
#include "TestMain.h"

#include "ModalHelper.h"
#include "ScriptedPrompt.h"
#include "TempProgramFolder.h"
#include "UnwritableFile.h"

#include "AppTestHelpers.h"

#include "app/CAboutDlg.h"
#include "app/core/GroupScoreFile.h"
#include "app/CPellorDlg.h"
#include "app/PellorStartup.h"
#include "application/CPellorApp.h"
#include "content/CKemuPage.h"
#include "content/CQuestionDlg.h"
#include "records/CStudentInfoDlg.h"
#include "platform/base/TextCodec.h"
#include "platform/gui/Screen.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {

// Group 1 of the demo roster, in file order. Its count of eight matches the number list in
// startsOnTheFirstGroup, and saveAndExitWritesEveryFile rebuilds group 1's whole file line by line
// from it.
const QStringList kGroup1 = {QStringLiteral("王思远"), QStringLiteral("李欣怡"), QStringLiteral("张浩然"),
                             QStringLiteral("刘雨桐"), QStringLiteral("陈子轩"), QStringLiteral("杨梓涵"),
                             QStringLiteral("赵一鸣"), QStringLiteral("黄诗琪")};

// Expected text has to pass through this before it is compared with readFile, because the score
// files are compared as raw bytes in the code page the program writes, not as decoded strings.
QByteArray gb(const QString &text)
{
    // For example, a header built as a QString only matches the file after this encoding;
    // comparing the UTF-8 bytes would fail for every line that holds Chinese text.
    return TextCodec::encodeGb18030(text);
}

// Every file of the score folder, by name.
QMap<QString, QByteArray> scoreFiles(const TempProgramFolder &program)
{
    // Comparing two of these snapshots shows that a step wrote, created or deleted no score file.
    QMap<QString, QByteArray> files;
    const QDir dir(program.scoreDir());
    // Only plain files are listed. A folder put in place of a group file therefore drops out of
    // the map, which is why unwritableFileKeepsTheWindowOpen removes that name from its expected
    // snapshot.
    for (const QString &name : dir.entryList(QDir::Files))
        files.insert(name, program.readFile(QStringLiteral("成绩/") + name));
    // Keys are bare file names. Values are read through the program folder's relative path under
    // the score folder, so both sides of a comparison use the same names.
    return files;
}

} // namespace

// Qt Test runs each private slot as a test and calls init before it and cleanup after it. The
// helpers below are private members so that they are not run as tests themselves.
class TestPellorDlg : public QObject
{
    Q_OBJECT

private slots:
    // A new folder for each test keeps one test's writes, such as a blocked group file or a
    // rewritten set.ini, from reaching the next.
    void init()
    {
        // The old folder is already gone through cleanup, so this is always a fresh directory.
        m_program = std::make_unique<TempProgramFolder>();
        // The demo supplies res/set.ini with three groups, the three group files in the score
        // folder and res/photo/1.bmp, which the tests below rely on.
        m_program->copyDemo();
        // Cleared here so that texts() and shown hold only the prompts of the current test.
        m_prompt.clear();
    }

    // Destroys the folder object after each test, before init makes the next one.
    void cleanup() { m_program.reset(); }

    void startsOnTheFirstGroup()
    {
        CPellorDlg dlg;
        // This title appears when every group file reads. failedGroupLoadKeepsTheTemplateTitle
        // shows a different title staying when a group fails.
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Quorinde"));
        QVERIFY(m_prompt.shown.isEmpty());
        // Three entries because the demo's set.ini has NumOfClass=3.
        QCOMPARE(dlg.m_comboGroup->count(), 3);
        QCOMPARE(dlg.m_comboGroup->currentText(), QStringLiteral("1"));
        // The number list holds 1 to n for the current group's n students, so index 7 of eight
        // entries reads "8".
        QCOMPARE(dlg.m_comboNumber->count(), 8);
        QCOMPARE(dlg.m_comboNumber->itemText(7), QStringLiteral("8"));
        // No student is on call until one is picked.
        QCOMPARE(dlg.m_comboNumber->currentText(), QString());
        QCOMPARE(dlg.m_strStuNumber, QString());
        // With the demo settings, the background resolves to 1.bmp in the program folder's photo
        // directory. backgroundFallsBack uses the same file as its fallback.
        QCOMPARE(dlg.backBrush(), m_program->file(QStringLiteral("res/photo/1.bmp")));
        QVERIFY(!dlg.windowIcon().isNull());
        QCOMPARE(dlg.m_btnRandom->m_crBack, QColor(254, 223, 216));
        QCOMPARE(dlg.m_btnRandom->m_crText, QColor(255, 0, 0));
        QCOMPARE(dlg.m_btnPresent->m_crBack, QColor(225, 232, 134));
        QCOMPARE(dlg.m_btnPresent->m_crText, QColor(0, 0, 0));
        QCOMPARE(dlg.m_btnSettings->m_crBack, QColor(254, 223, 216));
        // 30 pixels is the base height. The font tests below scale the fields from this value.
        QCOMPARE(dlg.m_editName->font().pixelSize(), 30);
        QVERIFY(dlg.m_editName->font().bold());
        QCOMPARE(dlg.m_btnSaveExit->font().pixelSize(), 30);
        // Named by the installed family, the fields draw in the face the template's name
        // stands for.
        QFont named(QStringLiteral("新宋体"));
        // The style hint and fixed pitch are set so that the platform picks the same substitute
        // the window gets if the named family is missing.
        named.setStyleHint(QFont::TypeWriter);
        named.setFixedPitch(true);
        named.setBold(true);
        named.setPixelSize(30);
        // QFontInfo reports the family actually matched, not the one requested. Comparing both
        // sides through it checks what is drawn on this machine rather than the name in the code.
        QCOMPARE(QFontInfo(dlg.m_editName->font()).family(), QFontInfo(named).family());
        QCOMPARE(QFontInfo(dlg.font()).family(), QFontInfo(QFont(QStringLiteral("MS Shell Dlg"))).family());
        // The companion buttons are there and lead to their windows.
        QVERIFY(!dlg.m_btnLessonPlan->isHidden());
        QVERIFY(!dlg.m_btnStudentInfo->isHidden());
        // Enabled as well as shown, because opensTheRecords and
        // lessonPlanOpensTheBrowserOnceAndShowsItAgain click these buttons.
        QVERIFY(dlg.m_btnLessonPlan->isEnabled());
        QVERIFY(dlg.m_btnPPT->isEnabled());
    }

    void colorsOverThePicture()
    {
        // A plain picture, so that what shows through can be told from the controls.
        QImage picture(64, 64, QImage::Format_RGB32);
        // One flat colour, so that any pixel that is not covered by a control must read exactly
        // (10, 120, 200).
        picture.fill(QColor(10, 120, 200));
        QVERIFY(picture.save(m_program->file(QStringLiteral("res/photo/plain.png"))));
        // Replaces the whole settings file with only the group count and the picture path, in the
        // same CRLF key=value form as the demo file. The window reads it when it is constructed
        // below.
        m_program->writeFile(QStringLiteral("res/set.ini"),
                             "[NumOfClass]\r\nNumOfClass=3\r\n[backBrush]\r\nbackBrush="
                                 + m_program->file(QStringLiteral("res/photo/plain.png")).toUtf8() + "\r\n");
        CPellorDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QImage shot = dlg.grab().toImage();
        // Three pixels in from the right edge and 40 below the middle is taken as a spot with no
        // control over it, so the grab shows the picture itself there.
        QCOMPARE(shot.pixelColor(dlg.width() - 3, dlg.height() / 2 + 40), QColor(10, 120, 200));
        // Labels draw red straight on the picture; an empty field is green.
        auto label = dlg.findChild<QLabel *>(QStringLiteral("static1029"));
        QVERIFY(label);
        // Without auto-fill the label paints no background of its own, so the picture shows around
        // its red text.
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        const QImage field = dlg.m_editName->grab().toImage();
        // The middle of the empty name field is sampled, so the pixel is the field's own green
        // background and not any text.
        QCOMPARE(field.pixelColor(field.width() / 2, field.height() / 2), QColor(0, 255, 0));
        QCOMPARE(dlg.m_editName->palette().color(QPalette::Text), QColor(0, 0, 255));
        // Through the clear parts of a picture the window's own colour shows.
        QImage clear(64, 64, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        QVERIFY(clear.save(m_program->file(QStringLiteral("res/photo/clear.png"))));
        // Switches the live window to a fully transparent picture. The same pixel must then show
        // the dialog's Window palette colour, which shows that the window fills its background
        // before the brush is drawn.
        QVERIFY(dlg.PreviewBackground(m_program->file(QStringLiteral("res/photo/clear.png"))));
        const QImage through = dlg.grab().toImage();
        QCOMPARE(through.pixelColor(dlg.width() - 3, dlg.height() / 2 + 40),
                 dlg.palette().color(QPalette::Window));
    }

    void choosingAGroupAndANumber()
    {
        CPellorDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));

        dlg.m_comboGroup->setFocus();
        // Key Down on the focused group list moves to group 2. Its seven students at 2 points each
        // give the group score 14.
        QTest::keyClick(dlg.m_comboGroup, Qt::Key_Down);
        QCOMPARE(dlg.m_comboGroup->currentText(), QStringLiteral("2"));
        QCOMPARE(dlg.m_editGroup->text(), QStringLiteral("14"));
        QCOMPARE(dlg.m_comboNumber->count(), 7);

        QTest::keyClick(dlg.m_comboGroup, Qt::Key_Up);
        // Back to group 1: eight students at 2 points each give 16, and the number list returns to
        // eight entries.
        QCOMPARE(dlg.m_editGroup->text(), QStringLiteral("16"));
        QCOMPARE(dlg.m_comboNumber->count(), 8);

        dlg.m_comboNumber->setFocus();
        // The number list starts with no current item (index -1). The first Down selects index 0,
        // so three presses land on index 2, which is student number "3".
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(dlg.m_comboNumber, Qt::Key_Down);
        QCOMPARE(dlg.m_comboNumber->currentIndex(), 2);
        QCOMPARE(dlg.m_strStuNumber, QStringLiteral("3"));
        QCOMPARE(dlg.m_comboNumber->currentText(), QStringLiteral("3"));
        QCOMPARE(dlg.m_editName->text(), QStringLiteral("张浩然"));
        // Each demo student stands at 2 points.
        QCOMPARE(dlg.m_editPersonal->text(), QStringLiteral("2"));
        QCOMPARE(dlg.m_editGroup->text(), QStringLiteral("16"));

        // Another group: its numbers and its score, and nobody of it is on call yet.
        dlg.m_comboGroup->setFocus();
        QTest::keyClick(dlg.m_comboGroup, Qt::Key_Down);
        QCOMPARE(dlg.m_comboNumber->count(), 7);
        // After a group change the number, name and personal score are blank. Only the new group's
        // score, 14, is filled in.
        QCOMPARE(shownFields(dlg), (QStringList{QString(), QString(), QString(), QStringLiteral("14")}));
        QCOMPARE(dlg.m_strStuName, QString());
    }

    void keysAndClose()
    {
        // Taken before the window exists, so the final comparison covers everything the window
        // could write.
        const auto before = scoreFiles(*m_program);
        CPellorDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Only the key is under test here, not what grading does.
        QObject::disconnect(dlg.m_btnPresent, &QPushButton::clicked, &dlg, nullptr);
        QSignalSpy present(dlg.m_btnPresent, &QPushButton::clicked);
        QSignalSpy random(dlg.m_btnRandom, &QPushButton::clicked);

        dlg.m_editName->setFocus();
        QTest::keyClick(dlg.m_editName, Qt::Key_Escape);
        // Escape is sent both to the focused field and to the dialog itself. A plain QDialog would
        // reject on Escape, so the visibility check shows the window ignores it.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(dlg.isVisible());

        QTest::keyClick(dlg.m_editName, Qt::Key_Return);
        QCOMPARE(present.count(), 1);
        dlg.m_btnRandom->setFocus();
        // Return while the random button has focus still goes to the present button, and random
        // stays at 0, so Return always acts as the present button.
        QTest::keyClick(dlg.m_btnRandom, Qt::Key_Return);
        QCOMPARE(present.count(), 2);
        QCOMPARE(random.count(), 0);
        // A number typed into the field and entered is not added to the list.
        dlg.m_comboNumber->setFocus();
        // An editable QComboBox adds entered text to its list by default. The count that stays at
        // 8 shows this list does not, while Return still clicks present.
        dlg.m_comboNumber->setEditText(QStringLiteral("99"));
        QTest::keyClick(dlg.m_comboNumber->lineEdit(), Qt::Key_Return);
        QCOMPARE(present.count(), 3);
        QCOMPARE(dlg.m_comboNumber->count(), 8);

        // Nobody graded, yet the lesson has begun: its base score and its count are asked
        // about; 否 ends it without a file written.
        QVERIFY(m_prompt.shown.isEmpty());
        // Queued before close so that the unsaved-lesson question is answered 否. The window then
        // rejects, and the score folder must equal the snapshot.
        m_prompt.answerNext(Prompt::No);
        QVERIFY(dlg.close());
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(scoreFiles(*m_program), before);
        QCOMPARE(m_prompt.texts(), QStringList{QStringLiteral("本节课的成绩尚未保存，是否保存？")});
    }

    void saveAndExitWritesEveryFile()
    {
        CPellorDlg dlg;
        // changeSettings edits the lesson's roll-call settings in place, before the window is
        // shown.
        changeSettings(dlg.lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Saving with no grades given asks nothing: the lesson is written and the dialog accepts.
        QTest::mouseClick(dlg.m_btnSaveExit, Qt::LeftButton);
        QVERIFY(m_prompt.shown.isEmpty());
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));

        // Expected group 1 file: the student count (8); then the lesson count (1), a label and the
        // group total (16 = 8 × 2); then one line per student of name, an empty column and the
        // score.
        QString group1 = QStringLiteral("8\r\n1\t总成绩\t16\r\n");
        for (const QString &name : kGroup1)
            group1 += name + QStringLiteral("\t\t2\r\n");
        const QByteArray written1 = m_program->readFile(QStringLiteral("成绩/课堂成绩1.txt"));
        QCOMPARE(written1, gb(group1));
        const QByteArray written2 = m_program->readFile(QStringLiteral("成绩/课堂成绩2.txt"));
        QVERIFY(written2.startsWith(gb(QStringLiteral("7\r\n1\t总成绩\t14\r\n周俊杰\t\t2\r\n"))));
        const QByteArray written3 = m_program->readFile(QStringLiteral("成绩/课堂成绩3.txt"));
        QVERIFY(written3.startsWith(gb(QStringLiteral("8\r\n1\t总成绩\t16\r\n林博文\t\t2\r\n"))));
        QVERIFY(written3.endsWith(gb(QStringLiteral("郑雅静\t\t2\r\n"))));
        // The summary is the three group files in order, each preceded by three blank CRLF lines.
        // Written1 to written3 are reused here so that the summary is checked against the bytes
        // actually written.
        QCOMPARE(m_program->readFile(QStringLiteral("成绩/课堂成绩.xls")),
                 "\r\n\r\n\r\n" + written1 + "\r\n\r\n\r\n" + written2 + "\r\n\r\n\r\n" + written3);
    }

    void unwritableFileKeepsTheWindowOpen()
    {
        auto untouched = scoreFiles(*m_program);
        CPellorDlg dlg;
        changeSettings(dlg.lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Leaves student 1 of group 1 at 3 and the group total at 17, so a write that did happen
        // would show.
        gradeFirstStudent(dlg);
        // A folder where the group file should go cannot be replaced, not even by root.
        const QString blocked = m_program->file(QStringLiteral("成绩/课堂成绩2.txt"));
        QVERIFY(QFile::remove(blocked));
        // A directory with the group file's name makes the file impossible to write, whatever the
        // permissions.
        QVERIFY(QDir().mkdir(blocked));
        untouched.remove(QStringLiteral("课堂成绩2.txt"));

        QTest::mouseClick(dlg.m_btnSaveExit, Qt::LeftButton);
        // The failure message names the blocked path together with its reason. It is the only
        // prompt shown.
        QCOMPARE(m_prompt.texts(), QStringList{nothingSaved(blocked, QStringLiteral("这里不是文件，而是同名的文件夹或别的东西"))});
        QVERIFY(dlg.isVisible());
        // 0 is the result before any accept or reject, so the dialog has not finished.
        QCOMPARE(dlg.result(), 0);
        // No group has the lesson while another has not.
        QCOMPARE(scoreFiles(*m_program), untouched);
        QCOMPARE(shownFields(dlg), (QStringList{QStringLiteral("1"), kGroup1.first(), QStringLiteral("3"),
                                                QStringLiteral("17")}));
        // The tables are untouched: a second try after mending the folder saves the lesson.
        QVERIFY(QDir().rmdir(blocked));
        // After the folder is removed, the retry writes group 2 again from the tables in memory,
        // because its file no longer exists. The prompt count stays at 1, so the second save
        // showed nothing.
        QTest::mouseClick(dlg.m_btnSaveExit, Qt::LeftButton);
        QCOMPARE(m_prompt.shown.size(), 1);
        QVERIFY(!dlg.isVisible());
        QVERIFY(m_program->readFile(QStringLiteral("成绩/课堂成绩1.txt"))
                    .startsWith(gb(QStringLiteral("8\r\n1\t总成绩\t17\r\n王思远\t\t3\r\n"))));
        QVERIFY(m_program->readFile(QStringLiteral("成绩/课堂成绩2.txt"))
                    .startsWith(gb(QStringLiteral("7\r\n1\t总成绩\t14\r\n"))));
    }

    void fileThatReadsButCannotBeWrittenIsNamedAtTheSave()
    {
        const QString group2 = m_program->file(QStringLiteral("成绩/课堂成绩2.txt"));
        // Held in a unique_ptr so that resetting it, further down, makes the file writable again
        // partway through the test.
        auto readOnly = std::make_unique<UnwritableFile>(group2);
        // When the permission change does not stop this process from writing, inactive means there
        // is nothing to test.
        if (!readOnly->active())
            QSKIP("this file system lets root write every file");
        const auto before = scoreFiles(*m_program);
        CPellorDlg dlg;
        changeSettings(dlg.lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // It is read like any other, and so is every group after it.
        QVERIFY(m_prompt.shown.isEmpty());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Quorinde"));
        // Index 2 is group 3, which is zero-based. It is still read after the read-only file, with
        // its eight students.
        QCOMPARE(dlg.lesson().tables().m_nGroupCount[2], 8);
        gradeFirstStudent(dlg);

        QTest::mouseClick(dlg.m_btnSaveExit, Qt::LeftButton);
        // The save is refused before any file is written, naming the read-only group 2 file.
        QCOMPARE(m_prompt.texts(), QStringList{nothingSaved(group2, QStringLiteral("文件是只读的，不能写入"))});
        QVERIFY(dlg.isVisible());
        QCOMPARE(scoreFiles(*m_program), before);

        // The teacher lets the file be written and saves again: the lesson as it was graded.
        readOnly.reset();
        // The same window saves its tables, still holding the grade given before the failure:
        // group 1 now has total 17 and student 1 has 3.
        QTest::mouseClick(dlg.m_btnSaveExit, Qt::LeftButton);
        QCOMPARE(m_prompt.shown.size(), 1);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(m_program->readFile(QStringLiteral("成绩/课堂成绩1.txt"))
                    .startsWith(gb(QStringLiteral("8\r\n1\t总成绩\t17\r\n王思远\t\t3\r\n"))));
        QVERIFY(m_program->readFile(QStringLiteral("成绩/课堂成绩2.txt"))
                    .startsWith(gb(QStringLiteral("7\r\n1\t总成绩\t14\r\n"))));
    }

    void fileChangedDuringTheLessonIsNotOverwrittenUnasked()
    {
        CPellorDlg dlg;
        changeSettings(dlg.lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        gradeFirstStudent(dlg);
        // The teacher adds a student to group 2 in an editor; group 3 is saved again unchanged.
        const QString group2 = QStringLiteral("成绩/课堂成绩2.txt");
        // Adds a line to group 2 after the window read it.
        m_program->writeFile(group2, m_program->readFile(group2) + gb(QStringLiteral("新同学\r\n")));
        const QString group3 = QStringLiteral("成绩/课堂成绩3.txt");
        // Group 3 is rewritten byte for byte. Because it is not listed in the question, the check
        // compares file contents, not write times.
        m_program->writeFile(group3, m_program->readFile(group3));
        const auto edited = scoreFiles(*m_program);

        // 否: nothing at all is written, and the lesson stays on screen to be saved later.
        const QString question = QStringLiteral("以下成绩文件在本节课中被修改过，和程序读入时不同：\n")
            + m_program->scoreDir() + QStringLiteral("课堂成绩2.txt\n是否用本节课的成绩覆盖这些文件？选“否”则不保存任何文件，"
                                                     "本节课的成绩仍在窗口中。");
        // 否 to the overwrite question: nothing is written and the window keeps the graded lesson.
        m_prompt.answerNext(Prompt::No);
        QTest::mouseClick(dlg.m_btnSaveExit, Qt::LeftButton);
        QCOMPARE(m_prompt.texts(), QStringList{question});
        QCOMPARE(m_prompt.shown.first().buttons, Prompt::YesNo);
        QVERIFY(dlg.isVisible());
        QCOMPARE(scoreFiles(*m_program), edited);
        QCOMPARE(shownFields(dlg), (QStringList{QStringLiteral("1"), kGroup1.first(), QStringLiteral("3"),
                                                QStringLiteral("17")}));

        // 是: the lesson's copy is written over it, as over every other group's file.
        m_prompt.clear();
        // 是 writes the window's tables over every file, including the edited one. The line added
        // in the editor is therefore gone.
        m_prompt.answerNext(Prompt::Yes);
        QTest::mouseClick(dlg.m_btnSaveExit, Qt::LeftButton);
        QCOMPARE(m_prompt.texts(), QStringList{question});
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(m_program->readFile(group2).startsWith(gb(QStringLiteral("7\r\n1\t总成绩\t14\r\n"))));
        QVERIFY(!m_program->readFile(group2).contains(gb(QStringLiteral("新同学"))));
        QVERIFY(m_program->readFile(QStringLiteral("成绩/课堂成绩1.txt"))
                    .startsWith(gb(QStringLiteral("8\r\n1\t总成绩\t17\r\n"))));
    }

    void aSaveCutShortIsFinishedWhenTheWindowStarts()
    {
        // The program was stopped in 保存并退出 after the summary and group 1 took the lesson.
        QVERIFY(saveCutShort(m_program->path(), 3));
        CPellorDlg dlg;
        // The constructor finishes that save before reading the groups and names the two files it
        // wrote.
        QCOMPARE(m_prompt.texts(),
            QStringList {
                QStringLiteral("上次“保存并退出”没有做完（程序被中断）。"
                               "现在已经补写了以下文件，所有小组的成绩文件和汇总表都记有那节课了：\n")
                + m_program->scoreDir() + QStringLiteral("课堂成绩2.txt\n") + m_program->scoreDir()
                + QStringLiteral("课堂成绩3.txt") });
        // An application box, because the window is not yet up to own it.
        QVERIFY(m_prompt.shown.first().applicationBox);
        // Finished before the groups were read: every group starts from that lesson.
        for (int g = 0; g < 3; ++g)
            QCOMPARE(dlg.lesson().tables().m_nLessonCount[g], 1);
        QCOMPARE(dlg.lesson().tables().m_vecTotalScore[1].at(1), 5);
        QCOMPARE(dlg.m_editGroup->text(), QStringLiteral("32"));

        // Stopped again, and group 3 touched up in an editor since: the window asks before that
        // edit is lost; 否 keeps it and finishes the other files.
        QVERIFY(saveCutShort(m_program->path(), 3));
        const QString group3 = QStringLiteral("成绩/课堂成绩3.txt");
        const QByteArray edited = m_program->readFile(group3) + gb(QStringLiteral("新同学\r\n"));
        m_program->writeFile(group3, edited);
        m_prompt.clear();
        // 否 to the overwrite question keeps the edited group 3 file as it is.
        m_prompt.answerNext(Prompt::No);
        CPellorDlg again;
        const QString cutShort = QStringLiteral("上次“保存并退出”没有做完（程序被中断）。");
        // Two prompts follow: the question (Yes/No) and a report that lists group 2 as written and
        // group 3 as kept.
        QCOMPARE(m_prompt.texts(),
            (QStringList { cutShort + QStringLiteral("以下成绩文件在那以后被改过或删掉了：\n")
                    + m_program->file(group3)
                    + QStringLiteral("\n是否用那节课的成绩覆盖这些文件？选“是”覆盖，文件里的改动会丢失；"
                                     "选“否”保留这些文件现在的样子，它们不补记那节课，其余文件照样补写。"),
                cutShort + QStringLiteral("现在已经补写了以下文件：\n") + m_program->scoreDir()
                    + QStringLiteral("课堂成绩2.txt\n以下文件在那以后被改过或删掉了，按你的选择保留了现在的样子，"
                                     "没有补记那节课：\n")
                    + m_program->file(group3) }));
        QCOMPARE(m_prompt.shown.first().buttons, Prompt::YesNo);
        QVERIFY(m_prompt.shown.last().applicationBox);
        // The edited bytes are unchanged.
        QCOMPARE(m_program->readFile(group3), edited);
        QCOMPARE(again.lesson().tables().m_nLessonCount[1], 2);
        QCOMPARE(again.lesson().tables().m_nLessonCount[2], 1);
    }

    void failedGroupLoadKeepsTheTemplateTitle()
    {
        // Group 2's missing file makes the window report a read failure while it is constructed.
        QVERIFY(QFile::remove(m_program->file(QStringLiteral("成绩/课堂成绩2.txt"))));
        CPellorDlg dlg;
        QCOMPARE(m_prompt.texts(),
                 QStringList{m_program->scoreDir() + QStringLiteral("课堂成绩2.txt")
                             + QStringLiteral(" 读取失败，请检查此文件，或小组数目设置不合理")});
        // The title stays the template's, not the one shown after a successful read.
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Marlowen"));
        QCOMPARE(dlg.m_comboNumber->count(), 0);
        // Two entries in the group list and no student numbers after the failure.
        QCOMPARE(dlg.m_comboGroup->count(), 2);

        // With no group read there is nothing to save: 保存并退出 names the file that failed,
        // not a group count that is fine, and writes nothing.
        QVERIFY(QFile::remove(m_program->file(QStringLiteral("成绩/课堂成绩1.txt"))));
        const auto before = scoreFiles(*m_program);
        m_prompt.clear();
        CPellorDlg none;
        // 保存并退出 repeats the constructor's read-failure message, giving two identical prompts, and
        // writes nothing.
        none.m_btnSaveExit->click();
        QCOMPARE(m_prompt.texts(), QStringList(2, m_program->scoreDir() + QStringLiteral("课堂成绩1.txt")
                                                      + QStringLiteral(" 读取失败，请检查此文件，或小组数目设置不合理")));
        QCOMPARE(scoreFiles(*m_program), before);
    }

    void backgroundFallsBack()
    {
        // A file with this name exists but holds no picture.
        m_program->writeFile(QStringLiteral("res/photo/notes.bmp"), "not a picture");
        CPellorDlg dlg;
        QVERIFY(m_prompt.shown.isEmpty());
        const QString fallback = m_program->file(QStringLiteral("res/photo/1.bmp"));

        // Returns true after falling back to 1.bmp, reporting the load failure once.
        QVERIFY(dlg.LoadBackground(m_program->file(QStringLiteral("res/photo/notes.bmp"))));
        QCOMPARE(m_prompt.texts(), QStringList{QStringLiteral("无法从流中装载图片!")});
        QCOMPARE(dlg.backBrush(), fallback);
        QVERIFY(!dlg.m_brushBack.texture().isNull());

        // A missing file says nothing; with the fallback gone too the old picture stays.
        m_prompt.clear();
        // The cache key identifies the pixmap held by the brush. An unchanged key means the old
        // picture stays after the failed load.
        const qint64 before = dlg.m_brushBack.texture().cacheKey();
        QVERIFY(QFile::remove(fallback));
        // A missing file fails quietly with false, and the old brush texture is kept.
        QVERIFY(!dlg.LoadBackground(m_program->file(QStringLiteral("res/photo/missing.jpg"))));
        QVERIFY(m_prompt.shown.isEmpty());
        QCOMPARE(dlg.m_brushBack.texture().cacheKey(), before);
    }

    void pictureStretchedOverTheScreen()
    {
        // Four colours, one to a quarter of the screen; the window is made larger than the
        // screen, so that the picture starts again beyond it, as a pattern brush repeats.
        QImage picture(2, 2, QImage::Format_RGB32);
        const QColor topLeft(200, 0, 0), topRight(0, 200, 0), bottomLeft(0, 0, 200), bottomRight(200, 200, 0);
        picture.setPixelColor(0, 0, topLeft);
        picture.setPixelColor(1, 0, topRight);
        picture.setPixelColor(0, 1, bottomLeft);
        picture.setPixelColor(1, 1, bottomRight);
        // A 2 × 2 picture stretched over the screen gives each colour one quarter of it.
        QVERIFY(picture.save(m_program->file(QStringLiteral("res/photo/quarters.png"))));
        const QByteArray path = m_program->file(QStringLiteral("res/photo/quarters.png")).toUtf8();
        m_program->writeFile(QStringLiteral("res/set.ini"),
                             "[NumOfClass]\r\nNumOfClass=3\r\n[backBrush]\r\nbackBrush=" + path + "\r\n");
        CPellorDlg dlg;
        for (QWidget *control : dlg.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            control->hide();
        const QSize screen = Screen::size();
        // 40 and 30 pixels beyond the screen size show how the brush repeats past the first
        // screen.
        dlg.resize(screen.width() + 40, screen.height() + 30);
        const QImage shot = dlg.grab().toImage();
        const int w = screen.width();
        const int h = screen.height();
        // The corners and quarter points of the screen each fall into their own colour's quarter.
        QCOMPARE(shot.pixelColor(0, 0), topLeft);
        QCOMPARE(shot.pixelColor(w / 4, h / 4), topLeft);
        QCOMPARE(shot.pixelColor(w * 3 / 4, 0), topRight);
        QCOMPARE(shot.pixelColor(w - 1, h / 4), topRight);
        QCOMPARE(shot.pixelColor(0, h * 3 / 4), bottomLeft);
        QCOMPARE(shot.pixelColor(w - 1, h - 1), bottomRight);
        // At x = w + 20 the brush has started again at its left edge, in the top-left colour.
        QCOMPARE(shot.pixelColor(w + 20, 10), topLeft);
        QCOMPARE(shot.pixelColor(10, h + 15), topLeft);
        // The same holds past both edges at once.
        QCOMPARE(shot.pixelColor(w + 20, h + 15), topLeft);
    }

    void noPictureAtAllShowsThePlainWindow()
    {
        QVERIFY(QFile::remove(m_program->file(QStringLiteral("res/photo/1.bmp"))));
        CPellorDlg dlg;
        QVERIFY(m_prompt.shown.isEmpty());
        // With no picture at all the brush is NoBrush and no message is shown.
        QCOMPARE(dlg.m_brushBack.style(), Qt::NoBrush);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Quorinde"));
    }

    void fontsFollowTheWidth()
    {
        CPellorDlg dlg;
        // 0 until the first resize. That resize only records the width and does not rescale.
        QCOMPARE(dlg.m_nOldCx, 0);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The first resize only records the size.
        QCOMPARE(dlg.m_nOldCx, dlg.width());
        QCOMPARE(dlg.m_nFontHeight, 30);
        QCOMPARE(dlg.m_editName->font().pixelSize(), 30);

        const int width = dlg.width();
        // Doubling the width gives a scale of 2.0, so the fields' fonts go from 30 to 60 pixels.
        dlg.resize(width * 2, dlg.height());
        QTRY_COMPARE(dlg.m_nOldCx, width * 2);
        QCOMPARE(dlg.m_fScaleX, 2.0f);
        QCOMPARE(dlg.m_nFontHeight, 60);
        for (QWidget *field : std::initializer_list<QWidget *>{dlg.m_editName, dlg.m_editPersonal,
                                                               dlg.m_editGroup, dlg.m_comboNumber})
            QCOMPARE(field->font().pixelSize(), 60);
        // This label scales along with the fields.
        QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("static1027"))->font().pixelSize(), 60);
        // The buttons and the group list keep the font they were given; nothing moves.
        QCOMPARE(dlg.m_btnRandom->font().pixelSize(), 30);
        QCOMPARE(dlg.m_comboGroup->font().pixelSize(), 30);
        const QPoint place = dlg.m_editName->pos();

        // 2.5 times the first width gives 30 × 2.5 = 75 pixels, with the name field still in the
        // same place.
        dlg.resize(width * 2 + width / 2, dlg.height());
        QTRY_COMPARE(dlg.m_nOldCx, width * 2 + width / 2);
        QCOMPARE(dlg.m_nFontHeight, 75);
        QCOMPARE(dlg.m_editName->font().pixelSize(), 75);
        QCOMPARE(dlg.m_editName->pos(), place);
    }

    // Two rows: nine groups, more than the demo has files for, and none at all.
    void groupCountThatReadsNothingCostsNoFile_data()
    {
        QTest::addColumn<QByteArray>("count");
        QTest::newRow("nine") << QByteArray("9");
        QTest::newRow("none") << QByteArray("0");
    }

    void groupCountThatReadsNothingCostsNoFile()
    {
        QFETCH(QByteArray, count);
        QByteArray ini = m_program->readFile(QStringLiteral("res/set.ini"));
        // Changes only the count in the demo settings and leaves every other key as it was.
        ini.replace("NumOfClass=3", "NumOfClass=" + count);
        m_program->writeFile(QStringLiteral("res/set.ini"), ini);
        const auto before = scoreFiles(*m_program);
        CPellorDlg dlg;
        changeSettings(dlg.lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The window reports an invalid group count once, when it is shown.
        QCOMPARE(m_prompt.texts(), QStringList{QStringLiteral("小组数目 不合理，请重新设置")});

        // Nothing was read, so nothing is written: no group emptied, none created, the
        // summary left as it is, and the window stays for the teacher to mend the setting.
        QTest::mouseClick(dlg.m_btnSaveExit, Qt::LeftButton);
        // Saving shows the same message again and writes nothing, so the window stays open.
        QCOMPARE(m_prompt.texts(), QStringList(2, QStringLiteral("小组数目 不合理，请重新设置")));
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.result(), 0);
        QCOMPARE(scoreFiles(*m_program), before);
        // With nothing to save the close box ends at once.
        QVERIFY(dlg.close());
        QCOMPARE(m_prompt.shown.size(), 2);
        QCOMPARE(scoreFiles(*m_program), before);
    }

    void noLineOfAScoreFileIsLost()
    {
        // A saved file with a name typed in, a roster with lines beyond its count and a blank
        // line, and a roster saved as UTF-8 without a mark.
        m_program->writeGbText(QStringLiteral("成绩/课堂成绩1.txt"),
                               QStringLiteral("3\r\n2\t总成绩\t8\r\n王思远\t\t4\r\n李欣怡\r\n张浩然\t\t4\r\n"));
        // Group 2 declares 2 students, has a blank line between names, and has two more lines
        // after the second name.
        m_program->writeGbText(QStringLiteral("成绩/课堂成绩2.txt"),
                               QStringLiteral("2\r\n0\r\n周俊杰\r\n\r\n吴梦瑶\r\n孙浩宇\r\n备注：转学\r\n"));
        // Group 3 is written as UTF-8, with no byte order mark.
        m_program->writeFile(QStringLiteral("成绩/课堂成绩3.txt"),
                             QStringLiteral("2\r\n0\r\n林博文\r\n郑雅静\r\n").toUtf8());
        CPellorDlg dlg;
        changeSettings(dlg.lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        QVERIFY(m_prompt.shown.isEmpty());
        QCOMPARE(dlg.lesson().tables().m_vecNames[0].at(1), QStringLiteral("李欣怡"));
        // Only the declared count of names is read, and the blank line is skipped.
        QCOMPARE(dlg.lesson().tables().m_vecNames[1], QStringList({QStringLiteral("周俊杰"), QStringLiteral("吴梦瑶")}));
        QCOMPARE(dlg.lesson().tables().m_vecNames[2], QStringList({QStringLiteral("林博文"), QStringLiteral("郑雅静")}));
        // The handler is called explicitly after the index is set.
        dlg.m_comboGroup->setCurrentIndex(2);
        dlg.OnCbnSelchangeGroup();
        dlg.m_comboNumber->setCurrentIndex(1);
        dlg.OnCbnSelchangeStudent();
        QCOMPARE(dlg.m_editName->text(), QStringLiteral("郑雅静"));

        QTest::mouseClick(dlg.m_btnSaveExit, Qt::LeftButton);
        QVERIFY(m_prompt.shown.isEmpty());
        // Base score 2 goes to each student: 4 + 2 = 6, 0 + 2 = 2, and 4 + 2 = 6. The total is 8 +
        // 3 × 2 = 14, with lessons 2 → 3.
        QCOMPARE(m_program->readFile(QStringLiteral("成绩/课堂成绩1.txt")),
                 gb(QStringLiteral("3\r\n3\t总成绩\t14\r\n王思远\t\t6\r\n李欣怡\t\t2\r\n张浩然\t\t6\r\n")));
        // Group 2 gets one lesson with total 4 = 2 × 2. The lines beyond the count are kept word
        // for word after the named students.
        QCOMPARE(m_program->readFile(QStringLiteral("成绩/课堂成绩2.txt")),
                 gb(QStringLiteral("2\r\n1\t总成绩\t4\r\n周俊杰\t\t2\r\n吴梦瑶\t\t2\r\n孙浩宇\r\n备注：转学\r\n")));
        // The UTF-8 file is rewritten in the code page.
        QCOMPARE(m_program->readFile(QStringLiteral("成绩/课堂成绩3.txt")),
                 gb(QStringLiteral("2\r\n1\t总成绩\t4\r\n林博文\t\t2\r\n郑雅静\t\t2\r\n")));

        // Read again, the kept lines are still not called on and still there after the next save.
        CPellorDlg again;
        changeSettings(again.lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        QCOMPARE(again.lesson().tables().m_nGroupCount[1], 2);
        // A second save adds 2 again, so group 2's second student reaches 4, and the kept lines
        // are still at the end.
        QTest::mouseClick(again.m_btnSaveExit, Qt::LeftButton);
        QVERIFY(m_program->readFile(QStringLiteral("成绩/课堂成绩2.txt"))
                    .endsWith(gb(QStringLiteral("吴梦瑶\t\t4\r\n孙浩宇\r\n备注：转学\r\n"))));
    }

    void rosterOfNamesAloneIsReportedAndKeptWhole()
    {
        // Twelve names typed into a plain editor, saved in the code page and in UTF-8.
        QString names;
        for (const char *name : {"王小明", "李华", "张伟", "刘洋", "陈静", "杨帆", "赵磊", "黄丽", "周杰", "吴敏",
                                 "徐涛", "孙悦"})
            names += QString::fromUtf8(name) + QStringLiteral("\r\n");
        // Same names in the code page for group 2 and in UTF-8 for group 3, neither with a header
        // line.
        m_program->writeGbText(QStringLiteral("成绩/课堂成绩2.txt"), names);
        m_program->writeFile(QStringLiteral("成绩/课堂成绩3.txt"), names.toUtf8());
        const auto before = scoreFiles(*m_program);

        CPellorDlg dlg;
        changeSettings(dlg.lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        // One message names both files that could not be read as score files.
        QCOMPARE(m_prompt.texts(), QStringList{GroupScoreFile::unrecognisedMessage(
                                       {m_program->scoreDir() + QStringLiteral("课堂成绩2.txt"),
                                        m_program->scoreDir() + QStringLiteral("课堂成绩3.txt")})});
        // The message states what its first line should hold.
        QVERIFY(m_prompt.lastText().contains(QStringLiteral("第1行应是小组人数")));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Quorinde"));
        // The groups still count as 3, since group 1 reads normally.
        QCOMPARE(dlg.m_comboGroup->count(), 3);
        QCOMPARE(dlg.m_comboNumber->count(), 8);
        // A group left out shows no score: its file holds its score, not a 0.
        dlg.m_comboGroup->setCurrentIndex(1);
        dlg.OnCbnSelchangeGroup();
        // All four fields are empty for group 2, which is not called on.
        QCOMPARE(shownFields(dlg), QStringList(4, QString()));
        QCOMPARE(dlg.m_comboNumber->count(), 0);

        m_prompt.clear();
        QTest::mouseClick(dlg.m_btnSaveExit, Qt::LeftButton);
        // Save asks nothing and accepts.
        QVERIFY(m_prompt.shown.isEmpty());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const auto after = scoreFiles(*m_program);
        // Groups 2 and 3 keep their bytes, and only group 1 is written.
        QCOMPARE(after.value(QStringLiteral("课堂成绩2.txt")), before.value(QStringLiteral("课堂成绩2.txt")));
        QCOMPARE(after.value(QStringLiteral("课堂成绩3.txt")), before.value(QStringLiteral("课堂成绩3.txt")));
        QVERIFY(after.value(QStringLiteral("课堂成绩1.txt")).startsWith(gb(QStringLiteral("8\r\n1\t总成绩\t16\r\n"))));
    }

    void closeBoxAsksWhileGradesAreUnsaved()
    {
        const QString question = QStringLiteral("本节课的成绩尚未保存，是否保存？");
        const auto before = scoreFiles(*m_program);
        CPellorDlg dlg;
        changeSettings(dlg.lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        gradeFirstStudent(dlg);
        QVERIFY(dlg.lesson().isUnsaved());

        // 取消 keeps the window and the lesson.
        m_prompt.answerNext(Prompt::Cancel);
        QVERIFY(!dlg.close());
        QVERIFY(dlg.isVisible());
        QCOMPARE(m_prompt.shown.size(), 1);
        QCOMPARE(m_prompt.shown.first().text, question);
        // The close question has three buttons and is not an application box.
        QCOMPARE(m_prompt.shown.first().buttons, Prompt::YesNoCancel);
        QVERIFY(!m_prompt.shown.first().applicationBox);
        m_prompt.answerNext(Prompt::Cancel);
        // ExitProgram returns false on 取消 as well.
        QVERIFY(!dlg.ExitProgram());
        QCOMPARE(scoreFiles(*m_program), before);

        // 是 with a save that fails keeps the window too, with the reason.
        const QString blocked = m_program->file(QStringLiteral("成绩/课堂成绩2.txt"));
        QVERIFY(QFile::remove(blocked));
        QVERIFY(QDir().mkdir(blocked));
        m_prompt.clear();
        // 是 starts a save, which fails on the blocked folder and shows a second prompt with the
        // reason.
        m_prompt.answerNext(Prompt::Yes);
        QVERIFY(!dlg.close());
        QVERIFY(dlg.isVisible());
        QCOMPARE(m_prompt.shown.size(), 2);
        QVERIFY(m_prompt.lastText().startsWith(QStringLiteral("以下成绩文件未能保存")));
        QVERIFY(QDir().rmdir(blocked));
        // Restores group 2's original bytes, so the next save finds the file as it was read.
        m_program->writeFile(QStringLiteral("成绩/课堂成绩2.txt"), before.value(QStringLiteral("课堂成绩2.txt")));

        // 是 does what "保存并退出" does.
        m_prompt.clear();
        m_prompt.answerNext(Prompt::Yes);
        // 是 then saves and closes, showing only the question.
        QVERIFY(dlg.close());
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(m_prompt.texts(), QStringList{question});
        QVERIFY(m_program->readFile(QStringLiteral("成绩/课堂成绩1.txt"))
                    .startsWith(gb(QStringLiteral("8\r\n1\t总成绩\t17\r\n王思远\t\t3\r\n"))));
        // After saving, the lesson is no longer unsaved.
        QVERIFY(!dlg.lesson().isUnsaved());
    }

    void closeBoxWithoutSaving()
    {
        const auto before = scoreFiles(*m_program);
        {
            // 否 ends the lesson unsaved, as the close box always did.
            CPellorDlg dlg;
            changeSettings(dlg.lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            gradeFirstStudent(dlg);
            // 否 rejects and writes nothing.
            m_prompt.answerNext(Prompt::No);
            QVERIFY(dlg.close());
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            QCOMPARE(m_prompt.texts(), QStringList{QStringLiteral("本节课的成绩尚未保存，是否保存？")});
            QCOMPARE(scoreFiles(*m_program), before);
        }
        {
            // Saved, there is nothing left to ask about.
            m_prompt.clear();
            CPellorDlg dlg;
            changeSettings(dlg.lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
            gradeFirstStudent(dlg);
            changeSettings(dlg.lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
            // SaveAndExit returns true and clears the unsaved state, so ExitProgram then returns
            // true without any prompt.
            QVERIFY(dlg.SaveAndExit());
            QVERIFY(!dlg.lesson().isUnsaved());
            QVERIFY(dlg.ExitProgram());
            QVERIFY(m_prompt.shown.isEmpty());
        }
    }

    void fontReturnsToItsSizeAfterResizes()
    {
        CPellorDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QSize start = dlg.size();
        // 137 percent of the width gives a larger font, and the loop below returns to the start
        // width and widens again, ten times over.
        dlg.resize(start.width() * 137 / 100, start.height());
        QTRY_COMPARE(dlg.m_nOldCx, start.width() * 137 / 100);
        const int wide = dlg.m_nFontHeight;
        QVERIFY(wide > 30);
        for (int i = 0; i < 10; ++i) {
            dlg.resize(start);
            QTRY_COMPARE(dlg.m_nOldCx, start.width());
            // Back at the start width the font is exactly 30 again each time. The height is taken
            // from the base size, so rounding errors cannot pile up over the loop.
            QCOMPARE(dlg.m_nFontHeight, 30);
            QCOMPARE(dlg.m_editName->font().pixelSize(), 30);
            dlg.resize(start.width() * 137 / 100, start.height());
            QTRY_COMPARE(dlg.m_nOldCx, start.width() * 137 / 100);
            QCOMPARE(dlg.m_nFontHeight, wide);
        }
        dlg.resize(start.width() * 3 / 4, start.height());
        QTRY_COMPARE(dlg.m_nOldCx, start.width() * 3 / 4);
        // 30 × 3 / 4 = 22.5 is rounded down to 22.
        QCOMPARE(dlg.m_nFontHeight, 22);
        QCOMPARE(dlg.m_editPersonal->font().pixelSize(), 22);
    }

    void aboutBoxFromTheWindowMenu()
    {
        CPellorDlg dlg;
        auto about = dlg.findChild<QAction *>(QStringLiteral("actionAbout"));
        QVERIFY(about);
        // The About action is one of the window's actions.
        QVERIFY(dlg.actions().contains(about));
        QCOMPARE(about->text(), QStringLiteral("&About Quorinde..."));
        QString shown;
        TestSupport::whenModal([&shown](QWidget *w) {
            auto box = qobject_cast<CAboutDlg *>(w);
            if (!box)
                return;
            // Title and label text are joined by '|' for a single comparison.
            shown = box->windowTitle() + u'|' + box->m_staticTitle->text();
            QVERIFY(box->m_staticIcon->pixmap().width() > 0);
            // Closes the box with its OK button.
            QTest::mouseClick(box->m_btnOk, Qt::LeftButton);
        });
        about->trigger();
        QCOMPARE(shown, QStringLiteral("About Quorinde|Quorinde, Version 3.1"));
        // Every message box of the program bears the name of its title.
        PellorStartup::prepareApplication();
        QCOMPARE(QApplication::applicationName(), dlg.windowTitle());
    }

    void opensTheRecords()
    {
        CPellorDlg main;
        // Clicking this button opens the records window, a CStudentInfoDlg, modally.
        auto button = main.findChild<QPushButton *>(QStringLiteral("button1045"));
        QVERIFY(button && button->isEnabled());
        bool opened = false;
        TestSupport::whenModal([&opened](QWidget *window) {
            opened = qobject_cast<CStudentInfoDlg *>(window) != nullptr;
            // The callback closes the window so that click() returns.
            window->close();
        });
        button->click();
        QVERIFY(opened);
    }

    void lessonPlanOpensTheBrowserOnceAndShowsItAgain()
    {
        CPellorDlg main;
        auto button = main.findChild<QPushButton *>(QStringLiteral("button1043"));
        QVERIFY(button && button->isEnabled());
        button->click();
        // The lesson-plan browser is kept in m_dlgQuestion as a modeless child of the main window.
        CQuestionDlg *browser = main.m_dlgQuestion;
        QVERIFY(browser && browser->isVisible());
        // The frame is placed at 0,0, so the client area starts below the title bar.
        QTRY_COMPARE(browser->frameGeometry().topLeft(), QPoint(0, 0));
        QVERIFY(browser->geometry().top() > 0);
        QCOMPARE(browser->parentWidget(), &main);
        QVERIFY(m_program->exists(QStringLiteral("Content.db")));
        // With no Content.db, the browser creates an empty one and shows three prompts in order.
        QCOMPARE(m_prompt.texts(),
                 (QStringList{QStringLiteral("没有找到 Content.db，现在新建一个空的 Content.db。\n文件：%1")
                                  .arg(QDir::toNativeSeparators(m_program->file(QStringLiteral("Content.db")))),
                              QStringLiteral("数据库为空"), QStringLiteral("请先选择课目")}));

        // The current tab is changed before closing, to check that reopening keeps it.
        browser->m_tabSheet->setCurrentIndex(1);
        browser->close();
        QVERIFY(!browser->isVisible());
        m_prompt.clear();
        button->click();
        // A second click shows the same browser instance again.
        QCOMPARE(main.m_dlgQuestion, browser);
        QVERIFY(browser->isVisible());
        QCOMPARE(browser->m_tabSheet->currentIndex(), 1);
        // Reopening does not reload the course page, and no prompts are shown.
        QCOMPARE(browser->m_pageKemu->m_nLoadCount, 1);
        QVERIFY(m_prompt.shown.isEmpty());
        // Clears the content connection left on the application object, so the next test starts
        // with none for its new folder.
        theApp().m_pConnection.reset();
    }

private:
    // The message of a save that wrote no file because of the one named.
    static QString nothingSaved(const QString &path, const QString &reason)
    {
        // The reason is set in full-width brackets after the path, as the message shows it.
        return GroupScoreFile::saveFailureMessage({path + u'（' + reason + u'）'});
    }

    // Number, name, personal score and group score as the window shows them.
    static QStringList shownFields(const CPellorDlg &dlg)
    {
        // Returned in the order number, name, personal score, group score.
        return {dlg.m_comboNumber->currentText(), dlg.m_editName->text(), dlg.m_editPersonal->text(),
                dlg.m_editGroup->text()};
    }

    // Puts student 1 of group 1 on call and grades "非常好" (+1) through the grading dialog.
    void gradeFirstStudent(CPellorDlg &dlg)
    {
        // Each index change is followed by an explicit call to the handler that applies it.
        dlg.m_comboGroup->setCurrentIndex(0);
        dlg.OnCbnSelchangeGroup();
        dlg.m_comboNumber->setCurrentIndex(0);
        dlg.OnCbnSelchangeStudent();
        // Registered before OnBnClickedPresent opens the grading dialog, and clicks its button at
        // index 3.
        TestSupport::whenModal([](QWidget *grading) { TestSupport::clickButton(grading, 3); });
        dlg.OnBnClickedPresent();
        // Base 2 plus 1 gives 3.
        QCOMPARE(dlg.lesson().tables().m_vecTotalScore[0].at(0), 3);
    }

    // The application object the window reaches through theApp(). It is constructed before the
    // folder and outlives every test.
    CPellorApp m_app;
    std::unique_ptr<TempProgramFolder> m_program;
    ScriptedPrompt m_prompt;
};

// Builds the widget test main for this suite.
PELLOR_WIDGET_TEST_MAIN(TestPellorDlg)
#include "tst_pellordlg.moc"
