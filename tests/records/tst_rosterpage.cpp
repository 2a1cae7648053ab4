/*
 * Drives the roster page of the student information dialog as a user would, then checks what the
 * page lists and shows and what reaches the database. Before each test, init builds a fresh
 * program folder and student database with a group of five students numbered 1 to 5 and three
 * linked semesters, then shows the dialog; cleanup tears these down in reverse order. Modal forms
 * are answered by zero-delay timers that run inside the form's own event loop. A ScriptedPrompt
 * records every box shown and supplies answers and chosen file names. Database failures are forced
 * with an SQLite trigger on a score table.
 */
#include "DatabaseRows.h"
#include "ListClicks.h"
#include "ModalHelper.h"
#include "ScriptedPrompt.h"
#include "TempProgramFolder.h"
#include "TestMain.h"

#include "application/CPellorApp.h"
#include "controls/CListCtrlCl.h"
#include "controls/CTabSheet.h"
#include "records/CStuAddStuDlg.h"
#include "records/CStuLianxi.h"
#include "records/CStudentInfoDlg.h"
#include "records/PhotoFrame.h"
#include "records/core/StudentDatabase.h"
#include "records/core/StudentStore.h"

#include <QBuffer>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTimer>

#include <climits>
#include <memory>

namespace {

using Step = std::function<void(QWidget *)>;

// Answers each showing of a modal form in turn: the roster page shows the same add form
// again after every student.
void answerShowings(std::shared_ptr<QList<Step>> steps, int turns = 10000)
{
    // The zero-delay timer fires only once control reaches an event loop, which here is the modal
    // loop of the form the page has just opened. Each firing either hands the visible form to the
    // next step or tries again. The list sits in a shared pointer so every rescheduled lambda
    // consumes the same steps in order.
    QTimer::singleShot(0, [steps, turns] {
        // Between two showings no modal widget may be up yet, for example after one add form
        // closes and before the page reopens it. In that case no step is used and the next turn
        // retries.
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && !steps->isEmpty())
            steps->takeFirst()(modal);
        // Polling stops when the steps run out or after the given number of turns. The cap ends
        // the loop if a form never appears, so a test cannot spin forever.
        if (!steps->isEmpty() && turns > 0)
            answerShowings(steps, turns - 1);
    });
}

// Convenience overload: wraps the steps in a shared list and starts with the default number of
// turns.
void answerShowings(QList<Step> steps)
{
    answerShowings(std::make_shared<QList<Step>>(std::move(steps)));
}

// Form controls are found by object name built from their numeric id; for example, id 1000 finds
// "edit1000". The result is null if the form has no such control.
QLineEdit *edit(QWidget *form, int id)
{
    return form->findChild<QLineEdit *>(QStringLiteral("edit%1").arg(id));
}

// Builds an in-memory BMP of one colour. The vertical resolution is stored as dots per metre, so
// 96 dpi becomes qRound(96 / 0.0254) = 3780. The photo's height in HIMETRIC then follows from
// pixels and dpi: 144 pixels at 96 dpi is 3810, while 1 pixel at 10000 dpi is 0.254, which comes
// out as 0.
QByteArray bitmap(int width, int height, int dpiY = 96)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

class TestRosterPage : public QObject
{
    Q_OBJECT

    CPellorApp m_app;
    // Holds the temporary program folder in which the database and photo files live for one test.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<CStudentInfoDlg> m_dlg;
    // Points into m_dlg, which owns the page; it is valid only between init and cleanup.
    CStuLianxi *m_page = nullptr;
    // Id of the imported group, used both as the roster table's suffix and as the first semester's
    // class id.
    int m_group = 0;
    // Class ids of the three semesters, starting with the group's own. The last one is where
    // failures are injected.
    QList<int> m_semesters;

    // A new store is built over the current connection on each call, so it always uses the
    // connection that init reopened.
    StudentStore store() const { return StudentStore(*theApp().m_pStudentConnection); }
    const Database &db() const { return *theApp().m_pStudentConnection; }

    // One "number name" entry per list row, from columns 0 and 1, in the order the page lists
    // them.
    QStringList listed() const
    {
        QStringList out;
        for (int row = 0; row < m_page->m_listStudents->GetItemCount(); ++row)
            out << m_page->m_listStudents->GetItemText(row, 0) + u' ' + m_page->m_listStudents->GetItemText(row, 1);
        return out;
    }

    // A real click on the name column, so the page's click handler runs: it records the row and
    // shows that student's note and photo.
    void clickRow(int row)
    {
        TestSupport::clickCell(m_page->m_listStudents, row, 1);
    }

    // Only changes the selection, without a click. The shown note stays as it is, and the button
    // handlers act on the selected row.
    void selectRow(int row)
    {
        m_page->m_listStudents->clearSelection();
        m_page->m_listStudents->SetItemSelected(row, true);
    }

