/*
 * Drives the records window's score tab as a teacher would, and checks its list, summary, photo,
 * edit and settings dialogs against a student database built fresh for each test. init writes a
 * settings file into a temporary program folder and opens the database. It then imports a
 * three-student group with counts, copies it into a second semester, adds an empty group and opens
 * the window; cleanup tears these down in reverse. Tests reach a semester by clicking its row on
 * the groups tab before switching to the score tab. They answer each modal form through a callback
 * registered before the handler that opens it, and read back the prompts that ScriptedPrompt
 * collects.
 */
#include "FileSizeLimit.h"
#include "ListClicks.h"
#include "ModalHelper.h"
#include "ScriptedPrompt.h"
#include "TempProgramFolder.h"
#include "TestMain.h"

#include "application/CPellorApp.h"
#include "controls/CListCtrlCl.h"
#include "controls/CListCtrlEx.h"
#include "controls/CTabSheet.h"
#include "records/CStuBanjiPage.h"
#include "records/CStudentEditScoreDlg.h"
#include "records/CStudentInfoDlg.h"
#include "records/CStudentPellorScorePage.h"
#include "records/PhotoFrame.h"
#include "records/core/RecordsSelection.h"
#include "records/core/StudentDatabase.h"
#include "records/core/StudentStore.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

namespace {

// Finds a form's line edit by its control ID, which the forms expose as the object name
// "edit<ID>"; the result is null when the form has no such field.
QLineEdit *edit(QWidget *form, int id)
{
    return form->findChild<QLineEdit *>(QStringLiteral("edit%1").arg(id));
}

// Encodes a solid image as BMP bytes so a student can be given a photo of known size; the 96×144
// photo used below has the 2:3 shape the frame's scaling is checked against.
QByteArray bitmap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The weights' settings of each test: 基本分 0, the other five at their defaults.
const QByteArray kSettings = "[Score]\r\nBasicScore=0\r\n";

// Flattens the six weights into one list, in the order the settings dialog's fields are read
// below, so a single QCOMPARE checks them all.
QList<float> weightsOf(const ScoreWeights &w)
{
    return {w.m_fBasicScore, w.m_fMaxScore,    w.m_fYouxiu,
            w.m_fLiangScore, w.m_fJiayouScore, w.m_fKuangkeScore};
}

} // namespace

class TestScorePage : public QObject
{
    Q_OBJECT

    CPellorApp m_app;
    // Holds res/set.ini and Student.db; it is destroyed last in cleanup, after the connection is
    // closed.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<CStudentInfoDlg> m_dlg;
    // Not owned: it points into m_dlg and is valid only until m_dlg is reset.
    CStudentPellorScorePage *m_page = nullptr;
    // The group ID from the import also serves as the ID of the group's first semester, so the SQL
    // below names its score table 课堂成绩表<m_group>.
    int m_group = 0;        // 2020 / 1班: semester 上 with counts, 下 copied without
    int m_copied = 0;       // 下
    int m_emptyGroup = 0;   // 2021 / 空班, listed last: current when the window opens

    // Built on each call from the app's current connection, so it always follows the connection
    // init opened.
    StudentStore store() const { return StudentStore(*theApp().m_pStudentConnection); }
    const Database &db() const { return *theApp().m_pStudentConnection; }
    CListCtrlCl *list() const { return m_page->m_listScores; }

    // Each row's cells joined by spaces, in column order 学号 姓名 分数 优秀 良 加油 旷课, e.g. "1 甲 8 3 2 1
    // 0".
    QStringList listed() const
    {
        QStringList out;
        for (int row = 0; row < list()->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list()->GetColumnCount(); ++column)
                cells << list()->GetItemText(row, column);
            out << cells.join(u' ');
        }
        return out;
    }

    void clickRow(int row)
    {
        // Clicks the name column with the mouse, so the page's click handling runs as it does for
        // a teacher.
        TestSupport::clickCell(list(), row, 1);
    }

    void selectRow(int row)
    {
        // Selects a row without any click, for handlers that act only on the selection.
        list()->clearSelection();
        list()->SetItemSelected(row, true);
    }

    // The groups page's row, then the score tab, as the teacher goes.
    void showSemester(int groupsRow)
    {
        // Tab 0 is the groups page and tab 2 the score page. Groups rows are 0 for 2020/1班/上, 1
        // for its copied 下 and 2 for the 2021 空班.
        CListCtrlEx *groups = m_dlg->m_pageBanji->m_listGroups;
        m_dlg->m_tabSheet->setCurrentIndex(0);
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, {},
                          groups->visualRect(groups->model()->index(groupsRow, 2)).center());
        m_dlg->m_tabSheet->setCurrentIndex(2);
    }

    // Runs "设置" with the fields answered by fill, which ends with a button click.
    void runSettings(const std::function<void(QWidget *)> &fill)
    {
        // Arranged before the call because the settings form is modal and the handler does not
        // return until it is closed.
        TestSupport::whenModal(fill);
        m_page->OnBnClickedSettings();
    }

