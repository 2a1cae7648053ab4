/*
 * Qt Test cases that drive the student-records dialog, CStudentInfoDlg, through its three tabs:
 * the group list, the roster and the scores. Each test runs against a fresh database. init makes a
 * temporary folder, opens the database into the application's shared connection and seeds it with
 * two groups: group A has five students and two semesters, and group B has one student and one
 * semester. Each test builds a dialog, usually with a ScriptedPrompt recording every message box,
 * and acts through mouse clicks, tab changes and page handlers. It then checks the selection, the
 * lists, the prompt texts and the stored rows. Several tests hold, remove or replace Student.db to
 * check how the dialog reports a refusal and recovers from it.
 */
#include "DatabaseRows.h"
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
#include "records/CStuLianxi.h"
#include "records/CStudentInfoDlg.h"
#include "records/CStudentPellorScorePage.h"
#include "records/core/RecordsSelection.h"
#include "records/core/StudentDatabase.h"
#include "records/core/StudentStore.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

#include <cstdio>

// Each private slot below is one test; QtTest runs init before each one and cleanup after it, so
// every test starts from the same three rows: group A's two semesters, then group B's one.
class TestRecordsWindow : public QObject
{
    Q_OBJECT

    CPellorApp m_app;
    // Holds Student.db for the current test. cleanup resets the connection before this folder, so
    // nothing still uses the file when the folder object goes.
    std::unique_ptr<TempProgramFolder> m_folder;
    int m_groupA = 0;   // 2020 / 1班, semesters A1 and A2
    int m_groupB = 0;   // 2021 / 2班, semester B1
    // Class ID of group A's second semester. Group A's own ID doubles as the class ID of its first
    // semester, as the checks of classId() against m_groupA show.
    int m_semesterA2 = 0;

    // Built over whatever connection the application publishes at call time, so after a test
    // resets or replaces that connection it reads the new one; the connection must be non-null
    // when this is called.
    StudentStore store() const { return StudentStore(*theApp().m_pStudentConnection); }

    QPoint rowCentre(CListCtrlEx *list, int row) const
    {
        // Centre of the row's cell in column 2, which holds the group name (column 3 holds the
        // semester), so a click here lands inside the row.
        return list->visualRect(list->model()->index(row, 2)).center();
    }

private slots:
    void init()
    {
        // Drops any connection left over before a new folder is made, so the open below publishes
        // a connection to this test's own Student.db.
        theApp().m_pStudentConnection.reset();
        m_folder = std::make_unique<TempProgramFolder>();
        // open stores the connection into the application's pointer; an empty failure text means
        // it succeeded.
        QVERIFY(StudentDatabase::open(theApp().m_pStudentConnection).failure.isEmpty());
        const StudentStore s = store();
        // Imports three students with one gender; their numbers are 1 to 3 in list order, as the
        // later roster checks (甲 first) and studentNumbers {1,2,3,4} after deleting the fifth
        // show.
        m_groupA = s.importGroup({2020, QStringLiteral("1班"), QStringLiteral("A1")},
                                 {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}, QStringLiteral("男"))
                       .groupId;
        // Students 4 and 5 make five in group A: the head count later reads 5 students, 3 boys and
        // 2 girls.
        for (int n : {4, 5}) {
            StudentRecord student;
            student.number = n;
            student.name = QStringLiteral("学生%1").arg(n);
            s.AddStudentRecord(m_groupA, student); // no gender: counted with the girls
        }
        // A second semester with the same year and group name, tied to group A; it gets its own
        // class ID but keeps group A's students.
        m_semesterA2 = s.addSemester({2020, QStringLiteral("1班"), QStringLiteral("A2")}, m_groupA).classId;
        // Group B's one student has an empty gender, so its head count later reads 0 boys and 1
        // girl.
        m_groupB = s.importGroup({2021, QStringLiteral("2班"), QStringLiteral("B1")}, {QStringLiteral("丁")}, {}).groupId;
    }

    void cleanup()
    {
        // Same order as init: the connection goes before the folder.
        theApp().m_pStudentConnection.reset();
        m_folder.reset();
    }