    // The note of the clicked student as the page shows it.
    QString shownNote() const
    {
        return m_page->findChild<QPlainTextEdit *>(QStringLiteral("edit1000"))->toPlainText();
    }

    // Installs a trigger that aborts every statement of the given kind on one semester's score
    // table with the text "injected", which the tests then look for in the page's box. The trigger
    // name is fixed, so it must be dropped before another can be installed.
    void failOn(const QString &event, int classId)
    {
        db().exec(QStringLiteral("CREATE TRIGGER injected BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT,'injected'); END")
                      .arg(event, StudentStore::scoreTable(classId)));
    }

private slots:
    // The connection is dropped before a new folder is made, so StudentDatabase::open creates the
    // database inside the new folder.
    void init()
    {
        theApp().m_pStudentConnection.reset();
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(StudentDatabase::open(theApp().m_pStudentConnection).failure.isEmpty());
        const StudentStore s = store();
        // Imports five students, numbered 1 to 5 as listed later, all with the gender "男".
        m_group = s.importGroup({2020, QStringLiteral("1班"), QStringLiteral("上")},
                                {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁"),
                                 QStringLiteral("戊")},
                                QStringLiteral("男"))
                      .groupId;
        m_semesters = {m_group,
                       s.addSemester({2020, QStringLiteral("1班"), QStringLiteral("中")}, m_group).classId,
                       s.addSemester({2020, QStringLiteral("1班"), QStringLiteral("下")}, m_group).classId};
        // Student 2 gets a note with a CRLF line break and a 96 x 144 photo, which the click and
        // edit tests read back.
        StudentRecord second = *s.student(m_group, 2);
        second.note = QStringLiteral("第一行\r\n第二行");
        s.SaveStudentEdit(m_group, 2, second, bitmap(96, 144), false); // HIMETRIC 2540 x 3810: 2 : 3
        m_dlg = std::make_unique<CStudentInfoDlg>();
        m_dlg->show();
        m_page = m_dlg->m_pageRoster;
        // The dialog is shown before the tests run, so list column widths, frame geometry and
        // grabs have real sizes.
        m_dlg->m_tabSheet->setCurrentIndex(1);
    }

    // The dialog goes first because its page reads through the connection. The connection is
    // dropped before the folder holding the database file is removed.
    void cleanup()
    {
        m_dlg.reset();
        theApp().m_pStudentConnection.reset();
        m_folder.reset();
    }

    // The contact column takes the client width minus 520, that is, whatever the first three
    // columns leave.
    void listClickAndPhoto()
    {
        ScriptedPrompt prompt;
        CListCtrlCl *list = m_page->m_listStudents;
        QCOMPARE(list->m_Header.m_arrTitles,
                 (QStringList{QStringLiteral("学号"), QStringLiteral("姓名"), QStringLiteral("地址"), QStringLiteral("联系")}));
        QCOMPARE(list->m_Header.m_strFormat, QStringLiteral("1111"));
        QCOMPARE(list->GetColumnWidth(2), 400);
        QCOMPARE(list->GetColumnWidth(3), list->GetClientRect().width() - 520);
        QCOMPARE(*list->ColumnBackColor(0), QColor(100, 150, 20));
        QCOMPARE(listed(), (QStringList{QStringLiteral("1 甲"), QStringLiteral("2 乙"), QStringLiteral("3 丙"),
                                        QStringLiteral("4 丁"), QStringLiteral("5 戊")}));
        // A row numbered 0 is no student.
        db().exec(QStringLiteral("INSERT INTO 小组表%1(学号,姓名) VALUES(0,'零')").arg(m_group));
        // The row numbered 0 is skipped on reload, so the count stays at 5.
        m_page->LoadStudentList();
        QCOMPARE(list->GetItemCount(), 5);

        // A 2 : 3 photo in a frame 100 pixels high makes it 66 wide.
        PhotoFrame *frame = m_page->m_staticPhoto;
        // The frame is 150 x 100, so its fitted width comes from the height alone: 100 x 2540 /
        // 3810 = 66.67, which becomes 66.
        frame->setGeometry(QRect(frame->pos(), QSize(150, 100)));
        const QPoint corner = frame->pos();
        clickRow(1);
        // The stored CRLF is shown as a single line feed in the note box.
        QCOMPARE(shownNote(), QStringLiteral("第一行\n第二行"));
        QCOMPARE(m_page->m_nLastClickedItem, 1);
        QCOMPARE(frame->geometry(), QRect(corner, QSize(66, 100)));
        QVERIFY(!frame->grab().isNull());

        // The same row again reads nothing; another row shows its student.
        db().exec(QStringLiteral("UPDATE 小组表%1 SET 备注='改' WHERE 学号=2").arg(m_group));
        // The database now holds the note "改", but the row is the one already clicked, so the old
        // note stays.
        clickRow(1);
        QCOMPARE(shownNote(), QStringLiteral("第一行\n第二行"));
        // No photo: the frame is empty and keeps the size the last photo gave it.
        clickRow(0);
        // Row 0 is student 1, who has no photo. The page holds no picture, and the frame keeps the
        // size the last photo gave it.
        QCOMPARE(shownNote(), QString());
        QVERIFY(!m_page->m_picture.m_pPicture);
        QCOMPARE(frame->size(), QSize(66, 100));

        // A picture without height counts as none.
        StudentRecord third = *store().student(m_group, 3);
        // A 10 x 1 bitmap at 10000 dpi loads as a picture whose HIMETRIC height is 0. The frame is
        // therefore left unresized, but it can still paint.
        store().SaveStudentEdit(m_group, 3, third, bitmap(10, 1, 10000), false);
        clickRow(2);
        QVERIFY(m_page->m_picture.m_pPicture);
        QCOMPARE(m_page->m_picture.m_pPicture->himetricHeight(), 0);
        QCOMPARE(frame->size(), QSize(66, 100));
        QVERIFY(!frame->grab().isNull());

        // The frame's rule itself: 3 : 4 in 171 pixels is 128 wide (128.25, truncated).
        QCOMPARE(PhotoFrame::fittedRect(QRect(5, 6, 10, 171), 3000, 4000), QRect(5, 6, 128, 171));
        QCOMPARE(PhotoFrame::fittedRect(QRect(5, 6, 10, 100), 2540, 3810), QRect(5, 6, 66, 100));
        // A zero HIMETRIC height gives no rectangle, so nothing is divided by zero.
        QCOMPARE(PhotoFrame::fittedRect(QRect(5, 6, 10, 100), 2540, 0), std::nullopt);
        // Proportions whose width is beyond any int: no wider than the room there is.
        QCOMPARE(PhotoFrame::fittedRect(QRect(5, 6, 10, 171), INT_MAX, 1, 300), QRect(5, 6, 300, 171));
        QCOMPARE(PhotoFrame::fittedRect(QRect(5, 6, 10, 171), INT_MAX, 1)->width(), QWIDGETSIZE_MAX);

        // Still listed after a reload: still shown, at the row it has now.
        clickRow(1);
        db().exec(QStringLiteral("DELETE FROM 小组表%1 WHERE 学号=1").arg(m_group));
        m_page->LoadStudentList();
        QCOMPARE(shownNote(), QStringLiteral("改"));
        QCOMPARE(m_page->m_nLastClickedItem, 0);
        QCOMPARE(prompt.shown.size(), 0);
    }