private slots:
    void init()
    {
        // Drops any connection left from an earlier test, so the open below uses the new folder's
        // Student.db instead of taking over the published connection.
        theApp().m_pStudentConnection.reset();
        m_folder = std::make_unique<TempProgramFolder>();
        // Written before the settings are loaded, so each test starts with 基本分 0 and the other
        // weights at their defaults: max 100, 优秀 2, 良 1, 加油 0.5, 旷课 −2.
        m_folder->writeFile(QStringLiteral("res/set.ini"), kSettings);
        theApp().settings().Load(settingsPath());
        QVERIFY(StudentDatabase::open(theApp().m_pStudentConnection).failure.isEmpty());
        const StudentStore s = store();
        m_group = s.importGroup({2020, QStringLiteral("1班"), QStringLiteral("上")},
                                {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}, QStringLiteral("男"))
                      .groupId;
        // The 下 semester copies the group's roster; its score rows start without counts, which the
        // list shows as 0.
        m_copied = s.addSemester({2020, QStringLiteral("1班"), QStringLiteral("下")}, m_group).classId;
        m_emptyGroup = s.importGroup({2021, QStringLiteral("空班"), QStringLiteral("上")}, {}, {}).groupId;
        // After the student number come 优秀, 良, 一般 and 旷课. With the default weights 甲 scores
        // 6+2+0.5 = 8.5, listed as 8; 乙's 60×2 = 120 is held at the max 100; 丙 scores 5×(−2) =
        // −10.
        s.updateCounts(m_group, 1, 3, 2, 1, 0);
        s.updateCounts(m_group, 2, 60, 0, 0, 0);
        s.updateCounts(m_group, 3, 0, 0, 0, 5);
        StudentRecord first = *s.student(m_group, 1);
        // Only 甲 gets a photo; 丙 stays without one, which clickShowsPhotoAndCounts relies on.
        s.SaveStudentEdit(m_group, 1, first, bitmap(96, 144), false); // 2 : 3
        // Created after the database is filled, so the window lists all three semesters when it
        // opens.
        m_dlg = std::make_unique<CStudentInfoDlg>();
        m_dlg->show();
        m_page = m_dlg->m_pageScore;
    }

    void cleanup()
    {
        // Window first, then connection, then folder: the window's pages use the connection, and
        // the database file lives in the folder.
        m_dlg.reset();
        theApp().m_pStudentConnection.reset();
        m_folder.reset();
    }

    void listFollowsTheGroupsPage()
    {
        ScriptedPrompt prompt;
        QCOMPARE(list()->m_Header.m_arrTitles,
                 (QStringList{QStringLiteral("学号"), QStringLiteral("姓名"), QStringLiteral("分数"), QStringLiteral("优秀"),
                              QStringLiteral("良"), QStringLiteral("加油"), QStringLiteral("旷课")}));
        // One format character per column, seven in all.
        QCOMPARE(list()->m_Header.m_strFormat, QStringLiteral("1111111"));

        // The semester current at opening has only the placeholder row.
        QCOMPARE(m_dlg->m_selection->classId(), m_emptyGroup);
        m_dlg->m_tabSheet->setCurrentIndex(2);
        QCOMPARE(list()->GetItemCount(), 0);

        showSemester(0);
        QCOMPARE(listed(), (QStringList{QStringLiteral("1 甲 8 3 2 1 0"), QStringLiteral("2 乙 100 60 0 0 0"),
                                        QStringLiteral("3 丙 -10 0 0 0 5")}));
        // Item data holds the student number: row 2 is 丙, number 3.
        QCOMPARE(list()->GetItemData(2), qint64(3));
        // Copied into a new semester: no counts yet, shown as 0.
        showSemester(1);
        QCOMPARE(m_dlg->m_selection->classId(), m_copied);
        QCOMPARE(listed(), (QStringList{QStringLiteral("1 甲 0 0 0 0 0"), QStringLiteral("2 乙 0 0 0 0 0"),
                                        QStringLiteral("3 丙 0 0 0 0 0")}));
        QCOMPARE(prompt.shown.size(), 0);

        // A table that cannot be read: its error, and no rows.
        db().exec(QStringLiteral("DROP TABLE 课堂成绩表%1").arg(m_copied));
        m_page->ReloadScores();
        QCOMPARE(list()->GetItemCount(), 0);
        QVERIFY2(prompt.lastText().contains(QStringLiteral("no such table")), qPrintable(prompt.lastText()));
    }

    void clickShowsPhotoAndCounts()
    {
        ScriptedPrompt prompt;
        showSemester(0);
        PhotoFrame *frame = m_page->m_staticPhoto;
        // In a 150×100 frame the 2:3 photo is fitted to the height: 100 × 96/144 = 66.7, giving
        // 66×100 at the same top-left corner.
        frame->setGeometry(QRect(frame->pos(), QSize(150, 100)));
        const QPoint corner = frame->pos();
        clickRow(0);
        // The 6 questions are 3 优秀 + 2 良 + 1 加油 + 0 旷课; the edit box shows the same text with \n
        // in place of \r\n.
        const QString info
            = QStringLiteral("    共被提问过：6次  \r\n \t优秀：3 \r\n \t    良：2 \r\n \t加油：1 \r\n \t旷课：0 \r\n");
        QCOMPARE(m_page->m_strInfo, info);
        QCOMPARE(m_page->findChild<QPlainTextEdit *>(QStringLiteral("edit1000"))->toPlainText(),
                 QString(info).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(frame->geometry(), QRect(corner, QSize(66, 100)));

        // Below the rows: nothing changes.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(40, list()->viewport()->height() - 3));
        QCOMPARE(m_page->m_strInfo, info);
        QVERIFY(m_page->m_picture.m_pPicture);

        // Without a photo the frame is empty and keeps its size.
        clickRow(2);
        QVERIFY(m_page->m_strInfo.startsWith(QStringLiteral("    共被提问过：5次")));
        QVERIFY(!m_page->m_picture.m_pPicture);
        QCOMPARE(frame->size(), QSize(66, 100));
        QCOMPARE(prompt.shown.size(), 0);
    }

    void photoAndCountsShownAreThoseOfAStudentListed()
    {
        ScriptedPrompt prompt;
        showSemester(0);
        clickRow(0);
        QVERIFY(m_page->m_picture.m_pPicture);

        // Counts edited: the summary beside the photo says what the list says.
        selectRow(0);
        // Button 1 accepts the form. 优秀 becomes 4, so 甲 is asked 7 times and scores 8+2+0.5 =
        // 10.5, listed as 10.
        TestSupport::whenModal([](QWidget *form) {
            edit(form, 1000)->setText(QStringLiteral("4"));
            TestSupport::clickButton(form, 1);
        });
        m_page->OnBnClickedEdit();
        QCOMPARE(listed().at(0), QStringLiteral("1 甲 10 4 2 1 0"));
        QCOMPARE(m_page->m_strInfo,
                 QStringLiteral("    共被提问过：7次  \r\n \t优秀：4 \r\n \t    良：2 \r\n \t加油：1 \r\n \t旷课：0 \r\n"));
        QVERIFY(m_page->m_picture.m_pPicture);

        // Another group's semester: nobody of this list is shown.
        showSemester(2);
        QCOMPARE(list()->GetItemCount(), 0);
        QVERIFY(m_page->m_strInfo.isEmpty());
        QVERIFY(m_page->findChild<QPlainTextEdit *>(QStringLiteral("edit1000"))->toPlainText().isEmpty());
        QVERIFY(!m_page->m_picture.m_pPicture);

        // Every semester deleted: the page is empty.
        showSemester(0);
        clickRow(0);
        m_dlg->m_tabSheet->setCurrentIndex(0);
        CListCtrlEx *groups = m_dlg->m_pageBanji->m_listGroups;
        // Each pass deletes the first groups row after an Ok to its confirmation; three semesters
        // give three identical prompt texts.
        while (groups->GetItemCount() > 0) {
            groups->clearSelection();
            groups->SetItemSelected(0, true);
            prompt.answerNext(Prompt::Ok);
            m_dlg->m_pageBanji->OnBnClickedDelete();
        }
        m_dlg->m_tabSheet->setCurrentIndex(2);
        QVERIFY(m_page->m_strInfo.isEmpty());
        QVERIFY(!m_page->m_picture.m_pPicture);
        QCOMPARE(prompt.texts(), QStringList(3, QStringLiteral("删除会导致与之对应的成绩表不可用， 是否确定删除")));
    }

    void aStudentWhosePhotoCannotBeReadShowsNoOtherPhoto()
    {
        ScriptedPrompt prompt;
        showSemester(0);
        clickRow(0);
        QVERIFY(m_page->m_picture.m_pPicture);
        // The roster no longer readable: the counts of the student clicked, beside no photo.
        db().exec(QStringLiteral("ALTER TABLE 小组表%1 RENAME TO 别的表").arg(m_group));
        clickRow(2);
        QCOMPARE(prompt.shown.size(), 1);
        QVERIFY(m_page->m_strInfo.startsWith(QStringLiteral("    共被提问过：5次")));
        QVERIFY(!m_page->m_picture.m_pPicture);
    }

    void aClickAnywhereOnARowSelectsItsStudent()
    {
        ScriptedPrompt prompt;
        showSemester(0);
        // On the name, on the number and on the last column: "编辑" then edits that student.
        QStringList edited;
        // The selection is cleared each time so that only the click selects row 1 (乙); button 2
        // then cancels each edit form.
        for (int column : {CStudentPellorScorePage::ColName, CStudentPellorScorePage::ColNumber,
                           CStudentPellorScorePage::ColKuangke}) {
            list()->clearSelection();
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                              list()->visualRect(list()->model()->index(1, column)).center());
            TestSupport::whenModal([&edited](QWidget *form) {
                edited << edit(form, 1005)->text();
                TestSupport::clickButton(form, 2);
            });
            m_page->OnBnClickedEdit();
        }
        QCOMPARE(edited, QStringList(3, QStringLiteral("乙")));
        QVERIFY(prompt.shown.isEmpty());
    }

    void rollCallChecksSelectionAndSemester()
    {
        ScriptedPrompt prompt;
        showSemester(0);
        list()->clearSelection();
        // With nothing selected, the handler only prompts.
        m_page->OnBnClickedRollCall();
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("未选择任何项")});

        prompt.clear();
        selectRow(0);
        // The count is changed directly in the table. After the roll call the list shows 3×2 + 3×1
        // + 1×0.5 = 9.5, listed as 9.
        db().exec(QStringLiteral("UPDATE 课堂成绩表%1 SET 良=3 WHERE 学号=1").arg(m_group));
        m_page->OnBnClickedRollCall();
        QCOMPARE(list()->GetItemText(0, 2), QStringLiteral("9"));

        selectRow(0);
        // With the semester's ClassInfo row gone, the roll call reports the missing ID and does
        // not reload, as the unchanged m_nReloadCount shows.
        db().exec(QStringLiteral("DELETE FROM ClassInfo WHERE ID=?"), {m_group});
        const int reloads = m_page->m_nReloadCount;
        m_page->OnBnClickedRollCall();
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("未找到学期ID：%1的信息").arg(m_group)});
        QCOMPARE(m_page->m_nReloadCount, reloads);
    }

    void editingCounts()
    {
        ScriptedPrompt prompt;
        showSemester(0);
        list()->clearSelection();
        m_page->OnBnClickedEdit();
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("未选择任何项")});

        prompt.clear();
        selectRow(2);
        QStringList seen;
        // Field IDs are 1004 number, 1005 name, 1000 优秀, 1002 良, 1001 一般 and 1003 旷课. The script
        // tries a non-integer first, then a negative 良 that must be refused with focus on its
        // field, then valid counts; " 1 " is taken as 1.
        TestSupport::whenModal([&seen](QWidget *form) {
            seen << form->windowTitle();
            for (int id : {1004, 1005, 1000, 1002, 1001, 1003})
                seen << edit(form, id)->text();
            edit(form, 1002)->setText(QStringLiteral("二"));
            TestSupport::clickButton(form, 1);
            edit(form, 1000)->setText(QStringLiteral("4"));
            edit(form, 1002)->setText(QStringLiteral("-1"));
            edit(form, 1001)->setText(QStringLiteral("2"));
            edit(form, 1003)->setText(QStringLiteral(" 1 "));
            TestSupport::clickButton(form, 1); // a negative count: refused, its field focused
            seen << (form->focusWidget() == edit(form, 1002) ? QStringLiteral("良") : QString());
            edit(form, 1002)->setText(QStringLiteral("0"));
            TestSupport::clickButton(form, 1);
            // Had the last accept been refused, the form would still be open; closing it keeps the
            // handler from waiting forever.
            if (form->isVisible())
                TestSupport::closeDialog(form);
        });
        m_page->OnBnClickedEdit();
        QCOMPARE(seen, (QStringList{QStringLiteral("编辑分数"), QStringLiteral("3"), QStringLiteral("丙"), QStringLiteral("0"),
                                    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("良")}));
        QCOMPARE(prompt.texts(), (QStringList{QStringLiteral("Enter an integer."), CStudentEditScoreDlg::negativeMessage()}));
        const ScoreRecord edited = *store().score(m_group, 3);
        QCOMPARE(edited.excellent, std::optional<int>(4));
        QCOMPARE(edited.good, std::optional<int>(0));
        QCOMPARE(edited.fair, std::optional<int>(2));
        QCOMPARE(edited.absent, std::optional<int>(1));
        QCOMPARE(edited.name, std::optional<QString>(QStringLiteral("丙")));
        // The score is 4×2 + 0×1 + 2×0.5 + 1×(−2) = 7.
        QCOMPARE(listed().at(2), QStringLiteral("3 丙 7 4 0 2 1"));

        // Cancelled: nothing written.
        selectRow(0);
        TestSupport::whenModal([](QWidget *form) {
            edit(form, 1000)->setText(QStringLiteral("9"));
            TestSupport::clickButton(form, 2);
        });
        m_page->OnBnClickedEdit();
        QCOMPARE(store().score(m_group, 1)->excellent, std::optional<int>(3));

        // A failed update: the page's box with its error under the operation's caption; the
        // dialog stays with the counts typed, and cancelled, the list stays as it was.
        prompt.clear();
        // A trigger aborting every UPDATE on the group's score table makes the save fail while the
        // form is open.
        db().exec(QStringLiteral("CREATE TRIGGER injected BEFORE UPDATE ON 课堂成绩表%1 BEGIN SELECT RAISE(ABORT,'injected'); END")
                      .arg(m_group));
        selectRow(0);
        const int reloads = m_page->m_nReloadCount;
        QString stayed;
        // After the failed accept the form is still visible with the typed 9, and button 2 then
        // cancels it.
        TestSupport::whenModal([&stayed](QWidget *form) {
            edit(form, 1000)->setText(QStringLiteral("9"));
            TestSupport::clickButton(form, 1);
            if (form->isVisible())
                stayed = edit(form, 1000)->text();
            TestSupport::clickButton(form, 2);
        });
        m_page->OnBnClickedEdit();
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("编辑数据失败"));
        QVERIFY(!prompt.shown.first().applicationBox);
        QVERIFY2(prompt.lastText().contains(QStringLiteral("injected")), qPrintable(prompt.lastText()));
        QCOMPARE(stayed, QStringLiteral("9"));
        QCOMPARE(store().score(m_group, 1)->excellent, std::optional<int>(3));
        QCOMPARE(m_page->m_nReloadCount, reloads);

        // A row another program deleted meanwhile: said, and nothing written.
        db().exec(QStringLiteral("DROP TRIGGER injected"));
        // Deleting 乙's score row directly leaves the page listing a row the table no longer has.
        db().exec(QStringLiteral("DELETE FROM 课堂成绩表%1 WHERE 学号=2").arg(m_group));
        prompt.clear();
        selectRow(1);
        TestSupport::whenModal([](QWidget *form) {
            TestSupport::clickButton(form, 1);
            if (form->isVisible())
                TestSupport::clickButton(form, 2);
        });
        m_page->OnBnClickedEdit();
        QCOMPARE(prompt.texts(),
            QStringList { QStringLiteral("在课堂成绩表%1中,未找到要修改的学生").arg(m_group) });
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("编辑数据失败"));
        QVERIFY(!store().score(m_group, 2));
    }

    void aNumberAnotherProgramWroteIsEditedAsItIs()
    {
        ScriptedPrompt prompt;
        // 2147483648 is one past the largest 32-bit int. It is written straight into both tables,
        // and the list, the summary and the edit form must all carry it unchanged.
        db().exec(QStringLiteral("INSERT INTO 小组表%1(学号,姓名) VALUES(2147483648,'大号')").arg(m_group));
        db().exec(QStringLiteral(
            "INSERT INTO 课堂成绩表%1(学号,姓名,优秀,良,一般,旷课) VALUES(2147483648,'大号',1,0,0,0)")
                      .arg(m_group));
        store().SaveStudentEdit(
            m_group, 2147483648, *store().student(m_group, 2147483648), bitmap(96, 144), false);
        CListCtrlCl *list = m_page->m_listScores;
        // Widths are taken before the list is filled: widening column 0 for the long number must
        // take exactly that width from column 3. The number's single 优秀 gives it a score of 2.
        const int numberAndCount = list->GetColumnWidth(0) + list->GetColumnWidth(3);
        showSemester(0);
        QCOMPARE(listed().last(), QStringLiteral("2147483648 大号 2 1 0 0 0"));
        // Whole, its column widened for it at the expense of the first count's.
        QVERIFY(list->GetColumnWidth(0)
            > QFontMetrics(list->viewport()->font()).horizontalAdvance(QStringLiteral("2147483648")));
        QCOMPARE(list->GetColumnWidth(0) + list->GetColumnWidth(3), numberAndCount);
        clickRow(3);
        QVERIFY(m_page->m_strInfo.startsWith(QStringLiteral("    共被提问过：1次")));
        QVERIFY(m_page->m_picture.m_pPicture);

        selectRow(3);
        QString number;
        TestSupport::whenModal([&number](QWidget *form) {
            number = edit(form, 1004)->text();
            edit(form, 1000)->setText(QStringLiteral("4"));
            TestSupport::clickButton(form, 1);
        });
        m_page->OnBnClickedEdit();
        QCOMPARE(number, QStringLiteral("2147483648"));
        QCOMPARE(store().score(m_group, 2147483648)->excellent, std::optional<int>(4));
        QCOMPARE(listed().last(), QStringLiteral("2147483648 大号 8 4 0 0 0"));
        QCOMPARE(prompt.shown.size(), 0);
    }

    void weightsAreCheckedAndKept()
    {
        ScriptedPrompt prompt;
        showSemester(0);
        QStringList seen;
        runSettings([&seen](QWidget *form) {
            seen << form->windowTitle();
            for (int id : {1000, 1005, 1001, 1002, 1003, 1004})
                seen << edit(form, id)->text();
            // The refusals come in order: 150 is outside 0–100, 1e30 is out of range, and 100.9x
            // is no number. 100.9 then passes because its whole part is 100, and −101 fails the
            // range −100 to 100 before button 2 cancels.
            for (const char *refused : {"150", "1e30", "100.9x"}) {
                edit(form, 1000)->setText(QString::fromLatin1(refused));
                TestSupport::clickButton(form, 1);
            }
            edit(form, 1000)->setText(QStringLiteral("100.9")); // its whole part is in range
            edit(form, 1004)->setText(QStringLiteral("-101"));
            TestSupport::clickButton(form, 1);
            TestSupport::clickButton(form, 2);
        });
        QCOMPARE(seen, (QStringList{QStringLiteral("分数设置"), QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("2"),
                                    QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("-2")}));
        QCOMPARE(prompt.texts(), (QStringList{QStringLiteral("Enter an integer between 0 and 100."),
                                              QStringLiteral("Enter an integer between 0 and 100."),
                                              QStringLiteral("Enter a number."),
                                              QStringLiteral("Enter an integer between -100 and 100.")}));
        // Cancelled: nothing changed anywhere.
        const QList<float> before{0.0f, 100.0f, 2.0f, 1.0f, 0.5f, -2.0f};
        // Cancelling leaves both the weights in memory and the ini file as they were.
        QCOMPARE(weightsOf(theApp().settings().weights()), before);
        QCOMPARE(m_folder->readFile(QStringLiteral("res/set.ini")), kSettings);

        prompt.clear();
        // 丙 becomes 1 + 5×(−100) = −499.
        runSettings([](QWidget *form) {
            edit(form, 1000)->setText(QStringLiteral("1"));
            edit(form, 1003)->setText(QStringLiteral("0.25"));
            edit(form, 1004)->setText(QStringLiteral("-100"));
            TestSupport::clickButton(form, 1);
        });
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(weightsOf(theApp().settings().weights()),
                 QList<float>({1.0f, 100.0f, 2.0f, 1.0f, 0.25f, -100.0f}));
        QCOMPARE(listed().at(2), QStringLiteral("3 丙 -499 0 0 0 5"));

        QStringList shown;
        runSettings([&shown](QWidget *form) {
            for (int id : {1000, 1005, 1001, 1002, 1003, 1004})
                shown << edit(form, id)->text();
            // 加油 and 旷课 go back to their defaults. The file below still holds their keys, because
            // these dialog runs set them, while the three weights never edited get no key.
            edit(form, 1003)->setText(QStringLiteral("0.5"));
            edit(form, 1004)->setText(QStringLiteral("-2"));
            TestSupport::clickButton(form, 1);
        });
        QCOMPARE(shown, QStringList({"1", "100", "2", "1", "0.25", "-100"}));
        // Only the keys changed, each as text that reads back to the weight.
        QCOMPARE(m_folder->readFile(QStringLiteral("res/set.ini")),
                 QByteArray("[Score]\r\nBasicScore=1\r\nJiayouScore=0.5\r\nkuangkeScore=-2\r\n"));
        // The score is 1 + 3×2 + 2×1 + 1×0.5 = 9.5, listed as 9.
        QCOMPARE(listed().at(0), QStringLiteral("1 甲 9 3 2 1 0"));

        // The next start reads them back; a new records window takes them.
        theApp().settings().Load(settingsPath());
        QCOMPARE(weightsOf(theApp().settings().weights()),
                 QList<float>({1.0f, 100.0f, 2.0f, 1.0f, 0.5f, -2.0f}));
        // The old window is destroyed before the new one, whose score page takes the reloaded
        // weights when it is built.
        m_dlg.reset();
        CStudentInfoDlg again;
        const WeightedScore::Weights w = again.m_pageScore->weights();
        QCOMPARE(QList<float>({w.basicScore, w.jiayouScore, w.kuangkeScore}),
                 QList<float>({1.0f, 0.5f, -2.0f}));
    }

    void settingsWriteFailureIsShown()
    {
        ScriptedPrompt prompt;
        showSemester(0);
        {
            // The limit is one byte under the file's current size, so rewriting set.ini fails
            // while the limit object lives.
            FileSizeLimit limit(kSettings.size() - 1);
            QVERIFY(limit.active());
            runSettings([](QWidget *form) {
                edit(form, 1000)->setText(QStringLiteral("3"));
                TestSupport::clickButton(form, 1);
            });
        }
        // The failure comes in an application box naming the path, and the file keeps its old
        // bytes.
        QCOMPARE(prompt.texts(),
                 QStringList{settingsPath() + QStringLiteral(" 写入失败（磁盘已满），设置未写入")});
        QVERIFY(prompt.shown.first().applicationBox);
        QCOMPARE(m_folder->readFile(QStringLiteral("res/set.ini")), kSettings);
        // In effect for this run all the same.
        QCOMPARE(theApp().settings().weights().m_fBasicScore, 3.0f);
        QCOMPARE(listed().at(0), QStringLiteral("1 甲 11 3 2 1 0"));
    }

private:
    // The settings file inside this test's temporary program folder, as loaded in init.
    QString settingsPath() const { return m_folder->file(QStringLiteral("res/set.ini")); }
};

PELLOR_WIDGET_TEST_MAIN(TestScorePage)
#include "tst_scorepage.moc"