    void opensOnTheLastRowAndClicksMakeARowCurrent()
    {
        ScriptedPrompt prompt;
        CStudentInfoDlg dlg;
        dlg.show();
        CListCtrlEx *list = dlg.m_pageBanji->m_listGroups;
        // Three rows: A1 and A2 of group A, then B1 of group B.
        QCOMPARE(list->GetItemCount(), 3);
        // Ordered by year, group and ID; the last row is current and selected.
        QCOMPARE(list->GetItemText(1, 3), QStringLiteral("A2"));
        // At opening the last row is current. Group B's only semester has the group's own ID as
        // its class ID, so both IDs match m_groupB.
        QCOMPARE(dlg.m_selection->classId(), m_groupB);
        QCOMPARE(dlg.m_selection->groupId(), m_groupB);
        QVERIFY(list->IsItemSelected(2));

        // Another group: its head count, and its students on the other tabs.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
        // Clicking row 0 makes group A current; this is group A's first semester, so the class ID
        // also equals m_groupA.
        QCOMPARE(dlg.m_selection->groupId(), m_groupA);
        QCOMPARE(dlg.m_selection->classId(), m_groupA);
        // m_strInfo keeps \r\n line breaks, while the edit1000 control's plain text, checked next,
        // shows \n.
        QCOMPARE(dlg.m_pageBanji->m_strInfo,
                 QStringLiteral("本班共有：5个学生\r\n其中男生：3 \r\n        女生：2 \r\n"));
        QVERIFY(dlg.m_pageBanji->findChild<QPlainTextEdit *>(QStringLiteral("edit1000"))
                    ->toPlainText().startsWith(QStringLiteral("本班共有：5个学生\n")));
        // Tab index 1 is the roster and index 2 the scores; each checks the group made current on
        // tab 0.
        dlg.m_tabSheet->setCurrentIndex(1);
        QCOMPARE(dlg.m_pageRoster->m_listStudents->GetItemCount(), 5);
        dlg.m_tabSheet->setCurrentIndex(2);
        QCOMPARE(dlg.m_pageScore->m_listScores->GetItemText(0, 1), QStringLiteral("甲"));

        // Another semester of the same group: the score tab shows it.
        store().updateCounts(m_semesterA2, 1, 7, 0, 0, 0);
        // The count of 7 just stored for student 1 in semester A2 appears in column 3 of the score
        // list once A2's row is current, which proves that tab follows the class ID and not just
        // the group.
        dlg.m_tabSheet->setCurrentIndex(0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
        QCOMPARE(dlg.m_selection->classId(), m_semesterA2);
        QCOMPARE(dlg.m_selection->groupId(), m_groupA);
        dlg.m_tabSheet->setCurrentIndex(2);
        QCOMPARE(dlg.m_pageScore->m_listScores->GetItemText(0, 3), QStringLiteral("7"));

        // A click below the rows takes the last row.
        dlg.m_tabSheet->setCurrentIndex(0);
        // A point 3 pixels above the viewport's bottom, below the three rows: the click still
        // selects a row, the last one.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, list->viewport()->height() - 3));
        QCOMPARE(dlg.m_selection->classId(), m_groupB);
        QCOMPARE(dlg.m_selection->groupId(), m_groupB);
        QVERIFY(list->IsItemSelected(2));
        // None of these clicks raised a message box.
        QCOMPARE(prompt.shown.size(), 0);
    }

    void aTickTheFileRefusedIsNotShown()
    {
        ScriptedPrompt prompt;
        CStudentInfoDlg dlg;
        dlg.show();
        CListCtrlEx *list = dlg.m_pageBanji->m_listGroups;
        // Reads every row's check box into a list, in row order, so each check compares all three
        // boxes at once.
        auto ticks = [&] {
            QList<bool> out;
            for (int row = 0; row < list->GetItemCount(); ++row)
                out << list->IsRowChecked(row);
            return out;
        };
        QCOMPARE(ticks(), (QList<bool>{false, false, false}));
        // The file takes no change of a tick (another program's lock, a read-only folder).
        theApp().m_pStudentConnection->exec(
            QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE ON ClassInfo BEGIN SELECT RAISE(ABORT,'refused'); END"));

        // A click on a box: said, and the box shows what the file holds.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CheckBoxRect(0).center());
        // The SQLite trigger aborts every UPDATE of ClassInfo; the one message shown carries the
        // RAISE text 'refused'.
        QCOMPARE(prompt.shown.size(), 1);
        QVERIFY2(prompt.lastText().contains(QStringLiteral("refused")), qPrintable(prompt.lastText()));
        // After the refusal, the box redraws from the stored value instead of keeping the click's
        // tick.
        QCOMPARE(ticks(), (QList<bool>{false, false, false}));

        // The header's check-all: said, and every box as it was.
        prompt.clear();
        // The header's check-all with 1 as its argument: one message for the whole attempt, not
        // one per row.
        list->OnCheckAll(1);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(ticks(), (QList<bool>{false, false, false}));
        // TestSupport::rows gives one string per row; the 点名 column is still 0 in all three rows,
        // so nothing was written.
        QCOMPARE(TestSupport::rows(*theApp().m_pStudentConnection, QStringLiteral("SELECT 点名 FROM ClassInfo")),
                 (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    }

    void aClickTheFileRefusedLeavesTheCurrentRowMarked()
    {
        // Another program holds the file: group A's row cannot become current, so the list
        // goes on marking group B's, whose students the other tabs show and change.
        ScriptedPrompt prompt;
        CStudentInfoDlg dlg;
        dlg.show();
        CListCtrlEx *list = dlg.m_pageBanji->m_listGroups;
        {
            // The file is held only inside this block, so the click meets a held file and the
            // holder is released before the checks.
            TestSupport::HeldFile holder(m_folder->file(QStringLiteral("Student.db")));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
        }
        // Exactly one message, the held-file text for Student.db; the list raises nothing further
        // for the click.
        QCOMPARE(
            prompt.texts(), QStringList { TestSupport::HeldFile::message(QStringLiteral("Student.db")) });
        // The selection stays on group B: row 0 does not become selected, and row 2 keeps its
        // mark.
        QCOMPARE(dlg.m_selection->classId(), m_groupB);
        QVERIFY(!list->IsItemSelected(0));
        QVERIFY(list->IsItemSelected(2));
        dlg.m_tabSheet->setCurrentIndex(1);
        // The roster still shows group B's only student.
        QCOMPARE(dlg.m_pageRoster->m_listStudents->GetItemText(0, 1), QStringLiteral("丁"));
    }

    void rowsActOnTheirOwnSemester()
    {
        ScriptedPrompt prompt;
        CStudentInfoDlg dlg;
        dlg.show();
        CListCtrlEx *list = dlg.m_pageBanji->m_listGroups;
        // Each row's item data is its class ID; row 1 is group A's second semester.
        QCOMPARE(list->GetItemData(1), qint64(m_semesterA2));

        // A click beside the columns is a click on that row.
        list->SetColumnWidth(3, 40);
        // Column 3 is narrowed to 40 pixels. The click 20 pixels right of its cell lands in the
        // empty space past every column, at row 0's height.
        const QRect lastCell = list->visualRect(list->model()->index(0, 3));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(lastCell.right() + 20, lastCell.center().y()));
        QCOMPARE(dlg.m_selection->classId(), m_groupA);
        QVERIFY(list->IsItemSelected(0));

        // Renamed to its twin's name, then deleted: only that row goes.
        auto editSelected = [&](int row, const QString &group, const QString &semester) {
            // Only the given row is selected, since the edit handler acts on the selection.
            list->clearSelection();
            list->SetItemSelected(row, true);
            // Registers a callback for the next modal form. It types the group name into edit1001
            // and the semester into edit1002, then clicks button1 to accept.
            TestSupport::whenModal([group, semester](QWidget *form) {
                form->findChild<QLineEdit *>(QStringLiteral("edit1001"))->setText(group);
                form->findChild<QLineEdit *>(QStringLiteral("edit1002"))->setText(semester);
                form->findChild<QPushButton *>(QStringLiteral("button1"))->click();
            });
            dlg.m_pageBanji->OnBnClickedEdit();
        };
        // Row 1 (A2) is renamed A1, which gives it the same year, group and semester as group A's
        // first semester.
        editSelected(1, QStringLiteral("1班"), QStringLiteral("A1"));
        // The stored semester of A2's class ID now reads A1: the edit went to that row's own ID,
        // not to the first row with those texts.
        QCOMPARE(store().semester(m_semesterA2)->semester, std::optional<QString>(QStringLiteral("A1")));
        // Row 1 is still selected. Its confirmation is among the texts checked at the end, and
        // afterwards only A2's class ID is gone.
        dlg.m_pageBanji->OnBnClickedDelete();
        QVERIFY(!store().semester(m_semesterA2));
        // Group A's first semester survives although its texts now match the deleted row's.
        QVERIFY(store().semester(m_groupA));

        // A row with empty texts (written by another program) can still be deleted.
        store().updateSemester(m_groupB, {2021, QString(), QString()});
        // Rereads the list after the store changed behind the page's back.
        dlg.m_pageBanji->RefreshGroupList();
        // The last row is group B's, whose group and semester texts are now empty (column 2 reads
        // empty).
        const int row = list->GetItemCount() - 1;
        QCOMPARE(list->GetItemText(row, 2), QString());
        list->clearSelection();
        list->SetItemSelected(row, true);
        dlg.m_pageBanji->OnBnClickedDelete();
        QVERIFY(!store().semester(m_groupB));
        // One row is left: group A's first semester.
        QCOMPARE(list->GetItemCount(), 1);
        // One confirmation per delete and no other message.
        QCOMPARE(prompt.texts(), (QStringList{QStringLiteral("删除会导致与之对应的成绩表不可用， 是否确定删除"),
                                              QStringLiteral("删除会导致与之对应的成绩表不可用， 是否确定删除")}));
    }

    void rosterReloadsOnlyWhenTheGroupChanged()
    {
        CStudentInfoDlg dlg;
        dlg.show();
        // m_nLoadCount counts how often the roster loaded. The baseline is taken after show(),
        // before the roster tab first appears.
        const int loads = dlg.m_pageRoster->m_nLoadCount;
        dlg.m_tabSheet->setCurrentIndex(1); // first showing always loads
        QCOMPARE(dlg.m_pageRoster->m_nLoadCount, loads + 1);
        dlg.m_tabSheet->setCurrentIndex(0);
        // Coming back to the roster with the same group current does not load it again.
        dlg.m_tabSheet->setCurrentIndex(1);
        QCOMPARE(dlg.m_pageRoster->m_nLoadCount, loads + 1);
        dlg.m_tabSheet->setCurrentIndex(0);
        // Row 0 is group A, while group B was current, so the next showing of the roster loads.
        dlg.m_pageBanji->OnNMClickList(0); // another group
        dlg.m_tabSheet->setCurrentIndex(1);
        QCOMPARE(dlg.m_pageRoster->m_nLoadCount, loads + 2);
        dlg.m_tabSheet->setCurrentIndex(0);
        // Row 1 is A2, also group A: the group is unchanged, so the roster keeps what it has.
        dlg.m_pageBanji->OnNMClickList(1); // another semester of the same group: no reload
        dlg.m_tabSheet->setCurrentIndex(1);
        QCOMPARE(dlg.m_pageRoster->m_nLoadCount, loads + 2);
        // The score page reloads each time it is shown, even with nothing changed: two showings
        // give two reloads.
        const int scores = dlg.m_pageScore->m_nReloadCount;
        dlg.m_tabSheet->setCurrentIndex(2);
        dlg.m_tabSheet->setCurrentIndex(0);
        dlg.m_tabSheet->setCurrentIndex(2);
        QCOMPARE(dlg.m_pageScore->m_nReloadCount, scores + 2);
    }

    void theHeadCountFollowsTheRoster()
    {
        ScriptedPrompt prompt;
        CStudentInfoDlg dlg;
        dlg.show();
        CListCtrlEx *list = dlg.m_pageBanji->m_listGroups;
        // Row 2 is group B: one student, counted with the girls because its gender is empty.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 2));
        QCOMPARE(dlg.m_pageBanji->m_strInfo,
            QStringLiteral("本班共有：1个学生\r\n其中男生：0 \r\n        女生：1 \r\n"));

        // Two students added on the roster tab: the groups tab counts them.
        dlg.m_tabSheet->setCurrentIndex(1);
        for (int n : { 2, 3 }) {
            StudentRecord student;
            student.number = n;
            student.name = QStringLiteral("新%1").arg(n);
            student.gender = QStringLiteral("男");
            // Numbers 2 and 3 follow group B's student 1; an empty byte array is passed as the
            // second argument, and the call returns true when the record is stored.
            QVERIFY(dlg.m_pageRoster->AddStudentRecord(student, QByteArray()));
        }
        dlg.m_tabSheet->setCurrentIndex(0);
        const QString three = QStringLiteral("本班共有：3个学生\r\n其中男生：2 \r\n        女生：1 \r\n");
        // Back on tab 0, the head count is rebuilt from the stored roster: 3 students, 2 of them
        // boys.
        QCOMPARE(dlg.m_pageBanji->m_strInfo, three);
        QCOMPARE(dlg.m_pageBanji->findChild<QPlainTextEdit *>(QStringLiteral("edit1000"))->toPlainText(),
            QString(three).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

        // One deleted there: two.
        dlg.m_tabSheet->setCurrentIndex(1);
        // Row 0 is group B's original student, the only girl, so the count after deleting reads 2
        // boys and 0 girls.
        dlg.m_pageRoster->m_listStudents->SetItemSelected(0, true);
        // Answers the roster's delete confirmation with OK.
        prompt.answerNext(Prompt::Ok);
        dlg.m_pageRoster->OnBnClickedDeleteStudent();
        dlg.m_tabSheet->setCurrentIndex(0);
        QCOMPARE(dlg.m_pageBanji->m_strInfo,
            QStringLiteral("本班共有：2个学生\r\n其中男生：2 \r\n        女生：0 \r\n"));
        // The confirmation is the only message; recounting on the tab change raises none.
        QCOMPARE(prompt.texts(), QStringList { QStringLiteral("确定要删除此学生吗？") });
    }

    void aFailureIsToldByThePageUnderTheOperationTried()
    {
        ScriptedPrompt prompt;
        CStudentInfoDlg dlg;
        dlg.show();
        dlg.m_tabSheet->setCurrentIndex(1);
        CListCtrlCl *roster = dlg.m_pageRoster->m_listStudents;
        roster->SetItemSelected(0, true);
        // Student.db stays held from here to the end of the test, so every operation below is
        // refused.
        TestSupport::HeldFile holder(m_folder->file(QStringLiteral("Student.db")));
        const QString held = TestSupport::HeldFile::message(QStringLiteral("Student.db"));

        // Clicking a roster cell tries an update, which the held file refuses.
        TestSupport::clickCell(roster, 0, 1);
        dlg.m_pageRoster->OnBnClickedDeleteStudent();
        StudentRecord student;
        student.number = 2;
        student.name = QStringLiteral("新");
        dlg.m_pageRoster->AddStudentRecord(student, QByteArray());
        dlg.m_tabSheet->setCurrentIndex(2);
        dlg.m_tabSheet->setCurrentIndex(0);
        CListCtrlEx *groups = dlg.m_pageBanji->m_listGroups;
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, rowCentre(groups, 0));
        dlg.m_pageBanji->OnBnClickedDelete();

        // Collects the caption of each held-file message; messages with other buttons, such as
        // delete confirmations, are skipped.
        QStringList told;
        for (const ScriptedPrompt::Shown &shown : std::as_const(prompt.shown)) {
            // No message, confirmation or failure, has applicationBox set.
            QVERIFY(!shown.applicationBox);
            if (shown.buttons == Prompt::OkOnly) {
                // Every OK-only message carries the same held-file text; only the caption differs
                // by operation.
                QCOMPARE(shown.text, held);
                told << shown.caption;
            }
        }
        // One caption per refused operation, in the order tried.
        QCOMPARE(told,
            (QStringList { QStringLiteral("更新数据失败！"), QStringLiteral("删除数据失败"),
                QStringLiteral("添加学生失败"), QStringLiteral("更新数据失败！"),
                QStringLiteral("更新数据失败！"), QStringLiteral("删除数据失败") }));
    }

    void whatWasTypedIsStoredOnceTheFileIsFree()
    {
        // Each dialog's "确定" refused by a file another program holds: the dialog stays with
        // what was typed, and once the file is free the same "确定" stores it.
        ScriptedPrompt prompt;
        CStudentInfoDlg dlg;
        dlg.show();
        CListCtrlEx *groups = dlg.m_pageBanji->m_listGroups;
        const QString path = m_folder->file(QStringLiteral("Student.db"));
        const QString held = TestSupport::HeldFile::message(QStringLiteral("Student.db"));
        QStringList kept;
        // typed maps edit-field numbers to the text typed into them. shownField names the field
        // whose text is recorded, and defaults to the first typed key. browse is a button number
        // clicked before typing, such as 1003, which picks the roster file.
        auto refusedThenStored = [&](const QMap<int, QString> &typed, int shownField = 0, int browse = 0) {
            // The file is held only for the first OK and released before the second. kept records
            // whether the form stayed open ("1") and the text still in the recorded field.
            TestSupport::whenModal([&, typed, shownField, browse](QWidget *form) {
                if (browse)
                    form->findChild<QPushButton *>(QStringLiteral("button%1").arg(browse))->click();
                for (auto field = typed.cbegin(); field != typed.cend(); ++field)
                    form->findChild<QLineEdit *>(QStringLiteral("edit%1").arg(field.key()))
                        ->setText(field.value());
                TestSupport::HeldFile holder(path);
                form->findChild<QPushButton *>(QStringLiteral("button1"))->click();
                kept << QString::number(form->isVisible())
                     << form->findChild<QLineEdit *>(
                                QStringLiteral("edit%1").arg(shownField ? shownField : typed.firstKey()))
                            ->text();
                holder.release();
                form->findChild<QPushButton *>(QStringLiteral("button1"))->click();
                // Closes the form if the second OK did not, so a failure there does not leave the
                // modal loop waiting.
                if (form->isVisible())
                    TestSupport::closeDialog(form);
            });
        };

        // 导入小组, its roster chosen.
        m_folder->writeFile(QStringLiteral("3班.txt"), QStringLiteral("子\n丑\n").toUtf8());
        // Scripts the file name the next file dialog returns. Browsing with button 1003 writes
        // that path into edit1004, which is the field recorded.
        prompt.fileNameNext(m_folder->file(QStringLiteral("3班.txt")));
        refusedThenStored({ { 1000, QStringLiteral("2022") }, { 1001, QStringLiteral("3班") },
                              { 1002, QStringLiteral("C1") } },
            1004, 1003);
        dlg.m_pageBanji->OnBnClickedImportGroup();
        // After the refused OK, the form was still open and still held the chosen path.
        QCOMPARE(kept, (QStringList { QStringLiteral("1"), m_folder->file(QStringLiteral("3班.txt")) }));
        // The last message is still the refused attempt's, so the successful second OK raised
        // none.
        QCOMPARE(prompt.shown.last().caption, QStringLiteral("导入小组失败"));
        // The imported group becomes current; its students are numbered 1 and 2 in file order.
        const int imported = dlg.m_selection->groupId();
        QCOMPARE(TestSupport::rows(*theApp().m_pStudentConnection,
                     QStringLiteral("SELECT 学号,姓名 FROM 小组表%1").arg(imported)),
            (QStringList { QStringLiteral("1|子"), QStringLiteral("2|丑") }));
        QCOMPARE(dlg.m_pageRoster->m_listStudents->GetItemCount(), 2);

        // The held file's refusal once, under the operation's caption, with the text typed kept.
        auto toldOnceAndKept = [&](const QString &caption, const QString &typed) {
            QCOMPARE(kept, (QStringList { QStringLiteral("1"), typed }));
            QCOMPARE(prompt.texts(), QStringList { held });
            QCOMPARE(prompt.shown.last().caption, caption);
            kept.clear();
            prompt.clear();
        };
        // The import's messages were checked separately above, so they are dropped before the next
        // operations.
        kept.clear();
        prompt.clear();

        // 增加学期 of group A.
        dlg.m_tabSheet->setCurrentIndex(0);
        groups->clearSelection();
        // Row 0 is group A's first semester; the new semester takes that row's year and group.
        groups->SetItemSelected(0, true);
        refusedThenStored({ { 1002, QStringLiteral("A3") } });
        dlg.m_pageBanji->OnBnClickedAddSemester();
        toldOnceAndKept(QStringLiteral("增加新学期失败"), QStringLiteral("A3"));
        // Two OK clicks, but only the second one stored A3: exactly one semester with those texts.
        QCOMPARE(store().semesterCount({ 2020, QStringLiteral("1班"), QStringLiteral("A3") }), 1);

        // 编辑 of that semester.
        groups->clearSelection();
        // Row 0 is still group A's first semester, since rows are ordered by year, group and ID.
        groups->SetItemSelected(0, true);
        refusedThenStored({ { 1002, QStringLiteral("上学期") } });
        dlg.m_pageBanji->OnBnClickedEdit();
        toldOnceAndKept(QStringLiteral("编辑数据失败"), QStringLiteral("上学期"));
        QCOMPARE(store().semester(m_groupA)->semester, std::optional<QString>(QStringLiteral("上学期")));
        // The list row is rewritten with the new name once the edit is stored.
        QCOMPARE(groups->GetItemText(0, 3), QStringLiteral("上学期"));

        // 编辑分数 of a student of group A's first semester.
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, rowCentre(groups, 0));
        dlg.m_tabSheet->setCurrentIndex(2);
        // Score row 1 is student 2 of group A's first semester.
        dlg.m_pageScore->m_listScores->SetItemSelected(1, true);
        // 6 is typed into edit1000 and 1 into edit1001; the 6 ends up as the stored excellent
        // count.
        refusedThenStored({ { 1000, QStringLiteral("6") }, { 1001, QStringLiteral("1") } });
        dlg.m_pageScore->OnBnClickedEdit();
        toldOnceAndKept(QStringLiteral("编辑数据失败"), QStringLiteral("6"));
        // The score of class A's student 2 holds the 6, and column 3 of the score list shows it.
        QCOMPARE(store().score(m_groupA, 2)->excellent, std::optional<int>(6));
        QCOMPARE(dlg.m_pageScore->m_listScores->GetItemText(1, 3), QStringLiteral("6"));
    }

    void deleteAsksFirst()
    {
        ScriptedPrompt prompt;
        CStudentInfoDlg dlg;
        // The dialog is never shown here; the handlers still run against its lists.
        CListCtrlEx *list = dlg.m_pageBanji->m_listGroups;
        list->clearSelection();
        prompt.answerNext(Prompt::Ok);
        // The confirmation comes before anything else: even with no row selected, OK is asked
        // first, and only then does the page say that nothing is selected.
        dlg.m_pageBanji->OnBnClickedDelete();
        QCOMPARE(prompt.texts(), QStringList({QStringLiteral("删除会导致与之对应的成绩表不可用， 是否确定删除"),
                                              QStringLiteral("请选择要删除的内容，请谨慎选择，以免误删信息")}));
        // The first message, the confirmation, has its own caption.
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("删除信息"));

        // Deleting the current semester makes the last row current; its tables stay.
        list->SetItemSelected(2, true);
        prompt.answerNext(Prompt::Ok);
        dlg.m_pageBanji->OnBnClickedDelete();
        QCOMPARE(list->GetItemCount(), 2);
        // With the current row deleted, the new last row (A2) becomes current.
        QCOMPARE(dlg.m_selection->classId(), m_semesterA2);
        // Group B's score table stays in the file after its semester row is deleted.
        QVERIFY(theApp().m_pStudentConnection->hasTable(StudentStore::scoreTable(m_groupB)));

        // Cancel deletes nothing.
        prompt.answerNext(Prompt::Cancel);
        // With Cancel scripted, row 0 stays: the list still holds two rows.
        list->SetItemSelected(0, true);
        dlg.m_pageBanji->OnBnClickedDelete();
        QCOMPARE(list->GetItemCount(), 2);
    }

    void deletingTheCurrentGroupShowsTheRosterOfTheGroupNowCurrent()
    {
        ScriptedPrompt prompt;
        CStudentInfoDlg dlg;
        dlg.show();
        dlg.m_tabSheet->setCurrentIndex(1);
        CListCtrlCl *roster = dlg.m_pageRoster->m_listStudents;
        QCOMPARE(roster->GetItemCount(), 1); // group B: 丁
        dlg.m_tabSheet->setCurrentIndex(0);

        // Group B's only semester goes: group A is current now, and the roster tab shows
        // its students, so that a student deleted there is the one the teacher sees.
        CListCtrlEx *list = dlg.m_pageBanji->m_listGroups;
        list->clearSelection();
        // Group B's only semester; its deletion makes group A current.
        list->SetItemSelected(2, true);
        prompt.answerNext(Prompt::Ok);
        dlg.m_pageBanji->OnBnClickedDelete();
        QCOMPARE(dlg.m_selection->groupId(), m_groupA);
        dlg.m_tabSheet->setCurrentIndex(1);
        // The roster was reloaded for group A: five students, with 甲 first.
        QCOMPARE(roster->GetItemCount(), 5);
        QCOMPARE(roster->GetItemText(0, 1), QStringLiteral("甲"));

        // Row 4 is group A's student 5, so group A keeps numbers 1 to 4 and group B's student 1 is
        // untouched.
        roster->SetItemSelected(4, true);
        prompt.answerNext(Prompt::Ok);
        dlg.m_pageRoster->OnBnClickedDeleteStudent();
        QCOMPARE(store().studentNumbers(m_groupA), (QList<qint64> { 1, 2, 3, 4 }));
        QCOMPARE(store().studentNumbers(m_groupB), (QList<qint64> { 1 }));
    }

    void withEverySemesterDeletedNoGroupIsCurrent()
    {
        ScriptedPrompt prompt;
        CStudentInfoDlg dlg;
        dlg.show();
        dlg.m_tabSheet->setCurrentIndex(1);
        QCOMPARE(dlg.m_pageRoster->m_listStudents->GetItemCount(), 1);
        dlg.m_tabSheet->setCurrentIndex(0);
        CListCtrlEx *list = dlg.m_pageBanji->m_listGroups;
        // Makes group A current first, so its head count is shown before the rows are deleted.
        dlg.m_pageBanji->OnNMClickList(0);
        QVERIFY(dlg.m_pageBanji->m_strInfo.startsWith(QStringLiteral("本班共有：5个学生")));
        // Deletes row 0 and confirms, again and again, until no row is left.
        while (list->GetItemCount() > 0) {
            list->clearSelection();
            list->SetItemSelected(0, true);
            prompt.answerNext(Prompt::Ok);
            dlg.m_pageBanji->OnBnClickedDelete();
        }
        // With no row left, both IDs are 0.
        QCOMPARE(dlg.m_selection->groupId(), 0);
        QCOMPARE(dlg.m_selection->classId(), 0);
        // No head count of a group the list no longer shows.
        QVERIFY(dlg.m_pageBanji->m_strInfo.isEmpty());
        QVERIFY(dlg.m_pageBanji->findChild<QPlainTextEdit *>(QStringLiteral("edit1000"))->toPlainText().isEmpty());
        // Snapshot of what the file holds: table names, every student of group A, and group B's
        // score table. Comparing it before and after the clicks below shows that nothing was
        // written.
        const auto written = [&] {
            const Database &db = *theApp().m_pStudentConnection;
            return TestSupport::rows(db, QStringLiteral("SELECT name FROM sqlite_master ORDER BY name"))
                + TestSupport::rows(db, QStringLiteral("SELECT * FROM 小组表%1").arg(m_groupA))
                + TestSupport::rows(db, QStringLiteral("SELECT * FROM 课堂成绩表%1").arg(m_groupB));
        };
        const QStringList before = written();

        // The other tabs are empty, and their buttons say what to do first; nothing is written.
        prompt.clear();
        dlg.m_tabSheet->setCurrentIndex(1);
        QCOMPARE(dlg.m_pageRoster->m_listStudents->GetItemCount(), 0);
        // Each roster button and each score button, pressed with no group current, shows the same
        // message; five buttons give five messages.
        for (int button : {CStuLianxi::IDC_ADD, CStuLianxi::IDC_EDIT, CStuLianxi::IDC_DELETE})
            dlg.m_pageRoster->findChild<QPushButton *>(QStringLiteral("button%1").arg(button))->click();
        dlg.m_tabSheet->setCurrentIndex(2);
        QCOMPARE(dlg.m_pageScore->m_listScores->GetItemCount(), 0);
        for (int button : {CStudentPellorScorePage::IDC_ROLL_CALL, CStudentPellorScorePage::IDC_EDIT})
            dlg.m_pageScore->findChild<QPushButton *>(QStringLiteral("button%1").arg(button))->click();
        QCOMPARE(prompt.texts(), QStringList(5, QStringLiteral("请先在“选择小组”中选择或导入一个小组")));
        QCOMPARE(written(), before);
    }

    void connectionIsOpenedOnceAndRetriedAfterAFailure()
    {
        ScriptedPrompt prompt;
        // Copy of the published connection, compared with each dialog's own.
        const DatabaseConnection published = theApp().m_pStudentConnection;
        {
            CStudentInfoDlg first;
            // A dialog opened while a connection is published uses that same connection.
            QCOMPARE(first.m_pConnection, published);
        }
        // Moved away meanwhile: the published connection is still used, without a word.
        {
            CStudentInfoDlg second;
            QCOMPARE(second.m_pConnection, published);
            QCOMPARE(prompt.shown.size(), 0);
        }

        // Drops the connection, removes the file and puts a directory at its path, so the next
        // opening fails.
        theApp().m_pStudentConnection.reset();
        QFile::remove(m_folder->file(QStringLiteral("Student.db")));
        QVERIFY(QDir().mkpath(m_folder->file(QStringLiteral("Student.db")))); // cannot be opened
        {
            CStudentInfoDlg failed;
            // The failed opening gives one message; the pages add none of their own.
            QCOMPARE(prompt.shown.size(), 1); // the pages say nothing more
            QVERIFY(prompt.shown.first().text.startsWith(QStringLiteral("Student.db 路径可能不正确 或已经打开 或 ")));
            // The failed open leaves the application with no connection, and the group list stays
            // empty.
            QVERIFY(!theApp().m_pStudentConnection);
            QCOMPARE(failed.m_pageBanji->m_listGroups->GetItemCount(), 0);
        }
        // With the directory gone, the next dialog finds no file.
        QVERIFY(QDir(m_folder->file(QStringLiteral("Student.db"))).removeRecursively());
        prompt.clear();
        {
            CStudentInfoDlg retried;
            // The next dialog creates a new empty Student.db and says so with the path in native
            // separators, then publishes the connection it opened.
            QCOMPARE(prompt.texts(), QStringList{QStringLiteral("没有找到 Student.db，现在新建一个空的 Student.db。\n文件：%1")
                                                     .arg(QDir::toNativeSeparators(m_folder->file(QStringLiteral("Student.db"))))});
            QVERIFY(theApp().m_pStudentConnection);
            QCOMPARE(retried.m_pConnection, theApp().m_pStudentConnection);
        }
    }

    void aFileReplacedUnderTheWindowIsTakenUpOnItsNextOpening()
    {
        // Another Student.db, with one group of one student, put in place of the open one.
        const QString path = m_folder->file(QStringLiteral("Student.db"));
        const QString other = m_folder->file(QStringLiteral("other.db"));
        {
            // A separate connection named "other" builds a second file with one group of one
            // student; it closes at the end of this block, before the file is moved.
            Database db(QStringLiteral("other"));
            db.open(other);
            const StudentStore s(db);
            s.ensureSchema();
            s.importGroup({2030, QStringLiteral("9班"), QStringLiteral("新")}, {QStringLiteral("新生")}, {});
        }
        const QString replaced
            = QStringLiteral("Student.db 在程序运行期间被移动、替换或删除，本次操作没有改动任何数据。"
                             "请关闭这个窗口再重新打开，程序会使用现在的 Student.db。");
        ScriptedPrompt prompt;
        {
            CStudentInfoDlg dlg;
            dlg.show();
            QCOMPARE(dlg.m_pageBanji->m_listGroups->GetItemCount(), 3);
            // rename replaces Student.db on disk with the other file while the dialog's connection
            // is still open.
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);

            // The old file's students are not shown as if they were still there.
            dlg.m_tabSheet->setCurrentIndex(1);
            // The first statement after the replacement, made by showing the roster, gives the
            // replaced-file message, and no student of the old file is listed.
            QCOMPARE(prompt.texts(), QStringList{replaced});
            QCOMPARE(dlg.m_pageRoster->m_listStudents->GetItemCount(), 0);
            // Every later statement of the window says the same.
            prompt.clear();
            dlg.m_tabSheet->setCurrentIndex(0);
            // A click on a group row meets the same message.
            dlg.m_pageBanji->OnNMClickList(0);
            QCOMPARE(prompt.texts(), QStringList{replaced});
        }

        // The next window reads the file now in place, and writes into it.
        prompt.clear();
        // A new dialog opens the file now in place without a message: one row, group 9班.
        CStudentInfoDlg dlg;
        QCOMPARE(prompt.texts(), QStringList());
        CListCtrlEx *list = dlg.m_pageBanji->m_listGroups;
        QCOMPARE(list->GetItemCount(), 1);
        QCOMPARE(list->GetItemText(0, 2), QStringLiteral("9班"));
        StudentRecord student;
        student.number = 2;
        student.name = QStringLiteral("插班生");
        // Adding a student through the store reports Done, and the student takes number 2 after
        // the new file's student 1.
        QCOMPARE(store().AddStudentRecord(dlg.m_selection->groupId(), student).outcome,
            StudentChange::Outcome::Done);
        QCOMPARE(store().studentNumbers(dlg.m_selection->groupId()), (QList<qint64> { 1, 2 }));
    }

