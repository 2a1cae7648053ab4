/*
 * Tests the records forms for a new group, a new semester and a semester edit, along with the
 * GroupPageActions that open them, against a fresh database for each test function. Before any
 * call that opens a modal form, the test queues a handler with TestSupport::whenModal. The handler
 * fills fields found by the object name "edit<id>" and presses buttons by id: 1 is "确定", 2 cancels
 * and 1003 is the "..." browse button. ScriptedPrompt records every message box and file request
 * and supplies queued file names and answers, so the expectations are checked against what it
 * captured. init builds the temporary directory, database, schema and page, and cleanup destroys
 * them in reverse order.
 */
#include "ModalHelper.h"
#include "ScriptedPrompt.h"
#include "TestMain.h"

#include "records/CStuAddBanjiDlg.h"
#include "records/CStuBanjiPage.h"
#include "records/CStuEditXueqiDlg.h"
#include "records/CStudentAddxueqiDlg.h"
#include "records/GroupPageActions.h"
#include "records/core/RecordsSelection.h"

#include "platform/base/TextCodec.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Finds a form field by its object name, so id 1000 looks up "edit1000". findChild returns nullptr
// when no such field exists, and the callers dereference the result directly.
QLineEdit *edit(QWidget *dialog, int id)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("edit%1").arg(id));
}

// Whether the last form answered stayed open after "确定", and was then cancelled.
bool g_stayedOpen = false;

// Presses "确定"; a form that stays open (it refused what was typed) is then cancelled.
void okOrCancel(QWidget *dialog)
{
    TestSupport::clickButton(dialog, 1);
    // Visibility is read straight after "确定" and before the cancel, so the flag records whether
    // the form refused its input, not whether it finally closed.
    g_stayedOpen = dialog->isVisible();
    if (g_stayedOpen)
        TestSupport::clickButton(dialog, 2);
}

// Fills the new-group form when it comes up; the roster is chosen through "...".
void fillGroupForm(ScriptedPrompt &prompt, const QString &year, const QString &group, const QString &semester,
    const QString &rosterPath)
{
    // The strings are captured by value because the handler runs later, when the form opens after
    // this function has returned. The prompt is captured by reference, so it must outlive that
    // later call.
    TestSupport::whenModal([&prompt, year, group, semester, rosterPath](QWidget *dialog) {
        edit(dialog, 1000)->setText(year);
        edit(dialog, 1001)->setText(group);
        edit(dialog, 1002)->setText(semester);
        // An empty path skips the browse button, so the roster field keeps whatever the form
        // started with.
        if (!rosterPath.isEmpty()) {
            // The file name is queued before "..." is pressed because that button asks the prompt
            // for the file.
            prompt.fileNameNext(rosterPath);
            TestSupport::clickButton(dialog, 1003);
        }
        okOrCancel(dialog);
    });
}

// Sets only field 1002 and leaves the other fields as the form filled them.
void answerSemesterForm(const QString &semester)
{
    TestSupport::whenModal([semester](QWidget *dialog) {
        edit(dialog, 1002)->setText(semester);
        okOrCancel(dialog);
    });
}

// Cancels the next modal form with button 2. The action that opens the form should then report
// nothing.
void cancelForm()
{
    TestSupport::whenModal([](QWidget *dialog) { TestSupport::clickButton(dialog, 2); });
}

// Builds a selection row with the first member false. The last argument is the id the group-page
// actions act on, and in these tests it matches the semester ids the store hands out.
GroupSelection::Row row(const QString &year, const QString &group, const QString &semester, int id)
{
    return { false, year, group, semester, id };
}

} // namespace

class TestRecordsDialogs : public QObject
{
    Q_OBJECT

private:
    // Owns the directory that holds the database file. It is released last in cleanup, after
    // everything that uses the file.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with the page through its constructor. Two tests replace the page's own copy with an
    // unopened connection to force failures.
    DatabaseConnection m_db;
    std::unique_ptr<StudentStore> m_store;
    // Passed to the page by reference, so it must outlive m_page.
    RecordsSelection m_selection;
    std::unique_ptr<CStuBanjiPage> m_page;