    // With nothing selected, the confirmation is asked before the missing selection is reported,
    // so both boxes appear and in that order. Both are the page's own boxes, not application
    // boxes.
    void deletingAStudent()
    {
        ScriptedPrompt prompt;
        m_page->m_listStudents->clearSelection();
        m_page->OnBnClickedDeleteStudent();
        QCOMPARE(prompt.texts(), (QStringList{QStringLiteral("确定要删除此学生吗？"), QStringLiteral("未选择任何项")}));
        QCOMPARE(prompt.shown.first().buttons, Prompt::OkCancel);
        QVERIFY(!prompt.shown.first().applicationBox);

        prompt.clear();
        selectRow(2);
        // Answering Cancel to the confirmation deletes nothing; all five students stay listed.
        prompt.answerNext(Prompt::Cancel);
        m_page->OnBnClickedDeleteStudent();
        QCOMPARE(listed().size(), 5);

        // Gone from the list; the others keep their numbers; the note shown goes with it.
        clickRow(2);
        QCOMPARE(m_page->m_nLastClickedItem, 2);
        m_page->OnBnClickedDeleteStudent();
        const QStringList left{QStringLiteral("1 甲"), QStringLiteral("2 乙"), QStringLiteral("4 丁"),
                               QStringLiteral("5 戊")};
        QCOMPARE(listed(), left);
        QCOMPARE(m_page->m_nLastClickedItem, -1);
        QCOMPARE(shownNote(), QString());

        // A failure: the page's box with the database's text, and the student still listed.
        prompt.clear();
        // The trigger fails only the deletion from the last semester's score table, yet the roster
        // keeps the student as well.
        failOn(QStringLiteral("DELETE"), m_semesters.last());
        selectRow(0);
        m_page->OnBnClickedDeleteStudent();
        QCOMPARE(prompt.shown.size(), 2);
        QVERIFY(!prompt.shown.last().applicationBox);
        QCOMPARE(prompt.shown.last().caption, QStringLiteral("删除数据失败"));
        QVERIFY2(prompt.lastText().contains(QStringLiteral("injected")), qPrintable(prompt.lastText()));
        QCOMPARE(listed(), left);

        // Deleted meanwhile by another program: said, and the list read again.
        db().exec(QStringLiteral("DROP TRIGGER injected"));
        // Student 5 is removed from the roster behind the page's back while row 3 still lists it.
        // The page reports the student as not found and reloads, and that student's score row
        // stays untouched.
        db().exec(QStringLiteral("DELETE FROM 小组表%1 WHERE 学号=5").arg(m_group));
        prompt.clear();
        selectRow(3);
        m_page->OnBnClickedDeleteStudent();
        QCOMPARE(prompt.texts(),
            (QStringList { QStringLiteral("确定要删除此学生吗？"), QStringLiteral("未找到此学生") }));
        QCOMPARE(listed(), left.mid(0, 3));
        QVERIFY(store().hasScoreRow(m_group, 5));
        // Student 5 is put back so that the highest number is 5 again for the next suggestion.
        db().exec(QStringLiteral("INSERT INTO 小组表%1(学号,姓名) VALUES(5,'戊')").arg(m_group));
        m_page->LoadStudentList();

        // The next student suggested is one above the highest.
        QString suggested;
        // The step reads the suggested number and then presses button 2, which closes the add form
        // without adding and ends the page's add loop.
        answerShowings({[&suggested](QWidget *form) {
            suggested = edit(form, 1000)->text();
            TestSupport::clickButton(form, 2);
        }});
        m_page->OnBnClickedAddStudent();
        QCOMPARE(suggested, QStringLiteral("6"));

        // The largest number there is, written by another program: the suggestion never goes
        // past it, also after an added student.
        db().exec(QStringLiteral("INSERT INTO 小组表%1(学号,姓名) VALUES(2147483647,'末')").arg(m_group));
        m_page->LoadStudentList();
        QStringList suggestions;
        // The first showing adds student 9 under the suggested value. The page then reopens the
        // form, and the second showing reads the suggestion again and closes the form. Both
        // suggestions stay at 2147483647 rather than passing it.
        answerShowings({[&suggestions](QWidget *form) {
                            suggestions << edit(form, 1000)->text();
                            edit(form, 1000)->setText(QStringLiteral("9"));
                            edit(form, 1001)->setText(QStringLiteral("玖"));
                            TestSupport::clickButton(form, 1);
                        },
                        [&suggestions](QWidget *form) {
                            suggestions << edit(form, 1000)->text();
                            TestSupport::clickButton(form, 2);
                        }});
        m_page->OnBnClickedAddStudent();
        QCOMPARE(suggestions, (QStringList{QStringLiteral("2147483647"), QStringLiteral("2147483647")}));
        QVERIFY(store().hasStudent(m_group, 9));
    }