    void aWindowOpenedWhileTheFileWasHeldReadsAgainOnceItIsFree()
    {
        // With no connection published, the dialog must open the file itself, and the file is held
        // when it tries.
        theApp().m_pStudentConnection.reset();
        ScriptedPrompt prompt;
        TestSupport::HeldFile holder(m_folder->file(QStringLiteral("Student.db")));
        const QString held = TestSupport::HeldFile::message(QStringLiteral("Student.db"));
        CStudentInfoDlg dlg;
        dlg.show();
        QCOMPARE(prompt.texts(), QStringList{held});
        // The failed opening leaves the group list empty.
        QCOMPARE(dlg.m_pageBanji->m_listGroups->GetItemCount(), 0);

        // Still held: each change of tab, and "导入小组", tries again and says so once.
        prompt.clear();
        dlg.m_tabSheet->setCurrentIndex(1);
        // Each try while the file is still held gives the held-file message once.
        QCOMPARE(prompt.texts(), QStringList{held});
        dlg.m_tabSheet->setCurrentIndex(0);
        prompt.clear();
        // Import first tries the file again; with it held, the only result is the one message.
        dlg.m_pageBanji->OnBnClickedImportGroup();
        QCOMPARE(prompt.texts(), QStringList{held});

        // Free again: the next change of tab reads the file.
        holder.release();
        prompt.clear();
        // The first tab change after release opens the file without a message and fills all three
        // pages. Group B's row is current, and its score list has one student.
        dlg.m_tabSheet->setCurrentIndex(2);
        QCOMPARE(prompt.texts(), QStringList());
        QCOMPARE(dlg.m_pageBanji->m_listGroups->GetItemCount(), 3);
        QCOMPARE(dlg.m_selection->classId(), m_groupB);
        QCOMPARE(dlg.m_pageScore->m_listScores->GetItemCount(), 1);
        // The newly opened connection is published and shared by the dialog and its pages.
        QCOMPARE(theApp().m_pStudentConnection, dlg.m_pConnection);
        QCOMPARE(dlg.m_pageRoster->m_pConnection, dlg.m_pConnection);
    }