    // Writes the bytes into the temporary directory. The path is returned even if the file could
    // not be opened.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir->filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

private slots:
    // QtTest runs this before each test function, so every test starts on an empty database. The
    // tests rely on this when they expect ids 1, 2 and 3.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_db = std::make_shared<Database>(QStringLiteral("dialogs-test"));
        m_db->open(m_dir->filePath(QStringLiteral("Student.db")));
        m_store = std::make_unique<StudentStore>(*m_db);
        // The schema must exist before the page is built on the same connection.
        m_store->ensureSchema();
        m_page = std::make_unique<CStuBanjiPage>(m_selection, m_db);
    }

    // The page holds the connection and the store refers to *m_db, so both are released before the
    // database and the directory.
    void cleanup()
    {
        m_page.reset();
        m_store.reset();
        m_db.reset();
        m_dir.reset();
    }

    void newGroupForm()
    {
        ScriptedPrompt prompt;
        CStuAddBanjiDlg dlg;
        bool stayedOpen = false;
        QStringList seen; // checked once the form has closed, so a failure cannot leave it open
        TestSupport::whenModal([&](QWidget *dialog) {
            seen << dialog->windowTitle() << edit(dialog, 1000)->text()
                 << (edit(dialog, 1004)->isReadOnly() ? QStringLiteral("read-only")
                                                      : QStringLiteral("editable"));
            // "20l2" contains a letter, so the year is refused with the integer message and focus
            // goes back to the year field. stayedOpen checks both the visibility and the focus.
            edit(dialog, 1000)->setText(QStringLiteral("20l2"));
            edit(dialog, 1001)->setText(QStringLiteral("1班"));
            TestSupport::clickButton(dialog, 1);
            stayedOpen = dialog->isVisible() && dialog->focusWidget() == edit(dialog, 1000);
            edit(dialog, 1000)->setText(QStringLiteral("2012"));
            // The queued path should appear in the read-only roster field 1004.
            prompt.fileNameNext(QStringLiteral("/rosters/1班.txt"));
            TestSupport::clickButton(dialog, 1003);
            seen << edit(dialog, 1004)->text();
            // Nothing is queued this time, so the second request counts as cancelled. The request
            // is still recorded, which is why two file requests are expected.
            TestSupport::clickButton(dialog, 1003); // cancelled: the path stays
            // Blank names are refused, each with its field focused.
            edit(dialog, 1001)->setText(QStringLiteral(" \u3000"));
            TestSupport::clickButton(dialog, 1);
            seen << (dialog->focusWidget() == edit(dialog, 1001) ? QStringLiteral("group") : QString());
            edit(dialog, 1001)->setText(QStringLiteral("1班"));
            // The group is valid now, but the semester is still empty, so the form refuses again
            // and focuses field 1002.
            TestSupport::clickButton(dialog, 1);
            seen << (dialog->focusWidget() == edit(dialog, 1002) ? QStringLiteral("semester") : QString());
            edit(dialog, 1002)->setText(QStringLiteral("上"));
            TestSupport::clickButton(dialog, 1);
            // If the last press did not close the form, it is closed here so exec returns instead
            // of blocking the test.
            if (dialog->isVisible())
                TestSupport::closeDialog(dialog);
        });
        // The form opens with the year 2010 and a read-only roster field. It is accepted only
        // after all three refusals.
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QVERIFY(stayedOpen);
        QCOMPARE(seen,
            (QStringList { QStringLiteral("增加新小组"), QStringLiteral("2010"), QStringLiteral("read-only"),
                QStringLiteral("/rosters/1班.txt"), QStringLiteral("group"), QStringLiteral("semester") }));
        QCOMPARE(prompt.texts(),
            (QStringList { QStringLiteral("Enter an integer."), QStringLiteral("小组名称不能为空，请输入小组名称。"),
                QStringLiteral("学期名称不能为空，请输入学期名称。") }));
        QCOMPARE(prompt.fileRequests.size(), 2);
        QCOMPARE(prompt.fileRequests.first().filter, QStringLiteral("txt File(*.txt);;All Files(*.*)"));
        // After acceptance, the year text has been parsed to the integer 2012, and the roster path
        // is the one chosen by the first browse.
        QCOMPARE(dlg.m_nYear, 2012);
        QCOMPARE(dlg.m_strGroup, QStringLiteral("1班"));
        QCOMPARE(dlg.m_strSemester, QStringLiteral("上"));
        QCOMPARE(dlg.m_strRosterPath, QStringLiteral("/rosters/1班.txt"));
    }

    void semesterForms()
    {
        ScriptedPrompt prompt;
        CStudentAddxueqiDlg add;
        // Values set before exec are shown in the form. Year and group come up read-only, and the
        // prefilled semester stays editable.
        add.m_strYear = QStringLiteral("2012");
        add.m_strGroup = QStringLiteral("1班");
        add.m_strSemester = QStringLiteral("新学期的名字");
        QStringList seen;
        TestSupport::whenModal([&seen](QWidget *dialog) {
            seen << dialog->windowTitle();
            for (int id : { 1000, 1001, 1002 })
                seen << edit(dialog, id)->text()
                        + (edit(dialog, id)->isReadOnly() ? QStringLiteral(" (read-only)") : QString());
            // A tab plus a space counts as blank, so the form shows the empty-semester message and
            // stays open.
            edit(dialog, 1002)->setText(QStringLiteral("\t "));
            TestSupport::clickButton(dialog, 1);
            seen << (dialog->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
            edit(dialog, 1002)->setText(QStringLiteral("下学期"));
            TestSupport::clickButton(dialog, 1);
            if (dialog->isVisible())
                TestSupport::closeDialog(dialog);
        });
        QCOMPARE(add.exec(), int(QDialog::Accepted));
        QCOMPARE(seen,
            (QStringList { QStringLiteral("增加新学期"), QStringLiteral("2012 (read-only)"),
                QStringLiteral("1班 (read-only)"), QStringLiteral("新学期的名字"), QStringLiteral("open") }));
        QCOMPARE(prompt.texts(), QStringList { QStringLiteral("学期名称不能为空，请输入学期名称。") });
        // Cleared so the edit form's messages are checked on their own.
        prompt.clear();
        QCOMPARE(add.m_strSemester, QStringLiteral("下学期"));
        QCOMPARE(add.m_strGroup, QStringLiteral("1班"));

        CStuEditXueqiDlg editDlg;
        editDlg.m_nYear = 2012;
        editDlg.m_strGroup = QStringLiteral("1班");
        seen.clear();
        TestSupport::whenModal([&seen](QWidget *dialog) {
            seen << dialog->windowTitle() << edit(dialog, 1000)->text();
            // An empty year gives the integer message, and the form stays open.
            edit(dialog, 1000)->setText(QString());
            TestSupport::clickButton(dialog, 1);
            seen << (dialog->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
            // The padded " 2013 " is accepted as 2013. m_strSemester was never set, though, so the
            // form still refuses until field 1002 is filled.
            edit(dialog, 1000)->setText(QStringLiteral(" 2013 "));
            TestSupport::clickButton(dialog, 1); // the semester still empty
            seen << (dialog->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
            edit(dialog, 1002)->setText(QStringLiteral("上"));
            TestSupport::clickButton(dialog, 1);
            if (dialog->isVisible())
                TestSupport::closeDialog(dialog);
        });
        QCOMPARE(editDlg.exec(), int(QDialog::Accepted));
        QCOMPARE(seen,
            (QStringList { QStringLiteral("编辑学期"), QStringLiteral("2012"), QStringLiteral("open"),
                QStringLiteral("open") }));
        QCOMPARE(prompt.texts(),
            (QStringList { QStringLiteral("Enter an integer."), QStringLiteral("学期名称不能为空，请输入学期名称。") }));
        QCOMPARE(editDlg.m_nYear, 2013);
        QCOMPARE(editDlg.m_strSemester, QStringLiteral("上"));

        // The same dialog object can run exec again. Cancelling this time gives Rejected.
        cancelForm();
        QCOMPARE(editDlg.exec(), int(QDialog::Rejected));
    }

    void importingAGroup()
    {
        ScriptedPrompt prompt;
        // The roster is two CRLF-terminated names encoded as UTF-16 little endian, so the import
        // must decode it before splitting lines.
        const QString roster = writeFile(QStringLiteral("roster.txt"),
            TextCodec::encode(QStringLiteral("张三\r\n李四\r\n"), TextCodec::Encoding::Utf16Le, true));
        fillGroupForm(prompt, QStringLiteral("2012"), QStringLiteral("1班"), QStringLiteral("上"), roster);
        // The first group gets id 1, and student 2 of that group is the second line of the roster,
        // so the roster order is kept.
        QCOMPARE(GroupPageActions::ImportGroup(*m_page), std::optional<int>(1));
        QCOMPARE(m_store->student(1, 2)->name, std::optional<QString>(QStringLiteral("李四")));
        // A successful import shows no message.
        QVERIFY(prompt.shown.isEmpty());

        // Cancelled form: nothing happens.
        cancelForm();
        QCOMPARE(GroupPageActions::ImportGroup(*m_page), std::nullopt);
        QVERIFY(prompt.shown.isEmpty());

        // The same year and group, another semester.
        fillGroupForm(prompt, QStringLiteral("2012"), QStringLiteral("1班"), QStringLiteral("下"), roster);
        // An existing year and group is refused even with a new semester. The message is an
        // application box, and the form stayed open until okOrCancel cancelled it.
        QCOMPARE(GroupPageActions::ImportGroup(*m_page), std::nullopt);
        QCOMPARE(prompt.lastText(), QStringLiteral("已经存在此小组，只需为此小组增加新的学期即可"));
        QVERIFY(prompt.shown.last().applicationBox);
        QVERIFY(g_stayedOpen);

        // A roster that cannot be read: reported before anything is written.
        prompt.clear();
        fillGroupForm(prompt, QStringLiteral("2013"), QStringLiteral("2班"), QStringLiteral("上"),
            m_dir->filePath(QStringLiteral("missing.txt")));
        // The unreadable roster is reported while the form is still open, and no group row is
        // created.
        QCOMPARE(GroupPageActions::ImportGroup(*m_page), std::nullopt);
        QCOMPARE(prompt.texts(),
            QStringList { QStringLiteral("打不开学名册,请检查是否已打开此文档，如打开，则需关闭") });
        QVERIFY(g_stayedOpen);
        QCOMPARE(m_store->groupCount(2013, QStringLiteral("2班")), 0);

        // A database failure: the page's box with the driver's text; nothing remains.
        prompt.clear();
        // A table with the name the next import will create makes that import fail inside the
        // database. The driver's "already exists" text then appears in the page's own box, not an
        // application box.
        m_db->exec(QStringLiteral("CREATE TABLE 小组表2(x INTEGER)"));
        fillGroupForm(prompt, QStringLiteral("2013"), QStringLiteral("2班"), QStringLiteral("上"), roster);
        QCOMPARE(GroupPageActions::ImportGroup(*m_page), std::nullopt);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("导入小组失败"));
        QVERIFY(!prompt.shown.first().applicationBox);
        QVERIFY2(prompt.lastText().contains(QStringLiteral("already exists")), qPrintable(prompt.lastText()));
        QVERIFY(g_stayedOpen);
        // The failed import leaves no group behind.
        QCOMPARE(m_store->groupCount(2013, QStringLiteral("2班")), 0);

        // No roster: an empty group.
        m_db->exec(QStringLiteral("DROP TABLE 小组表2"));
        fillGroupForm(prompt, QStringLiteral("2013"), QStringLiteral("2班"), QStringLiteral("上"), QString());
        // After the table is dropped, the import succeeds with id 2, so the failed attempt did not
        // use up an id. With no roster, the new group has no students.
        QCOMPARE(GroupPageActions::ImportGroup(*m_page), std::optional<int>(2));
        QVERIFY(m_store->students(2).isEmpty());
    }

    void addingASemester()
    {
        ScriptedPrompt prompt;
        // Each import here creates one group and one semester, so first is group 1 with semester 1
        // and other is group 2 with semester 2.
        const int first = m_store
                              ->importGroup({ 2012, QStringLiteral("1班"), QStringLiteral("上") },
                                  { QStringLiteral("甲") }, std::nullopt)
                              .groupId;
        const int other = m_store
                              ->importGroup({ 2013, QStringLiteral("2班"), QStringLiteral("上") },
                                  { QStringLiteral("乙") }, std::nullopt)
                              .groupId;

        // Without a selected row, the action reports the missing selection and returns nullopt
        // without opening a form.
        QCOMPARE(GroupPageActions::AddSemester(*m_page, std::nullopt, first), std::nullopt);
        QCOMPARE(prompt.texts(), QStringList { QStringLiteral("请选择一个小组") });

        // The selected row's group gets the semester, even while another group is current.
        prompt.clear();
        answerSemesterForm(QStringLiteral("下"));
        // The row's group is used even though the current group passed in is other. The new
        // semester is id 3, and its score table is seeded with the group's student.
        const auto added = GroupPageActions::AddSemester(
            *m_page, row(QStringLiteral("2012"), QStringLiteral("1班"), QStringLiteral("上"), 1), other);
        QVERIFY(added);
        QCOMPARE(added->groupId, first);
        QCOMPARE(added->classId, 3);
        QCOMPARE(m_store->semester(3)->groupId, std::optional<int>(first));
        QCOMPARE(m_store->score(3, 1)->name, std::optional<QString>(QStringLiteral("甲")));
        QVERIFY(prompt.shown.isEmpty());

        answerSemesterForm(QStringLiteral("下"));
        // Adding "下" again to the same group is refused with the duplicate-semester message while
        // the form stays open.
        QCOMPARE(GroupPageActions::AddSemester(*m_page,
                     row(QStringLiteral("2012"), QStringLiteral("1班"), QStringLiteral("上"), 1), first),
            std::nullopt);
        QCOMPARE(prompt.texts(), QStringList { QStringLiteral("已经存在此学期，新从新设计新学期的名字") });
        QVERIFY(g_stayedOpen);

        prompt.clear();
        cancelForm();
        QCOMPARE(GroupPageActions::AddSemester(*m_page,
                     row(QStringLiteral("2012"), QStringLiteral("1班"), QStringLiteral("上"), 1), first),
            std::nullopt);
        QVERIFY(prompt.shown.isEmpty());

        // An unopened connection makes the write fail after the form is accepted. One box with the
        // failure caption appears, and the form had stayed open.
        m_page->m_pConnection = std::make_shared<Database>(QStringLiteral("closed"));
        answerSemesterForm(QStringLiteral("秋"));
        QCOMPARE(GroupPageActions::AddSemester(*m_page,
                     row(QStringLiteral("2012"), QStringLiteral("1班"), QStringLiteral("上"), 1), first),
            std::nullopt);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("增加新学期失败"));
        QVERIFY(g_stayedOpen);
    }

    void editingAndDeletingASemester()
    {
        ScriptedPrompt prompt;
        // Two groups without students give semesters 1 and 2.
        m_store->importGroup({ 2012, QStringLiteral("1班"), QStringLiteral("上") }, {}, std::nullopt);
        m_store->importGroup({ 2013, QStringLiteral("2班"), QStringLiteral("上") }, {}, std::nullopt);

        // Editing without a selection only shows the message.
        QCOMPARE(GroupPageActions::EditSemester(*m_page, std::nullopt), std::nullopt);
        QCOMPARE(prompt.texts(), QStringList { QStringLiteral("您还没有选择需要编辑的项目") });

        // The form shows the selected row, and that row is the one renamed.
        prompt.clear();
        QString shownGroup;
        // Records what the form shows for the group and changes the year and semester.
        TestSupport::whenModal([&shownGroup](QWidget *dialog) {
            shownGroup = edit(dialog, 1001)->text();
            edit(dialog, 1000)->setText(QStringLiteral("2014"));
            edit(dialog, 1002)->setText(QStringLiteral("下"));
            TestSupport::clickButton(dialog, 1);
        });
        // Only semester 2, the selected row, is renamed; semester 1 keeps its year of 2012.
        const auto edited = GroupPageActions::EditSemester(
            *m_page, row(QStringLiteral("2013"), QStringLiteral("2班"), QStringLiteral("上"), 2));
        QVERIFY(edited);
        QCOMPARE(shownGroup, QStringLiteral("2班"));
        QCOMPARE(edited->year, QStringLiteral("2014"));
        QCOMPARE(edited->semester, QStringLiteral("下"));
        QCOMPARE(m_store->semester(2)->year, std::optional<int>(2014));
        QCOMPARE(m_store->semester(1)->year, std::optional<int>(2012));

        // Delete asks first, even without a selection.
        prompt.answerNext(Prompt::Cancel);
        QVERIFY(!GroupPageActions::DeleteSemester(
            *m_page, row(QStringLiteral("2012"), QStringLiteral("1班"), QStringLiteral("上"), 1)));
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(
            prompt.shown.first().text, QStringLiteral("删除会导致与之对应的成绩表不可用， 是否确定删除"));
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("删除信息"));
        QCOMPARE(prompt.shown.first().buttons, Prompt::OkCancel);
        QVERIFY(m_store->semester(1));

        prompt.clear();
        // With no selection, the confirmation still comes first, followed by the message asking
        // for a selection.
        QVERIFY(!GroupPageActions::DeleteSemester(*m_page, std::nullopt));
        QCOMPARE(prompt.texts(),
            (QStringList { QStringLiteral("删除会导致与之对应的成绩表不可用， 是否确定删除"),
                QStringLiteral("请选择要删除的内容，请谨慎选择，以免误删信息") }));

        // With nothing queued, the confirmation goes through here. The semester row is deleted,
        // but its score table 课堂成绩表1 remains.
        QVERIFY(GroupPageActions::DeleteSemester(
            *m_page, row(QStringLiteral("2012"), QStringLiteral("1班"), QStringLiteral("上"), 1)));
        QVERIFY(!m_store->semester(1));
        QVERIFY(m_db->hasTable(QStringLiteral("课堂成绩表1")));

        prompt.clear();
        // On an unopened connection, the delete reports that nothing was changed.
        m_page->m_pConnection = std::make_shared<Database>(QStringLiteral("closed"));
        QVERIFY(!GroupPageActions::DeleteSemester(
            *m_page, row(QStringLiteral("2014"), QStringLiteral("2班"), QStringLiteral("下"), 2)));
        QCOMPARE(prompt.shown.last().caption, QStringLiteral("删除数据失败"));
        QCOMPARE(prompt.shown.last().text, QStringLiteral("数据库 没有打开，本次操作没有改动任何数据。"));

        prompt.clear();
        // Storing the ticks for a row on the unopened connection fails, and the failure appears in
        // the page's box, not an application box.
        GroupPageActions::StoreTicks(
            *m_page, { row(QStringLiteral("2014"), QStringLiteral("2班"), QStringLiteral("下"), 2) });
        QCOMPARE(prompt.texts(), QStringList { QStringLiteral("数据库 没有打开，本次操作没有改动任何数据。") });
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("更新数据失败！"));
        QVERIFY(!prompt.shown.first().applicationBox);
    }
};

// Generates the test's main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
PELLOR_WIDGET_TEST_MAIN(TestRecordsDialogs)
#include "tst_records_dialogs.moc"