    void theFormTakesOnlyWhatCanBeStored()
    {
        ScriptedPrompt prompt;
        // A file named as a JPEG whose content does not load as a picture, plus a bitmap 100000
        // pixels wide and 1 high.
        m_folder->writeFile(QStringLiteral("res/photo/名单.jpg"), QByteArray("\xff\xd8\xff\xe0 not a picture"));
        m_folder->writeFile(QStringLiteral("res/photo/wide.bmp"), bitmap(100000, 1));
        const QString notAPicture = m_folder->file(QStringLiteral("res/photo/名单.jpg"));
        const QString wide = m_folder->file(QStringLiteral("res/photo/wide.bmp"));
        // True while the form holds a loaded picture for its preview.
        auto previewed = [](QWidget *form) { return bool(qobject_cast<StudentForm *>(form)->m_picture.m_pPicture); };
        QStringList seen;
        answerShowings({
            [&](QWidget *form) {
                QLineEdit *gender = form->findChild<QComboBox *>(QStringLiteral("combo1011"))->lineEdit();
                // A name of an ASCII space and an ideographic space counts as empty, so pressing
                // OK gives the first refusal.
                edit(form, 1001)->setText(QStringLiteral(" \u3000"));
                gender->setText(QStringLiteral("女")); // typed, not chosen from the list
                TestSupport::clickButton(form, 1);
                edit(form, 1001)->setText(QStringLiteral("己"));
                // "女生" is not a gender the form takes, which gives the second refusal; the typed
                // "女" that follows is accepted.
                gender->setText(QStringLiteral("女生"));
                TestSupport::clickButton(form, 1);
                gender->setText(QStringLiteral("女"));
                prompt.fileNameNext(wide);
                // Chooses the wide bitmap. The preview frame's right edge stays inside the form,
                // which records "1".
                TestSupport::clickButton(form, 1005);
                const PhotoFrame *preview = form->findChild<PhotoFrame *>(QStringLiteral("static1057"));
                seen << QString::number(preview->geometry().right() < form->width());
                // A refused file, and a chooser cancelled, keep the photo chosen before.
                prompt.fileNameNext(notAPicture);
                // The first click gets the refused file and shows a box. The second click gets no
                // scripted name, so the chooser is cancelled. Either way the form stays open with
                // the wide bitmap's path and preview.
                TestSupport::clickButton(form, 1005);
                TestSupport::clickButton(form, 1005);
                seen << (form->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"))
                     << edit(form, 1006)->text() << QString::number(previewed(form));
                TestSupport::clickButton(form, 1);
            },
            [](QWidget *form) { TestSupport::clickButton(form, 2); },
        });
        m_page->OnBnClickedAddStudent();
        QCOMPARE(prompt.texts(), (QStringList{QStringLiteral("学生姓名不能为空，请输入学生姓名。"),
                                              QStringLiteral("性别只能是“男”或“女”，请从列表中选择。"),
                                              StudentForm::notAPictureMessage(notAPicture)}));
        QVERIFY(prompt.texts().last().contains(QStringLiteral("名单.jpg")));
        QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("open"), wide, QStringLiteral("1")}));
        // Student 6 is stored with the typed "女" and with the wide bitmap's bytes unchanged.
        const StudentRecord added = *store().student(m_group, 6);
        QCOMPARE(added.gender, std::optional<QString>(QStringLiteral("女")));
        QCOMPARE(added.photo, bitmap(100000, 1));

        // Shown on the page, the frame of so wide a picture stops at the page's edge.
        clickRow(5);
        QVERIFY(m_page->m_picture.m_pPicture);
        QCOMPARE(m_page->m_staticPhoto->geometry().right(), m_page->width() - 1);
        QVERIFY(!m_page->grab().isNull());

        // The edit form keeps what is typed into its box too; and the stored photo it shows
        // stays shown, and stored, when a file is refused or the chooser cancelled.
        selectRow(5);
        prompt.clear();
        prompt.fileNameNext(notAPicture);
        // The gender is typed, a refused file is chosen, and the chooser is then cancelled. The
        // file field is empty because the stored photo has no path, but the preview stays. The
        // form is closed by hand if OK leaves it open.
        TestSupport::whenModal([&](QWidget *form) {
            form->findChild<QComboBox *>(QStringLiteral("combo1011"))->lineEdit()->setText(QStringLiteral("男"));
            TestSupport::clickButton(form, 1005);
            TestSupport::clickButton(form, 1005);
            seen = {edit(form, 1006)->text(), QString::number(previewed(form))};
            TestSupport::clickButton(form, 1);
            if (form->isVisible())
                TestSupport::closeDialog(form);
        });
        m_page->OnBnClickedEditStudent();
        QCOMPARE(prompt.texts(), QStringList{StudentForm::notAPictureMessage(notAPicture)});
        QCOMPARE(seen, (QStringList{QString(), QStringLiteral("1")}));
        // The typed gender is saved, and the stored photo is kept byte for byte.
        QCOMPARE(store().student(m_group, 6)->gender, std::optional<QString>(QStringLiteral("男")));
        QCOMPARE(store().student(m_group, 6)->photo, bitmap(100000, 1));
    }

    void addingStudents()
    {
        ScriptedPrompt prompt;
        // The path is taken before the file is written, and the scripted chooser returns it when
        // the photo button is pressed.
        const QString photo = m_folder->file(QStringLiteral("res/photo/己.bmp"));
        m_folder->writeFile(QStringLiteral("res/photo/己.bmp"), bitmap(30, 40));
        QStringList seen;
        bool previewFitted = false;
        answerShowings({
            [&](QWidget *form) {
                seen << form->windowTitle() << edit(form, 1000)->text();
                edit(form, 1001)->setText(QStringLiteral("己"));
                prompt.fileNameNext(photo);
                TestSupport::clickButton(form, 1005);
                const PhotoFrame *preview = form->findChild<PhotoFrame *>(QStringLiteral("static1057"));
                seen << edit(form, 1006)->text();
                // A 30 x 40 photo is 3 : 4, so the preview's width is 0.75 of its height.
                previewFitted = preview->width() == int(float(preview->height()) * 0.75f);
                TestSupport::clickButton(form, 1);
            },
            [&](QWidget *form) {
                // The typed texts stay; the number counts on; no photo; "男" again.
                seen << edit(form, 1000)->text() << edit(form, 1001)->text() << edit(form, 1006)->text()
                     << form->findChild<QComboBox *>(QStringLiteral("combo1011"))->currentText();
                // The add form takes numbers from 1 to 100000, so 100001 is refused. Number 1 is
                // then refused as already held.
                edit(form, 1000)->setText(QStringLiteral("100001"));
                TestSupport::clickButton(form, 1);
                edit(form, 1000)->setText(QStringLiteral("1"));
                TestSupport::clickButton(form, 1);
            },
            [&](QWidget *form) {
                seen << edit(form, 1000)->text();
                edit(form, 1000)->setText(QStringLiteral("8"));
                edit(form, 1001)->setText(QStringLiteral("庚"));
                // Index 1 of the gender list stores "女", as checked below.
                form->findChild<QComboBox *>(QStringLiteral("combo1011"))->setCurrentIndex(1);
                TestSupport::clickButton(form, 1);
            },
            [&](QWidget *form) { TestSupport::clickButton(form, 2); },
        });
        m_page->OnBnClickedAddStudent();
        QCOMPARE(seen, (QStringList{QStringLiteral("增加学生"), QStringLiteral("6"), photo, QStringLiteral("7"),
                                    QStringLiteral("己"), QString(), QStringLiteral("男"), QStringLiteral("8")}));
        QVERIFY(previewFitted);
        QCOMPARE(prompt.texts(), (QStringList{QStringLiteral("Enter an integer between 1 and 100000."),
                                              QStringLiteral("已经存在此学号，请输入下一个学生的学号")}));
        const QStringList added{QStringLiteral("1 甲"), QStringLiteral("2 乙"), QStringLiteral("3 丙"),
                                QStringLiteral("4 丁"), QStringLiteral("5 戊"), QStringLiteral("6 己"),
                                QStringLiteral("8 庚")};
        // Number 7 is never added: the third form was given 8 instead.
        QCOMPARE(listed(), added);
        QCOMPARE(store().student(m_group, 6)->photo, m_folder->readFile(QStringLiteral("res/photo/己.bmp")));
        QCOMPARE(store().student(m_group, 8)->gender, std::optional<QString>(QStringLiteral("女")));

        // A name too long for the roster: the page's box with the reason, nothing listed.
        prompt.clear();
        StudentRecord student;
        student.number = 9;
        student.name = QString(21, u'长');
        // Calls the page's add directly, bypassing the form. A name of 21 characters is over the
        // roster's limit of 20, so the call returns false and shows one box with the store's
        // reason.
        QVERIFY(!m_page->AddStudentRecord(student, QByteArray()));
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("添加学生失败"));
        QVERIFY2(prompt.lastText().startsWith(QStringLiteral("姓名最多20个字")), qPrintable(prompt.lastText()));
        QCOMPARE(listed(), added);
    }

    void editingAStudent()
    {
        ScriptedPrompt prompt;
        // Selects a row, answers the next modal form by filling it and pressing OK, then runs the
        // page's edit handler, which blocks until that form closes.
        auto editRow = [this](int row, const std::function<void(QWidget *)> &fill) {
            selectRow(row);
            TestSupport::whenModal([fill](QWidget *form) {
                fill(form);
                TestSupport::clickButton(form, 1);
            });
            m_page->OnBnClickedEditStudent();
        };

        // The name reaches every score table; no number change, no question.
        QStringList seen;
        // Row 1 is student 2. The form shows the stored values, with the note's CRLF shown as a
        // line feed, and the name is changed to "乙乙".
        editRow(1, [&seen](QWidget *form) {
            seen << form->windowTitle() << edit(form, 1000)->text() << edit(form, 1001)->text()
                 << form->findChild<QComboBox *>(QStringLiteral("combo1011"))->currentText()
                 << form->findChild<QPlainTextEdit *>(QStringLiteral("edit1004"))->toPlainText();
            edit(form, 1001)->setText(QStringLiteral("乙乙"));
        });
        QCOMPARE(seen, (QStringList{QStringLiteral("编辑学生"), QStringLiteral("2"), QStringLiteral("乙"),
                                    QStringLiteral("男"), QStringLiteral("第一行\n第二行")}));
        QVERIFY(prompt.shown.isEmpty());
        const StudentRecord second = *store().student(m_group, 2);
        // The stored note keeps its CRLF, and the photo is untouched by an edit that chose no
        // file.
        QCOMPARE(second.note, std::optional<QString>(QStringLiteral("第一行\r\n第二行")));
        QCOMPARE(second.photo, bitmap(96, 144));
        // The new name reaches the last semester's score table as well.
        QCOMPARE(store().score(m_semesters.last(), 2)->name, std::optional<QString>(QStringLiteral("乙乙")));

        // A new number: asked once, and every table follows; the row of the new number is
        // selected and shown.
        editRow(1, [](QWidget *form) { edit(form, 1000)->setText(QStringLiteral("5")); });
        QCOMPARE(prompt.texts(), QStringList{CStuLianxi::renumberQuestion()});
        QVERIFY(CStuLianxi::renumberQuestion().endsWith(QStringLiteral("吗 ")));
        QCOMPARE(prompt.shown.first().buttons, Prompt::OkCancel);
        const QStringList moved{QStringLiteral("1 甲"), QStringLiteral("5 乙乙"), QStringLiteral("6 丙"),
                                QStringLiteral("7 丁"), QStringLiteral("8 戊")};
        QCOMPARE(listed(), moved);
        QCOMPARE(m_page->m_listStudents->GetNextSelectedItem(-1), 1);
        QCOMPARE(m_page->m_listStudents->GetItemText(1, 0), QStringLiteral("5"));
        QCOMPARE(shownNote(), QStringLiteral("第一行\n第二行"));

        // Cancelling the question keeps the number; the rest is written.
        prompt.clear();
        // The next question is answered with Cancel. Row 4 is student 8, whose new number 2 is
        // dropped while the new address is saved.
        prompt.answerNext(Prompt::Cancel);
        editRow(4, [](QWidget *form) {
            edit(form, 1000)->setText(QStringLiteral("2"));
            edit(form, 1002)->setText(QStringLiteral("北京"));
        });
        QCOMPARE(store().student(m_group, 8)->address, std::optional<QString>(QStringLiteral("北京")));
        // A number held below: refused; the rest is written.
        prompt.clear();
        // From 8 down to 6, which 丙 holds, is refused after the question. The address is still
        // saved.
        editRow(4, [](QWidget *form) {
            edit(form, 1000)->setText(QStringLiteral("6"));
            edit(form, 1002)->setText(QStringLiteral("上海"));
        });
        QCOMPARE(prompt.texts(), (QStringList{CStuLianxi::renumberQuestion(),
                                              QStringLiteral("已存在此学号的学生,请重新设置学号")}));
        QCOMPARE(store().student(m_group, 8)->address, std::optional<QString>(QStringLiteral("上海")));
        // Others pushed beyond what the form takes: refused.
        prompt.clear();
        // Row 2 is student 6. Moving it to 111110 would push 7 and 8 to 111111 and 111112, past
        // the form's highest number 111111, so the move is refused.
        editRow(2, [](QWidget *form) { edit(form, 1000)->setText(QStringLiteral("111110")); });
        QCOMPARE(prompt.lastText(), QStringLiteral("其他学生的学号将超过111111,请重新设置学号"));
        QCOMPARE(listed(), moved);

        // A failure: asked first, then the page's box with the database's text; the form
        // comes back with what was typed, and cancelled leaves the list as it was.
        prompt.clear();
        // Every update of the last semester's score table now fails. Moving student 1 to 3 is
        // asked about first, and then the failure box shows the trigger's text.
        failOn(QStringLiteral("UPDATE"), m_semesters.last());
        QStringList again;
        selectRow(0);
        // The first step fills and submits the form. After the failure the page reopens it, and
        // the second step reads back what was typed and cancels.
        answerShowings({[](QWidget *form) {
                            edit(form, 1000)->setText(QStringLiteral("3"));
                            edit(form, 1001)->setText(QStringLiteral("甲甲"));
                            form->findChild<QPlainTextEdit *>(QStringLiteral("edit1004"))
                                ->setPlainText(QStringLiteral("长长的寄语"));
                            TestSupport::clickButton(form, 1);
                        },
                        [&again](QWidget *form) {
                            again << edit(form, 1000)->text() << edit(form, 1001)->text()
                                  << form->findChild<QPlainTextEdit *>(QStringLiteral("edit1004"))->toPlainText();
                            TestSupport::clickButton(form, 2);
                        }});
        m_page->OnBnClickedEditStudent();
        QCOMPARE(prompt.shown.size(), 2);
        QCOMPARE(prompt.shown.last().caption, QStringLiteral("编辑数据失败"));
        QVERIFY2(prompt.lastText().contains(QStringLiteral("injected")), qPrintable(prompt.lastText()));
        QCOMPARE(again, (QStringList{QStringLiteral("3"), QStringLiteral("甲甲"), QStringLiteral("长长的寄语")}));
        QCOMPARE(listed(), moved);
        QCOMPARE(store().student(m_group, 1)->name, std::optional<QString>(QStringLiteral("甲")));
        // After the cancelled edit, row 0 stays selected and nothing in the list or store changed.
        QCOMPARE(m_page->m_listStudents->GetNextSelectedItem(-1), 0);
    }

    // Numbers outside the int range and below zero, written straight into the roster and into
    // every score table, are listed, shown and deleted by their exact value.
    void aNumberAnotherProgramWroteIsActedOnAsItIs()
    {
        ScriptedPrompt prompt;
        // A school's ten-digit number, and one below zero, written by a database tool.
        db().exec(QStringLiteral("INSERT INTO 小组表%1(学号,姓名,备注) "
                                 "VALUES(2147483648,'大号','大号的寄语'),(-3,'负','负的寄语')")
                      .arg(m_group));
        for (const int classId : m_semesters)
            db().exec(
                QStringLiteral("INSERT INTO 课堂成绩表%1(学号,姓名) VALUES(2147483648,'大号'),(-3,'负')")
                    .arg(classId));
        m_page->LoadStudentList();
        // The list is ordered by number, so -3 comes first and 2147483648 last.
        QCOMPARE(listed().first(), QStringLiteral("-3 负"));
        QCOMPARE(listed().last(), QStringLiteral("2147483648 大号"));
        // Whole, its column widened for it at the address's expense.
        CListCtrlCl *list = m_page->m_listStudents;
        QVERIFY(list->GetColumnWidth(0)
            > QFontMetrics(list->viewport()->font()).horizontalAdvance(QStringLiteral("2147483648")));
        // Column 0 is widened to fit the ten digits, and the address column gives up the same
        // amount, so their sum stays 440.
        QCOMPARE(list->GetColumnWidth(0) + list->GetColumnWidth(2), 440);

        // Clicked: that student is shown.
        clickRow(6);
        QCOMPARE(shownNote(), QStringLiteral("大号的寄语"));
        clickRow(0);
        QCOMPARE(shownNote(), QStringLiteral("负的寄语"));

        // The edit form takes no such number: refused, saying which, and no form comes up.
        bool formShown = false;
        // Row 6 holds 2147483648 and row 0 holds -3. The timer records whether any form came up.
        // If none did, processEvents runs the timer after the handler returns, and it finds no
        // modal widget.
        for (int row : { 6, 0 }) {
            selectRow(row);
            QTimer::singleShot(0, [&formShown] {
                if (QWidget *form = QApplication::activeModalWidget()) {
                    formShown = true;
                    TestSupport::closeDialog(form);
                }
            });
            m_page->OnBnClickedEditStudent();
            QCoreApplication::processEvents();
        }
        QVERIFY(!formShown);
        // Each refusal names the number and the range 1 to 111111 of the edit form.
        QCOMPARE(prompt.texts(),
            (QStringList { QStringLiteral("学号2147483648不在1到111111之间，不能编辑这个学生。"),
                QStringLiteral("学号-3不在1到111111之间，不能编辑这个学生。") }));

        // Deleted: that student goes, from the roster and every score table.
        prompt.clear();
        selectRow(6);
        // Deleting 2147483648 removes it from the roster and from every score table. In each score
        // table, -3 is then the only number outside 1 to 5.
        m_page->OnBnClickedDeleteStudent();
        QCOMPARE(prompt.texts(), QStringList { QStringLiteral("确定要删除此学生吗？") });
        QCOMPARE(listed().size(), 6);
        QCOMPARE(TestSupport::scalar(db(),
                     QStringLiteral("SELECT count(*) FROM 小组表%1 WHERE 学号=2147483648").arg(m_group)),
            0);
        for (const int classId : m_semesters) {
            QCOMPARE(TestSupport::rows(db(),
                         QStringLiteral("SELECT 学号 FROM 课堂成绩表%1 WHERE 学号<0 OR 学号>5").arg(classId)),
                QStringList { QStringLiteral("-3") });
        }
    }

    void editFormChecksAndGender()
    {
        ScriptedPrompt prompt;
        // A student with no stored gender is shown with "男" in the edit form, and saving stores
        // it.
        db().exec(QStringLiteral("UPDATE 小组表%1 SET 性别=NULL WHERE 学号=1").arg(m_group));
        selectRow(0);
        QString gender;
        TestSupport::whenModal([&gender](QWidget *form) {
            gender = form->findChild<QComboBox *>(QStringLiteral("combo1011"))->currentText();
            // The edit form's range is 1 to 111111, so 111112 is refused with one box. Number 1,
            // which the student already holds, is then saved without a renumbering question.
            edit(form, 1000)->setText(QStringLiteral("111112"));
            TestSupport::clickButton(form, 1);
            edit(form, 1000)->setText(QStringLiteral("1"));
            TestSupport::clickButton(form, 1);
        });
        m_page->OnBnClickedEditStudent();
        QCOMPARE(gender, QStringLiteral("男"));
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("Enter an integer between 1 and 111111.")});
        QCOMPARE(store().student(m_group, 1)->gender, std::optional<QString>(QStringLiteral("男")));

        // Nothing selected; a student gone from the table.
        prompt.clear();
        m_page->m_listStudents->clearSelection();
        m_page->OnBnClickedEditStudent();
        // Student 2 is gone from the roster while row 1 still lists it, so reading it for the form
        // fails.
        db().exec(QStringLiteral("DELETE FROM 小组表%1 WHERE 学号=2").arg(m_group));
        selectRow(1);
        m_page->OnBnClickedEditStudent();
        QCOMPARE(prompt.texts(), (QStringList{QStringLiteral("未选择任何项"), QStringLiteral("GetStudentInfo error")}));

        // Held by another program: the database's own text, once, under the operation's name.
        prompt.clear();
        {
            // While the database file is held, the edit shows the database's own message once,
            // captioned with the operation name. The file is released when the scope ends.
            const TestSupport::HeldFile held(db().filePath());
            selectRow(0);
            m_page->OnBnClickedEditStudent();
        }
        QCOMPARE(prompt.texts(), QStringList{TestSupport::HeldFile::message(QStringLiteral("Student.db"))});
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("GetStudentInfo error"));

        // The add form's refresh puts the members back over what was typed.
        CStuAddStuDlg form;
        form.m_strName = QStringLiteral("甲");
        form.show();
        edit(&form, 1001)->setText(QStringLiteral("乙"));
        // The refresh returns 0 and writes the member values back into the edit boxes, replacing
        // the typed "乙".
        QCOMPARE(form.OnRefreshFields(), 0);
        QCOMPARE(edit(&form, 1001)->text(), QStringLiteral("甲"));
    }
};

PELLOR_WIDGET_TEST_MAIN(TestRosterPage)
#include "tst_rosterpage.moc"