    void aWindowOpenedAgainWhileTheFileIsHeldReadsAgainOnceItIsFree()
    {
        // The connection is open from an earlier window; the file is held when this one opens.
        ScriptedPrompt prompt;
        TestSupport::HeldFile holder(m_folder->file(QStringLiteral("Student.db")));
        const QString held = TestSupport::HeldFile::message(QStringLiteral("Student.db"));
        CStudentInfoDlg dlg;
        dlg.show();
        // The connection from init is reused, but reading through it fails while the file is held.
        QCOMPARE(dlg.m_pConnection, theApp().m_pStudentConnection);
        QCOMPARE(prompt.texts(), QStringList{held});
        QCOMPARE(dlg.m_pageBanji->m_listGroups->GetItemCount(), 0);

        // Still held: a change of tab tries again and says so once.
        prompt.clear();
        dlg.m_tabSheet->setCurrentIndex(1);
        QCOMPARE(prompt.texts(), QStringList{held});
        // The roster stays empty while the file is held.
        QCOMPARE(dlg.m_pageRoster->m_listStudents->GetItemCount(), 0);

        // Free again: the next change of tab lists the groups, and the roster of the last one.
        holder.release();
        prompt.clear();
        dlg.m_tabSheet->setCurrentIndex(0);
        QCOMPARE(prompt.texts(), QStringList());
        // After release, a change of tab lists the three rows and makes the last one, group B,
        // current; its roster then loads without a message.
        QCOMPARE(dlg.m_pageBanji->m_listGroups->GetItemCount(), 3);
        QCOMPARE(dlg.m_selection->groupId(), m_groupB);
        dlg.m_tabSheet->setCurrentIndex(1);
        QCOMPARE(dlg.m_pageRoster->m_listStudents->GetItemCount(), 1);
        QCOMPARE(prompt.texts(), QStringList());
    }

    void importSwitchesToTheRosterAndNewSemesterRefusesDuplicates()
    {
        ScriptedPrompt prompt;
        CStudentInfoDlg dlg;
        dlg.show();
        // A student of group B shown on the roster tab.
        StudentRecord shown = *store().student(m_groupB, 1);
        shown.note = QStringLiteral("毕业快乐");
        store().SaveStudentEdit(m_groupB, 1, shown, std::nullopt, false);
        dlg.m_tabSheet->setCurrentIndex(1);
        // Clicking roster row 0 loads that student's note into m_strNote.
        dlg.m_pageRoster->OnNMClickStudentList(0);
        QCOMPARE(dlg.m_pageRoster->m_strNote, QStringLiteral("毕业快乐"));
        dlg.m_tabSheet->setCurrentIndex(0);

        m_folder->writeFile(QStringLiteral("3班.txt"), QStringLiteral("子\n丑\n").toUtf8());
        prompt.fileNameNext(m_folder->file(QStringLiteral("3班.txt")));
        // Fills in the import form, picks the scripted file with button 1003, then accepts with
        // button1.
        TestSupport::whenModal([](QWidget *form) {
            form->findChild<QLineEdit *>(QStringLiteral("edit1000"))->setText(QStringLiteral("2022"));
            form->findChild<QLineEdit *>(QStringLiteral("edit1001"))->setText(QStringLiteral("3班"));
            form->findChild<QLineEdit *>(QStringLiteral("edit1002"))->setText(QStringLiteral("C1"));
            form->findChild<QPushButton *>(QStringLiteral("button1003"))->click();
            form->findChild<QPushButton *>(QStringLiteral("button1"))->click();
        });
        // Roster loads counted from here: the import must cause exactly one.
        const int loads = dlg.m_pageRoster->m_nLoadCount;
        dlg.m_pageBanji->OnBnClickedImportGroup();
        QCOMPARE(dlg.m_pageBanji->m_listGroups->GetItemCount(), 4);
        // The new group's first semester has the group's own ID as its class ID, and that ID is
        // above group B's.
        QCOMPARE(dlg.m_selection->groupId(), dlg.m_selection->classId());
        QVERIFY(dlg.m_selection->groupId() > m_groupB);
        // The groups list marks the new group's row: the one its buttons act on.
        QCOMPARE(dlg.m_pageBanji->m_listGroups->GetNextSelectedItem(-1), 3);
        QCOMPARE(dlg.m_pageBanji->m_listGroups->GetNextSelectedItem(3), -1);
        // After the import, the dialog switches to the roster tab.
        QCOMPARE(dlg.m_tabSheet->GetCurSel(), 1);
        QCOMPARE(dlg.m_pageRoster->m_nLoadCount, loads + 1);
        // The new group's roster, with nothing of the group shown before.
        CListCtrlCl *roster = dlg.m_pageRoster->m_listStudents;
        QCOMPARE(roster->GetItemCount(), 2);
        QCOMPARE(roster->GetItemText(1, 1), QStringLiteral("丑"));
        // The roster's last-clicked row is reset to -1 and the earlier student's note is cleared.
        QCOMPARE(dlg.m_pageRoster->m_nLastClickedItem, -1);
        QVERIFY(dlg.m_pageRoster->m_strNote.isEmpty());

        // A semester that exists for the row's year and group is refused; the name typed stays.
        dlg.m_pageBanji->m_listGroups->clearSelection();
        // Row 0 is group A, year 2020, group 1班, which already has a semester A2.
        dlg.m_pageBanji->m_listGroups->SetItemSelected(0, true);
        QString stayed;
        // Types an existing semester name and accepts. If the form is still open, the text still
        // in edit1002 is recorded, and the form is closed either way.
        TestSupport::whenModal([&stayed](QWidget *form) {
            form->findChild<QLineEdit *>(QStringLiteral("edit1002"))->setText(QStringLiteral("A2"));
            form->findChild<QPushButton *>(QStringLiteral("button1"))->click();
            if (form->isVisible())
                stayed = form->findChild<QLineEdit *>(QStringLiteral("edit1002"))->text();
            TestSupport::closeDialog(form);
        });
        dlg.m_pageBanji->OnBnClickedAddSemester();
        QCOMPARE(prompt.lastText(), QStringLiteral("已经存在此学期，新从新设计新学期的名字"));
        QCOMPARE(stayed, QStringLiteral("A2"));
        // The refused semester adds no row.
        QCOMPARE(dlg.m_pageBanji->m_listGroups->GetItemCount(), 4);
    }
};

// Provides the test program's main for this class; the .moc include below holds the meta-object
// code for the Q_OBJECT class declared in this .cpp file.
PELLOR_WIDGET_TEST_MAIN(TestRecordsWindow)
#include "tst_recordswindow.moc"
