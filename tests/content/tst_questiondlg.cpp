/*
 * Qt Test cases drive the question browser CQuestionDlg through its four tabs: subjects, lessons,
 * knowledge points and questions. Each case runs against a Content.db in a fresh temporary program
 * folder. Pages and tests share state through theApp(): the connection m_pConnection and the
 * current ids m_nKemuID, m_nKeshiID and m_nZhishidianID. A modal form is answered by a callback
 * given to TestSupport::whenModal, which must be set up before the call that opens the form. Every
 * message box is recorded by a ScriptedPrompt, and its text and caption are compared after the
 * action.
 */
#include "ContentTestHelpers.h"
#include "ModalHelper.h"
#include "ScriptedPrompt.h"
#include "TempProgramFolder.h"
#include "TestMain.h"

#include "application/CPellorApp.h"
#include "content/CKemuPage.h"
#include "content/CKeshiPage.h"
#include "content/CKeshiWentiDlg.h"
#include "content/CKeshiZhishidianPage.h"
#include "content/CQuestionDlg.h"
#include "content/core/ContentDatabase.h"
#include "content/core/ContentStore.h"
#include "controls/CListCtrlCl.h"
#include "controls/CTabSheet.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <memory>

using namespace ContentTest;

namespace {

// Answers the next subject or lesson dialog: fills its fields and presses a button. A dialog
// that stays open (its store failed) is then cancelled, and keptOpen says so.
void answerDialog(const QString &number, const QString &text, int button = 1, bool *keptOpen = nullptr)
{
    // The callback answers only the next modal widget. The caller must therefore call answerDialog
    // right before the OnBnClicked... call that opens the form, or another modal will take the
    // answer.
    TestSupport::whenModal([=](QWidget *dialog) {
        // The lesson form is the only one with the multi-line title field edit1001. Its number
        // goes in edit1000 and the text in edit1001.
        if (auto edit = dialog->findChild<QPlainTextEdit *>(QStringLiteral("edit1001"))) {
            dialog->findChild<QLineEdit *>(QStringLiteral("edit1000"))->setText(number);
            edit->setPlainText(text);
        } else {
            // The subject form has only edit1000, which takes the name. Number is ignored here, so
            // callers pass {} for subjects.
            dialog->findChild<QLineEdit *>(QStringLiteral("edit1000"))->setText(text);
        }
        // Across these tests button 1 accepts and button 2 cancels. For example, answering "不要"
        // with 2 adds no subject.
        TestSupport::clickButton(dialog, button);
        // keptOpen is read at once, before the cancel below, so it reports whether the accept
        // itself was refused.
        if (keptOpen)
            *keptOpen = dialog->isVisible();
        // A form left open after accept would keep the page's call waiting, so it is cancelled so
        // the test can go on.
        if (dialog->isVisible())
            TestSupport::clickButton(dialog, 2);
    });
}

} // namespace

// Each private slot is one test case. Qt Test runs init before it and cleanup after it, and m_app
// is the application object that theApp() returns.
class TestQuestionDlg : public QObject
{
    Q_OBJECT

    CPellorApp m_app;
    // A new folder per case means Content.db starts absent unless the case writes one itself.
    std::unique_ptr<TempProgramFolder> m_folder;

    // Dereferences m_pConnection, so this is valid only after ContentDatabase::open or a browser
    // has opened the connection.
    ContentStore store() const { return ContentStore(*theApp().m_pConnection); }

    // A browser opened as the main window's "教案" does the first time.
    std::unique_ptr<CQuestionDlg> openBrowser()
    {
        // ShowQuestionDlg is the first showing, which opens the database and loads the pages.
        // Later showings in these tests go through ShowAgain.
        auto dlg = std::make_unique<CQuestionDlg>();
        dlg->ShowQuestionDlg();
        return dlg;
    }

private slots:
    // Clears the connection and ids left by the previous case, because theApp() outlives each
    // slot.
    void init()
    {
        theApp().m_pConnection.reset();
        // The ids start at 0 here, while the pages themselves set -1 when there is nothing to
        // select. The checks below rely on that difference.
        theApp().m_nKemuID = theApp().m_nKeshiID = theApp().m_nZhishidianID = 0;
        // The folder is replaced only after the connection is dropped, so the old file is no
        // longer held open.
        m_folder = std::make_unique<TempProgramFolder>();
    }

    // The connection is dropped before the folder, so the database file is closed before its
    // folder is deleted.
    void cleanup()
    {
        theApp().m_pConnection.reset();
        m_folder.reset();
    }

    // Covers the first showing of a new, empty database, tab changes with no subject, re-showing
    // without reload, and who closes the connection.
    void opensWithItsTabsAndShowsAgainWithoutAReload()
    {
        ScriptedPrompt prompt;
        // A zero-byte Content.db counts as missing. The first message announces that a new one is
        // created at the native path.
        m_folder->writeFile(QStringLiteral("Content.db"), QByteArray()); // empty: announced as missing
        auto dlg = openBrowser();
        // On the first showing the dialog is titled 问题 and placed at the origin.
        QCOMPARE(dlg->windowTitle(), QStringLiteral("问题"));
        QCOMPARE(dlg->pos(), QPoint(0, 0));
        QVERIFY(dlg->isVisible());
        CTabSheet *tabs = dlg->m_tabSheet;
        // Four tabs, in the order subjects, lessons, points, questions. Indexes 2 and 3 are the
        // points and questions pages.
        QCOMPARE(tabs->count(), 4);
        const QStringList titles = {tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)};
        QCOMPARE(titles, (QStringList{QStringLiteral("选择课目"), QStringLiteral("选择课时"),
                                      QStringLiteral("本课知识点"), QStringLiteral("选择问题")}));
        QCOMPARE(tabs->widget(2), dlg->m_pageZhishidian);
        QCOMPARE(tabs->widget(3), dlg->m_pageWenti);
        // The subjects tab is current, and its list is visible.
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(dlg->m_pageKemu->m_listKemu->isVisible());
        // A new database: its Kemu is empty.
        QCOMPARE(prompt.texts(),
                 (QStringList{QStringLiteral("没有找到 Content.db，现在新建一个空的 Content.db。\n文件：%1")
                                  .arg(QDir::toNativeSeparators(m_folder->file(QStringLiteral("Content.db")))),
                              QStringLiteral("数据库为空"), QStringLiteral("请先选择课目")}));
        // The three messages were missing file, empty database and "choose a subject first". With
        // no subjects, the current subject is -1 rather than the 0 that init left.
        QCOMPARE(theApp().m_nKemuID, -1);
        QVERIFY(theApp().m_pConnection && theApp().m_pConnection->isOpen());
        // The subjects and questions pages hold the same connection object as the app, not copies
        // opened on their own.
        QCOMPARE(dlg->m_pageKemu->m_pConnection, theApp().m_pConnection);
        QCOMPARE(dlg->m_pageWenti->m_pConnection, theApp().m_pConnection);
        // The app keeps a pointer to the points page, which is the page embedded in this dialog.
        QCOMPARE(theApp().m_pZhishidianPage, dlg->m_pageZhishidian);
        // Although the first tab is current, the first showing loads the points and questions
        // pages once each.
        QCOMPARE(dlg->m_pageZhishidian->m_nLoadCount, 1);
        QCOMPARE(dlg->m_pageWenti->m_nLoadCount, 1);

        // Without a subject a change of tab leaves the lessons page as it is; the points and
        // questions pages load, empty, without a word.
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(2);
        tabs->setCurrentIndex(3);
        // With no subject, selecting the lessons tab leaves it at its first load. The points and
        // questions tabs reload each time they are selected (1 → 2).
        QCOMPARE(dlg->m_pageKeshi->m_nLoadCount, 1);
        QCOMPARE(dlg->m_pageZhishidian->m_nLoadCount, 2);
        QCOMPARE(dlg->m_pageWenti->m_nLoadCount, 2);
        // Still the three messages from opening: the empty loads say nothing.
        QCOMPARE(prompt.shown.size(), 3);

        // Closed, it is hidden; shown again as it was, where it was, on its tab, nothing loaded.
        // Where the window system put it on a desktop, rather than a move of the program's own:
        // a dialog is then centred over its owner at each showing unless told otherwise.
        dlg->resize(600, 400);
        dlg->close();
        // Clearing WA_Moved stands for a placement made by the window system. ShowAgain must still
        // keep the dialog at the origin rather than recentre it.
        dlg->setAttribute(Qt::WA_Moved, false);
        dlg->ShowAgain();
        QCOMPARE(dlg->pos(), QPoint(0, 0));
        // A move made by the program itself sets WA_Moved. The next ShowAgain must keep (40, 30).
        dlg->move(40, 30);
        dlg->close();
        QVERIFY(!dlg->isVisible());
        prompt.clear();
        dlg->ShowAgain();
        QVERIFY(dlg->isVisible());
        // Escape hides the dialog as close does. Neither destroys it, so ShowAgain can bring it
        // back.
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
        QVERIFY(!dlg->isVisible());
        dlg->ShowAgain();
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->pos(), QPoint(40, 30));
        // The questions tab is still current, the subject and lesson load counts are still 1, and
        // nothing was said, so re-showing reloads nothing.
        QCOMPARE(tabs->currentIndex(), 3);
        QCOMPARE(dlg->m_pageKemu->m_nLoadCount, 1);
        QCOMPARE(dlg->m_pageKeshi->m_nLoadCount, 1);
        QCOMPARE(prompt.shown.size(), 0);

        // The program's exit closes the connection.
        const DatabaseConnection connection = theApp().m_pConnection;
        // The copied connection outlives the dialog. Destroying the dialog leaves it open, and
        // only ExitInstance closes it.
        dlg.reset();
        QVERIFY(connection->isOpen());
        theApp().ExitInstance();
        QVERIFY(!connection->isOpen());
    }

    // Covers how the lessons page keeps up with the current subject, whether the lessons tab or
    // the points tab is reached first, plus row selection by clicks and retry after a failed load.
    void lessonsFollowTheSubjectWhicheverTabComesFirst()
    {
        {
            // Seeds two subjects, with two and three lessons. The one point, named for 语文 lesson
            // 2, is listed later under subject 1, lesson 2.
            ContentDatabase::open(theApp().m_pConnection);
            const ContentStore s = store();
            s.addSubject(QStringLiteral("语文"));
            s.addSubject(QStringLiteral("数学"));
            for (int n : {1, 2})
                s.addLesson(1, n, QStringLiteral("语文%1").arg(n));
            for (int n : {1, 2, 3})
                s.addLesson(2, n, QStringLiteral("数学%1").arg(n));
            s.addPoint(1, {0, 2, 1, QStringLiteral("语文2的点"), false, false});
        }
        ScriptedPrompt prompt;
        auto dlg = openBrowser();
        QCOMPARE(prompt.shown.size(), 0);
        // The highest subject and its last lesson are current, their rows selected.
        QCOMPARE(theApp().m_nKemuID, 2);
        QCOMPARE(theApp().m_nKeshiID, 3);
        QVERIFY(dlg->m_pageKemu->m_listKemu->IsItemSelected(1));
        QVERIFY(dlg->m_pageKeshi->m_listKeshi->IsItemSelected(2));
        CTabSheet *tabs = dlg->m_tabSheet;
        CKeshiPage *lessons = dlg->m_pageKeshi;
        QCOMPARE(lessons->m_nLoadCount, 1);

        tabs->setCurrentIndex(1);
        // The lessons page was already loaded for subject 2 when the browser opened, so selecting
        // its tab does not reload it.
        QCOMPARE(lessons->m_nLoadCount, 1);
        tabs->setCurrentIndex(2);
        tabs->setCurrentIndex(3);
        // Points and questions reload on each selection, so their counts rise from 1 to 2.
        QCOMPARE(dlg->m_pageZhishidian->m_nLoadCount, 2);
        QCOMPARE(dlg->m_pageWenti->m_nLoadCount, 2);

        // Another subject, then the knowledge points first: the lessons page follows the
        // subject before the points load, so the current lesson is one of subject 1.
        tabs->setCurrentIndex(0);
        // A stale point id is set so the subject click below can be seen to clear it.
        theApp().m_nZhishidianID = 4;
        clickRow(dlg->m_pageKemu->m_listKemu, 0);
        // Choosing subject 1 resets both the lesson and the point to -1.
        QCOMPARE(theApp().m_nKemuID, 1);
        QCOMPARE(theApp().m_nKeshiID, -1);
        QCOMPARE(theApp().m_nZhishidianID, -1);
        tabs->setCurrentIndex(2);
        // Going straight to the points tab first reloads lessons (count 2) and picks subject 1's
        // last lesson, 2. Only then do the points load (count 3).
        QCOMPARE(lessons->m_nLoadCount, 2);
        QCOMPARE(theApp().m_nKeshiID, 2);
        QCOMPARE(column(lessons->m_listKeshi, 1), (QStringList{QStringLiteral("语文1"), QStringLiteral("语文2")}));
        QCOMPARE(dlg->m_pageZhishidian->m_nLoadCount, 3);
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(1);
        // Switching tabs with no change of subject does not reload lessons, so the count stays 2.
        QCOMPARE(lessons->m_nLoadCount, 2);

        // Another subject and back before the next change of tab: the lessons page still lists
        // subject 1's lessons, but the lesson went with the subject, so the page loads again and
        // the points are those of a lesson the page shows selected.
        tabs->setCurrentIndex(0);
        clickRow(dlg->m_pageKemu->m_listKemu, 1);
        clickRow(dlg->m_pageKemu->m_listKemu, 0);
        tabs->setCurrentIndex(2);
        // The page still lists subject 1's lessons after the round trip through subject 2, but the
        // lesson id went back to -1. It reloads (3), selects lesson 2 at row 1, and lists that
        // lesson's point.
        QCOMPARE(lessons->m_nLoadCount, 3);
        QCOMPARE(theApp().m_nKeshiID, 2);
        QVERIFY(lessons->m_listKeshi->IsItemSelected(1));
        QCOMPARE(column(dlg->m_pageZhishidian->m_listZhishidian, 1), QStringList{QStringLiteral("语文2的点")});

        // Straight to the lessons tab after a change reloads it too.
        tabs->setCurrentIndex(0);
        clickRow(dlg->m_pageKemu->m_listKemu, 1);
        tabs->setCurrentIndex(1);
        // Selecting the lessons tab directly after a subject change reloads it (4), and subject
        // 2's last lesson, 3, becomes current.
        QCOMPARE(lessons->m_nLoadCount, 4);
        QCOMPARE(theApp().m_nKeshiID, 3);
        clickRow(lessons->m_listKeshi, 0);
        QCOMPARE(theApp().m_nKeshiID, 1);
        // A click below the rows takes the last one.
        QTest::mouseClick(lessons->m_listKeshi->viewport(), Qt::LeftButton, {},
                          QPoint(20, lessons->m_listKeshi->viewport()->height() - 3));
        // Three pixels above the viewport's bottom edge lies below the three rows, and that click
        // makes the last row, lesson 3, current.
        QCOMPARE(theApp().m_nKeshiID, 3);
        QVERIFY(lessons->m_listKeshi->IsItemSelected(2));
        // A double-click arrives as a press, a release, the double-click and a release.
        clickRow(lessons->m_listKeshi, 0);
        QWidget *viewport = lessons->m_listKeshi->viewport();
        const QPoint below(20, viewport->height() - 3);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
        // The sequence is built by hand because a double-click arrives as press, release,
        // double-click, release. Selection must end on the last row alone, with row 0 deselected.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, below, viewport->mapToGlobal(below), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &doubleClick);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
        QCOMPARE(theApp().m_nKeshiID, 3);
        QVERIFY(lessons->m_listKeshi->IsItemSelected(2) && !lessons->m_listKeshi->IsItemSelected(0));
        QCOMPARE(prompt.shown.size(), 0);

        // A load that failed is tried again by the next change to the tab, and before "增加课时"
        // proposes a number.
        auto failLoad = [&] {
            // Renaming Keshi2 away makes LoadKeshiList fail and empties the list. The name is
            // restored right after, so only the load is lost.
            theApp().m_pConnection->exec(QStringLiteral("ALTER TABLE Keshi2 RENAME TO Keshi2x"));
            lessons->LoadKeshiList();
            theApp().m_pConnection->exec(QStringLiteral("ALTER TABLE Keshi2x RENAME TO Keshi2"));
            QCOMPARE(lessons->m_listKeshi->GetItemCount(), 0);
        };
        failLoad();
        tabs->setCurrentIndex(0);
        // After a failed load, the next tab change reloads even though the subject is unchanged.
        // The lessons return and lesson 3 is current again.
        tabs->setCurrentIndex(1);
        QCOMPARE(column(lessons->m_listKeshi, 0),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(theApp().m_nKeshiID, 3);
        failLoad();
        QString proposed;
        TestSupport::whenModal([&](QWidget *form) {
            proposed = form->findChild<QLineEdit *>(QStringLiteral("edit1000"))->text();
            TestSupport::clickButton(form, 2);
        });
        // Add reloads the emptied list before proposing a number: highest lesson 3 + 1 gives 4.
        // The form is cancelled, so nothing is stored.
        lessons->OnBnClickedAdd();
        QCOMPARE(proposed, QStringLiteral("4"));
        // Exactly two messages, one per failed load. The reloads before the tab change and before
        // Add succeed without a word.
        QCOMPARE(prompt.shown.size(), 2);
        QCOMPARE(prompt.shown.at(1).caption, QStringLiteral("更新数据失败！"));
    }

    // Covers adding, renaming and deleting subjects, the warnings with no selection, a row removed
    // elsewhere, and a failed load.
    void subjectsAreAddedRenamedAndDeleted()
    {
        ScriptedPrompt prompt;
        auto dlg = openBrowser();
        CKemuPage *page = dlg->m_pageKemu;
        CListCtrlCl *list = page->m_listKemu;
        // Pins the subject list's look: a hidden ID column of width 0, the given colours and a
        // 25-pixel row height.
        QCOMPARE(list->m_Header.m_arrTitles, (QStringList{QStringLiteral("课目"), QStringLiteral("ID")}));
        QCOMPARE(list->GetColumnWidth(1), 0);
        QCOMPARE(*list->ColumnBackColor(0), QColor(10, 150, 20));
        QCOMPARE(list->GetBkColor(), QColor(50, 10, 10));
        QCOMPARE(list->m_crText, QColor(0, 255, 255));
        QCOMPARE(list->m_nRowHeight, 25);
        QCOMPARE(list->m_Header.m_crText, QColor(255, 200, 100));
        // Clears the three messages left by opening the empty database.
        prompt.clear();

        answerDialog({}, QStringLiteral("语文"));
        page->OnBnClickedAdd();
        answerDialog({}, QStringLiteral("不要"), 2);
        page->OnBnClickedAdd();
        answerDialog({}, QStringLiteral("数学"));
        page->OnBnClickedAdd();
        // The cancelled "不要" is not stored. The two accepted names get ids 1 and 2 in order of
        // adding.
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("语文"), QStringLiteral("数学")}));
        QCOMPARE(column(list, 1), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // The newest subject becomes current and only its row is selected.
        QCOMPARE(theApp().m_nKemuID, 2);
        QVERIFY(list->IsItemSelected(1) && !list->IsItemSelected(0));
        // Adding subject 2 also creates its per-subject question table, Wenti2.
        QVERIFY(theApp().m_pConnection->hasTable(QStringLiteral("Wenti2")));
        QCOMPARE(prompt.shown.size(), 0);

        list->clearSelection();
        page->OnBnClickedEdit();
        page->OnBnClickedDelete();
        // With nothing selected, edit and delete each warn once and change nothing.
        QCOMPARE(prompt.texts(), (QStringList{QStringLiteral("请选择要编辑的条目！"), QStringLiteral("请选择要删除的课目！")}));
        prompt.clear();

        // The dialog shows the name; the row's ID, not its text, names the subject.
        list->SetItemSelected(0, true);
        // The hidden ID cell of row 0 is overwritten with 2, yet the form below shows and renames
        // subject 1, 语文.
        list->SetItemText(0, 1, QStringLiteral("2"));
        QString shownName;
        TestSupport::whenModal([&](QWidget *form) {
            auto edit = form->findChild<QLineEdit *>(QStringLiteral("edit1000"));
            shownName = edit->text();
            edit->setText(QStringLiteral("国文"));
            TestSupport::clickButton(form, 1);
        });
        page->OnBnClickedEdit();
        QCOMPARE(shownName, QStringLiteral("语文"));
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("国文"), QStringLiteral("数学")}));

        // A subject deleted meanwhile: the rename says so under its caption, and the list then
        // shows what is left to choose from.
        store().deleteSubject(1);
        list->SetItemSelected(0, true);
        answerDialog({}, QStringLiteral("x"));
        page->OnBnClickedEdit();
        QCOMPARE(prompt.lastText(), QStringLiteral("这一项已不在 Content.db 中，可能已被另一个程序删除，"
                                                   "本次操作没有改动任何数据。请在列表中重新选择。"));
        QCOMPARE(prompt.shown.last().caption, QStringLiteral("编辑数据失败"));
        // After the failed rename the page reloads, leaving only 数学.
        QCOMPARE(column(list, 0), QStringList{QStringLiteral("数学")});
        prompt.clear();

        // Refused while it has a lesson, then deleted; the last one leaves no subject.
        store().addLesson(2, 1, QStringLiteral("一"));
        list->SetItemSelected(0, true);
        page->OnBnClickedDelete();
        // Delete is refused while subject 2 still has a lesson, and the message names the
        // subject's lesson table, Keshi2.
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("请先删除Keshi2中的课时")});
        store().deleteLesson(2, 1);
        page->OnBnClickedDelete();
        // Deleting the last subject empties the list, reports an empty database and leaves subject
        // -1. It also drops that subject's Keshi2 table.
        QCOMPARE(list->GetItemCount(), 0);
        QCOMPARE(prompt.lastText(), QStringLiteral("数据库为空"));
        QCOMPARE(theApp().m_nKemuID, -1);
        QVERIFY(!theApp().m_pConnection->hasTable(QStringLiteral("Keshi2")));
        // A click on an empty list selects nothing and keeps the subject at -1.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(theApp().m_nKemuID, -1);

        // A load that fails leaves no subject current, not subject 0.
        prompt.clear();
        // With the Kemu table dropped, the load shows one message: caption "更新数据失败！" and driver
        // text naming Kemu. The subject becomes -1, not 0.
        theApp().m_pConnection->exec(QStringLiteral("DROP TABLE Kemu"));
        page->LoadKemuList();
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("更新数据失败！"));
        QVERIFY(prompt.lastText().contains(QLatin1String("Kemu")));
        QCOMPARE(theApp().m_nKemuID, -1);
    }

    // Covers lesson numbering, titles stored as typed, refusals that keep the form open,
    // title-only edits, delete rules and the no-subject guard.
    void lessonsAreAddedEditedAndDeleted()
    {
        ContentDatabase::open(theApp().m_pConnection);
        store().addSubject(QStringLiteral("语文"));
        ScriptedPrompt prompt;
        auto dlg = openBrowser();
        CKeshiPage *page = dlg->m_pageKeshi;
        CListCtrlCl *list = page->m_listKeshi;
        QCOMPARE(list->m_Header.m_arrTitles, (QStringList{QStringLiteral("课时"), QStringLiteral("题目")}));
        // The lesson-number column is 50 pixels wide.
        QCOMPARE(list->GetColumnWidth(0), 50);
        // A subject with no lessons leaves the lesson at -1 without a message.
        QCOMPARE(theApp().m_nKeshiID, -1);
        QCOMPARE(prompt.shown.size(), 0);

        // The first lesson is proposed as 1; an empty title gets the default.
        QString proposed;
        TestSupport::whenModal([&](QWidget *form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("增加课时"));
            proposed = form->findChild<QLineEdit *>(QStringLiteral("edit1000"))->text();
            TestSupport::clickButton(form, 1);
        });
        page->OnBnClickedAdd();
        // The first proposal is 1. Accepting with an empty title stores the default "第1课的题目".
        QCOMPARE(proposed, QStringLiteral("1"));
        answerDialog(QStringLiteral("2"), QStringLiteral("他说\"好\""));
        page->OnBnClickedAdd();
        answerDialog(QStringLiteral("3"), QStringLiteral("第三\n下"));
        page->OnBnClickedAdd();
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(column(list, 1), (QStringList{QStringLiteral("第1课的题目"), QStringLiteral("他说\"好\""),
                                                QStringLiteral("第三\n下")}));
        // The newest lesson, 3, is current and its row selected.
        QCOMPARE(theApp().m_nKeshiID, 3);
        QVERIFY(list->IsItemSelected(2));

        // 4 is proposed; 101 is refused by the dialog, 2 exists already: the dialog stays with
        // the title typed, for another number.
        bool keptOpen = false;
        TestSupport::whenModal([&](QWidget *form) {
            auto number = form->findChild<QLineEdit *>(QStringLiteral("edit1000"));
            proposed = number->text();
            // 101 is outside the accepted range of 1 to 100, so the form refuses it and stays
            // open.
            number->setText(QStringLiteral("101"));
            TestSupport::clickButton(form, 1);
            QVERIFY(form->isVisible());
            // Lesson 2 already exists, so the form stays open again, keeping the typed title 第四.
            number->setText(QStringLiteral("2"));
            form->findChild<QPlainTextEdit *>(QStringLiteral("edit1001"))->setPlainText(QStringLiteral("第四"));
            TestSupport::clickButton(form, 1);
            keptOpen = form->isVisible();
            TestSupport::clickButton(form, 2);
        });
        page->OnBnClickedAdd();
        QCOMPARE(proposed, QStringLiteral("4"));
        QVERIFY(keptOpen);
        QCOMPARE(prompt.texts(), (QStringList{QStringLiteral("Enter an integer between 1 and 100."),
                                              QStringLiteral("添加课时重复")}));
        // Both refusals leave the list at three lessons.
        QCOMPARE(list->GetItemCount(), 3);
        prompt.clear();
        // Any other failure shows the driver's text.
        answerDialog(QStringLiteral("4"), QString(101, u'长'), 1, &keptOpen);
        page->OnBnClickedAdd();
        QVERIFY(keptOpen);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("添加数据失败"));
        QVERIFY(prompt.lastText().contains(QLatin1String("CHECK")));
        prompt.clear();

        // Editing lesson 2 and typing 7 changes only its title; 取消 changes nothing.
        list->SetItemSelected(1, true);
        answerDialog(QStringLiteral("7"), QStringLiteral("新题目"));
        // The 7 typed into the number field is not applied: lesson 2 keeps its number and gets
        // only the new title.
        page->OnBnClickedEdit();
        list->clearSelection();
        list->SetItemSelected(0, true);
        // The cancelled edit of lesson 1 leaves its default title.
        answerDialog(QStringLiteral("1"), QStringLiteral("不要"), 2);
        page->OnBnClickedEdit();
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(column(list, 1), (QStringList{QStringLiteral("第1课的题目"), QStringLiteral("新题目"),
                                                QStringLiteral("第三\n下")}));
        QCOMPARE(prompt.shown.size(), 0);

        // A lesson with a knowledge point stays; one without goes at once.
        store().addPoint(1, {0, 2, 1, QStringLiteral("点"), false, false});
        list->clearSelection();
        list->SetItemSelected(1, true);
        page->OnBnClickedDelete();
        // Lesson 2 cannot be deleted while it has that knowledge point.
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("请先删除此课时的知识点")});
        list->clearSelection();
        list->SetItemSelected(2, true);
        page->OnBnClickedDelete();
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // Lesson 3 has no point and goes at once. The last remaining lesson, 2, becomes current.
        QCOMPARE(theApp().m_nKeshiID, 2);

        // A lesson deleted meanwhile.
        prompt.clear();
        // Lesson 1 is deleted behind the page. Editing it reports ContentStore::rowGoneText under
        // "编辑数据失败".
        store().deleteLesson(1, 1);
        list->SetItemSelected(0, true);
        answerDialog(QStringLiteral("1"), QStringLiteral("x"));
        page->OnBnClickedEdit();
        QCOMPARE(prompt.lastText(), ContentStore::rowGoneText());
        QCOMPARE(prompt.shown.last().caption, QStringLiteral("编辑数据失败"));

        // Without a subject every button and the load say so.
        prompt.clear();
        // With the subject forced to -1, the load and the three buttons each say "请先选择课目", four in
        // all, and the list is emptied.
        theApp().m_nKemuID = -1;
        page->LoadKeshiList();
        page->OnBnClickedAdd();
        page->OnBnClickedEdit();
        page->OnBnClickedDelete();
        QCOMPARE(prompt.texts(), QStringList(4, QStringLiteral("请先选择课目")));
        QCOMPARE(list->GetItemCount(), 0);
    }

    // Checks that an accept while another program holds Content.db is refused once, with the typed
    // text kept, and that the same accept stores it once the file is free.
    void subjectsAndLessonsStoredWhileTheFileIsHeldKeepWhatWasTyped()
    {
        ContentDatabase::open(theApp().m_pConnection);
        store().addSubject(QStringLiteral("语文"));
        store().addLesson(1, 1, QStringLiteral("第一课"));
        ScriptedPrompt prompt;
        auto dlg = openBrowser();
        // The text the browser is expected to show while the file is held.
        const QString held = TestSupport::HeldFile::message(QStringLiteral("Content.db"));
        // "确定" while another program holds the file: said once, the dialog stays with what was
        // typed; once the file is free, the same "确定" stores it.
        QStringList seen;
        auto typeWhileHeld = [&](const QString &number, const QString &text) {
            const QString path = m_folder->file(QStringLiteral("Content.db"));
            // The holder is shared into the callback so the file stays held until the form is
            // open. It is released only after the first accept.
            auto holder = std::make_shared<TestSupport::HeldFile>(path);
            TestSupport::whenModal([&, holder, number, text](QWidget *dialog) {
                auto title = dialog->findChild<QPlainTextEdit *>(QStringLiteral("edit1001"));
                auto first = dialog->findChild<QLineEdit *>(QStringLiteral("edit1000"));
                if (title) {
                    first->setText(number);
                    title->setPlainText(text);
                } else {
                    first->setText(text);
                }
                TestSupport::clickButton(dialog, 1);
                const QString kept = title ? title->toPlainText() : first->text();
                // Records 1 or 0 for the form's visibility after the first accept, followed by the
                // text still in the form.
                seen << QStringLiteral("%1 %2").arg(dialog->isVisible()).arg(kept);
                holder->release();
                // The second accept, now with the file free, stores what was typed, and the form
                // closes.
                TestSupport::clickButton(dialog, 1);
            });
        };
        const QString title = QStringLiteral("分数的意义\n第二行");
        typeWhileHeld(QStringLiteral("2"), title);
        dlg->m_pageKeshi->OnBnClickedAdd();
        dlg->m_pageKeshi->m_listKeshi->clearSelection();
        dlg->m_pageKeshi->m_listKeshi->SetItemSelected(0, true);
        typeWhileHeld(QStringLiteral("1"), QStringLiteral("第一课改"));
        dlg->m_pageKeshi->OnBnClickedEdit();
        typeWhileHeld({}, QStringLiteral("数学"));
        dlg->m_pageKemu->OnBnClickedAdd();
        // No row is selected here: the edit renames the subject that the add just made current and
        // selected, which is subject 2.
        typeWhileHeld({}, QStringLiteral("算术"));
        dlg->m_pageKemu->OnBnClickedEdit();
        // Each form stayed open after the first accept and still held the exact typed text,
        // including the title's second line.
        QCOMPARE(seen, (QStringList{QStringLiteral("1 ") + title, QStringLiteral("1 第一课改"),
                                    QStringLiteral("1 数学"), QStringLiteral("1 算术")}));
        // One held-file message per form, four in all.
        QCOMPARE(prompt.texts(), QStringList(4, held));
        QCOMPARE(TestSupport::rows(*theApp().m_pConnection, QStringLiteral("SELECT 课时,题目 FROM Keshi1")),
                 (QStringList{QStringLiteral("1|第一课改"), QStringLiteral("2|") + title}));
        QCOMPARE(TestSupport::rows(*theApp().m_pConnection, QStringLiteral("SELECT ID,课目 FROM Kemu")),
                 (QStringList{QStringLiteral("1|语文"), QStringLiteral("2|算术")}));
        QCOMPARE(column(dlg->m_pageKemu->m_listKemu, 0),
                 (QStringList{QStringLiteral("语文"), QStringLiteral("算术")}));
    }

    // Covers a lesson number one past the int range, written directly with SQL, which the page
    // shows, edits and deletes by its own number.
    void aLessonNumberedPastTheIntRangeIsShownAndActedOnAsItIs()
    {
        ContentDatabase::open(theApp().m_pConnection);
        store().addSubject(QStringLiteral("语文"));
        store().addLesson(1, 1, QStringLiteral("第一课"));
        store().addLesson(1, 2, QStringLiteral("第二课"));
        // As a database tool writes it.
        theApp().m_pConnection->exec(QStringLiteral("INSERT INTO Keshi1(课时,题目) VALUES(2147483648,'大号')"));
        theApp().m_pConnection->exec(
            QStringLiteral("INSERT INTO Zhishidian1(课时,知识点ID,知识点) VALUES(2147483648,1,'大号的知识点')"));
        const QString lessons = QStringLiteral("SELECT 课时,题目 FROM Keshi1 ORDER BY 课时");
        ScriptedPrompt prompt;
        auto dlg = openBrowser();
        dlg->m_tabSheet->setCurrentIndex(1);
        CKeshiPage *page = dlg->m_pageKeshi;
        CListCtrlCl *list = page->m_listKeshi;
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2147483648")}));
        // Whole, its column widened for it at the title's expense.
        const int wide = QFontMetrics(list->viewport()->font()).horizontalAdvance(QStringLiteral("2147483648"));
        QVERIFY(list->GetColumnWidth(0) > wide);
        QCOMPARE(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->GetClientRect().width());
        // The last lesson that can be current is.
        QCOMPARE(theApp().m_nKeshiID, 2);
        QVERIFY(list->IsItemSelected(1));
        QVERIFY(prompt.shown.isEmpty());

        // Clicked, it is refused as the current lesson, saying so; the current lesson stays.
        clickRow(list, 2);
        QCOMPARE(prompt.texts(),
                 QStringList{QStringLiteral("课时 2147483648 的编号不在 0 到 2147483647 之间，不能选为当前课时，"
                                            "“本课知识点”和“选择问题”两页不会列出它的内容。它的题目可以编辑，它也可以删除。")});
        QCOMPARE(theApp().m_nKeshiID, 2);
        QVERIFY(list->IsItemSelected(2));
        prompt.clear();

        // Its title is edited under its own number, shown as it is.
        QString shown;
        TestSupport::whenModal([&](QWidget *form) {
            auto number = form->findChild<QLineEdit *>(QStringLiteral("edit1000"));
            shown = number->text();
            // The form shows the number as text. The 1 typed over it is not applied, so the row
            // keeps 2147483648 and gets only the new title.
            number->setText(QStringLiteral("1"));
            form->findChild<QPlainTextEdit *>(QStringLiteral("edit1001"))->setPlainText(QStringLiteral("大号改"));
            TestSupport::clickButton(form, 1);
        });
        page->OnBnClickedEdit();
        QCOMPARE(shown, QStringLiteral("2147483648"));
        QCOMPARE(TestSupport::rows(*theApp().m_pConnection, lessons),
                 (QStringList{QStringLiteral("1|第一课"), QStringLiteral("2|第二课"), QStringLiteral("2147483648|大号改")}));

        // Deleted as itself: refused while it has a knowledge point, then deleted.
        list->clearSelection();
        list->SetItemSelected(2, true);
        // Deleting works on the row's own number. It is refused while the point exists, then
        // succeeds once Zhishidian1 is emptied.
        page->OnBnClickedDelete();
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("请先删除此课时的知识点")});
        theApp().m_pConnection->exec(QStringLiteral("DELETE FROM Zhishidian1"));
        page->OnBnClickedDelete();
        QCOMPARE(TestSupport::rows(*theApp().m_pConnection, lessons),
                 (QStringList{QStringLiteral("1|第一课"), QStringLiteral("2|第二课")}));
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // With the wide number gone, column 0 returns to 50.
        QCOMPARE(list->GetColumnWidth(0), 50);
    }

    // Covers subject and lesson names stored as NULL, which are shown with a placeholder, left
    // NULL by an untouched accept, and stored once typed.
    void anUntouchedNameNeverEnteredStaysSo()
    {
        ContentDatabase::open(theApp().m_pConnection);
        store().addSubject(QStringLiteral("语文"));
        // Both names are set to NULL directly.
        theApp().m_pConnection->exec(QStringLiteral("UPDATE Kemu SET 课目=NULL"));
        theApp().m_pConnection->exec(QStringLiteral("INSERT INTO Keshi1(课时,题目) VALUES(3,NULL)"));
        ScriptedPrompt prompt;
        auto dlg = openBrowser();
        dlg->m_tabSheet->setCurrentIndex(1);
        const QString notEntered = QStringLiteral("还未录入，请重新编辑此项");
        // Both lists show the placeholder 还未录入 in place of the missing names.
        QCOMPARE(column(dlg->m_pageKemu->m_listKemu, 0), QStringList{notEntered});
        QCOMPARE(column(dlg->m_pageKeshi->m_listKeshi, 1), QStringList{notEntered});

        // 确定 with the name as it was shown stores nothing: the subject and the lesson keep no
        // name rather than the words that say so.
        dlg->m_pageKemu->m_listKemu->SetItemSelected(0, true);
        // Accepting without touching the field leaves the placeholder in it, and nothing is
        // stored.
        TestSupport::whenModal([](QWidget *form) { TestSupport::clickButton(form, 1); });
        dlg->m_pageKemu->OnBnClickedEdit();
        dlg->m_pageKeshi->m_listKeshi->SetItemSelected(0, true);
        TestSupport::whenModal([](QWidget *form) { TestSupport::clickButton(form, 1); });
        dlg->m_pageKeshi->OnBnClickedEdit();
        // The rows still hold NULL rather than the placeholder words.
        QCOMPARE(TestSupport::rows(*theApp().m_pConnection, QStringLiteral("SELECT ID,课目 FROM Kemu")),
                 QStringList{QStringLiteral("1|NULL")});
        QCOMPARE(TestSupport::rows(*theApp().m_pConnection, QStringLiteral("SELECT 课时,题目 FROM Keshi1")),
                 QStringList{QStringLiteral("3|NULL")});
        QVERIFY(prompt.shown.isEmpty());

        // A name typed is stored.
        answerDialog({}, QStringLiteral("数学"));
        // Row 0 is still selected, so typing 数学 renames subject 1.
        dlg->m_pageKemu->OnBnClickedEdit();
        QCOMPARE(TestSupport::rows(*theApp().m_pConnection, QStringLiteral("SELECT ID,课目 FROM Kemu")),
                 QStringList{QStringLiteral("1|数学")});
    }

    // Covers the points page acting while still listing another subject's points, and the points
    // and questions tabs after a failed subject load.
    void aListOfAnotherSubjectIsLoadedAgainBeforeThePageActs()
    {
        {
            ContentDatabase::open(theApp().m_pConnection);
            const ContentStore s = store();
            s.addSubject(QStringLiteral("语文"));
            s.addSubject(QStringLiteral("数学"));
            s.addLesson(1, 1, QStringLiteral("第一课"));
            s.addPoint(1, {0, 1, 1, QStringLiteral("语文的点"), false, false});
        }
        ScriptedPrompt prompt;
        auto dlg = openBrowser();
        CTabSheet *tabs = dlg->m_tabSheet;
        CKeshiZhishidianPage *points = dlg->m_pageZhishidian;
        clickRow(dlg->m_pageKemu->m_listKemu, 0);
        tabs->setCurrentIndex(2);
        QCOMPARE(column(points->m_listZhishidian, 1), QStringList{QStringLiteral("语文的点")});
        // Counts the rows of both subjects' point tables as "n+m", so one query shows where a
        // point would have gone.
        const QString pointsOfBoth = QStringLiteral("SELECT (SELECT count(*) FROM Zhishidian1)||'+'||"
                                                    "(SELECT count(*) FROM Zhishidian2)");

        // 数学, which has no lessons, chosen while the page still lists 语文's points: "增加"
        // says there is no lesson and opens nothing.
        tabs->setCurrentIndex(0);
        // 数学 has no lessons. The points page has not reloaded yet and still lists 语文's point.
        clickRow(dlg->m_pageKemu->m_listKemu, 1);
        bool opened = false;
        // The zero timer runs inside a modal loop if the click opens one, and answers it there.
        // Otherwise it runs at processEvents below and finds nothing.
        QTimer::singleShot(0, [&] {
            if (QWidget *entry = QApplication::activeModalWidget()) {
                opened = true;
                TestSupport::clickButton(entry, 1);
            }
        });
        points->findChild<QPushButton *>(QStringLiteral("button1003"))->click();
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        // The click reloaded the page for 数学 and found no lesson, emptying the list.
        QCOMPARE(points->m_listZhishidian->GetItemCount(), 0);
        tabs->setCurrentIndex(2);
        points->OnBnClickedAdd();
        points->OnBnClickedAddWenti();
        QCOMPARE(TestSupport::rows(*theApp().m_pConnection, pointsOfBoth), QStringList{QStringLiteral("1+0")});
        // The button click, Add and AddWenti each say "choose a lesson first". Both tables keep
        // their counts, "1+0".
        QCOMPARE(prompt.texts(), QStringList(3, QStringLiteral("请先在“选择课时”中选择课时")));

        // With no subject current (the subjects failed to load), the points and questions tabs
        // show nothing of 语文.
        store().addQuestion(1, 1, 1, QStringLiteral("语文的问"), QStringLiteral("答"));
        tabs->setCurrentIndex(0);
        clickRow(dlg->m_pageKemu->m_listKemu, 0);
        tabs->setCurrentIndex(2);
        clickRow(points->m_listZhishidian, 0);
        tabs->setCurrentIndex(3);
        // Subject 1, its point and the questions tab list the one question just added.
        QCOMPARE(dlg->m_pageWenti->m_listWenti->GetItemCount(), 1);
        tabs->setCurrentIndex(0);
        // Renaming Kemu makes the subject load fail, leaving subject -1.
        theApp().m_pConnection->exec(QStringLiteral("ALTER TABLE Kemu RENAME TO Kemu0"));
        dlg->m_pageKemu->LoadKemuList();
        QCOMPARE(theApp().m_nKemuID, -1);
        tabs->setCurrentIndex(2);
        QCOMPARE(points->m_listZhishidian->GetItemCount(), 0);
        tabs->setCurrentIndex(3);
        QCOMPARE(dlg->m_pageWenti->m_listWenti->GetItemCount(), 0);
        // Four messages: the three about choosing a lesson and the failed subject load. The
        // emptied tabs add none.
        QCOMPARE(prompt.shown.size(), 4);
    }

    // A directory at the Content.db path makes opening fail, with no connection, one message and
    // pages left empty.
    void aFailedOpeningIsShownAndTriedAgain()
    {
        ScriptedPrompt prompt;
        QVERIFY(QDir().mkpath(m_folder->file(QStringLiteral("Content.db"))));
        auto dlg = openBrowser();
        QVERIFY(!theApp().m_pConnection);
        // Said once: the pages, empty, say nothing of their own.
        QCOMPARE(prompt.shown.size(), 1);
        // Only the start of the text is fixed. The rest follows the driver's message.
        QVERIFY(prompt.shown.at(0).text.startsWith(QStringLiteral("Content.db 路径可能不正确 或已经打开 或 ")));
        QCOMPARE(dlg->m_tabSheet->count(), 4);

        dlg->close();
        // Puts a real database with one subject in place of the directory, then drops the
        // connection so ShowAgain must open it.
        QVERIFY(QDir(m_folder->file(QStringLiteral("Content.db"))).removeRecursively());
        ContentDatabase::open(theApp().m_pConnection);
        store().addSubject(QStringLiteral("语文"));
        theApp().m_pConnection.reset();
        prompt.clear();
        dlg->ShowAgain();
        // ShowAgain retries silently. The pages share the new connection, and the lessons page
        // loaded for subject 1.
        QCOMPARE(prompt.shown.size(), 0);
        QVERIFY(theApp().m_pConnection);
        QCOMPARE(dlg->m_pageKeshi->m_pConnection, theApp().m_pConnection);
        QCOMPARE(column(dlg->m_pageKemu->m_listKemu, 0), QStringList{QStringLiteral("语文")});
        QCOMPARE(theApp().m_nKemuID, 1);
        QCOMPARE(dlg->m_pageKeshi->m_nLoadedKemuID, 1);
    }

    // Covers a browser first shown while the file is held, which retries on each tab change and on
    // Add until the file is free.
    void aBrowserOpenedWhileTheFileWasHeldReadsAgainOnceItIsFree()
    {
        ContentDatabase::open(theApp().m_pConnection);
        store().addSubject(QStringLiteral("语文"));
        store().addLesson(1, 1, QStringLiteral("第一课"));
        // The connection is dropped so the browser itself must open the file while it is held.
        theApp().m_pConnection.reset();
        ScriptedPrompt prompt;
        TestSupport::HeldFile holder(m_folder->file(QStringLiteral("Content.db")));
        const QString held = TestSupport::HeldFile::message(QStringLiteral("Content.db"));
        auto dlg = openBrowser();
        QCOMPARE(prompt.texts(), QStringList{held});

        // Still held: each change of tab, and "增加课目", tries again and says so once.
        prompt.clear();
        dlg->m_tabSheet->setCurrentIndex(1);
        // Each retry while still held gives the held message once.
        QCOMPARE(prompt.texts(), QStringList{held});
        dlg->m_tabSheet->setCurrentIndex(0);
        prompt.clear();
        dlg->m_pageKemu->OnBnClickedAdd();
        QCOMPARE(prompt.texts(), QStringList{held});

        // Free again: the next change of tab reads the file.
        holder.release();
        prompt.clear();
        // After release the tab change opens and reads the file, with no message. Subjects and
        // lessons appear, and the pages share the app's connection.
        dlg->m_tabSheet->setCurrentIndex(1);
        QCOMPARE(prompt.texts(), QStringList());
        QCOMPARE(column(dlg->m_pageKemu->m_listKemu, 0), QStringList{QStringLiteral("语文")});
        QCOMPARE(column(dlg->m_pageKeshi->m_listKeshi, 1), QStringList{QStringLiteral("第一课")});
        QCOMPARE(theApp().m_pConnection, dlg->m_pageKeshi->m_pConnection);
    }

    // Covers a file replaced by rename while the browser is closed: ShowAgain takes up the new
    // file.
    void aFileReplacedMeanwhileIsTakenUpWhenTheBrowserIsShownAgain()
    {
        ContentDatabase::open(theApp().m_pConnection);
        store().addSubject(QStringLiteral("语文"));
        ScriptedPrompt prompt;
        auto dlg = openBrowser();
        dlg->close();
        // Another Content.db put in place of the open one.
        const QString path = m_folder->file(QStringLiteral("Content.db"));
        {
            // A second, separately named connection builds the replacement and closes at the end
            // of the block, before the rename.
            Database other(QStringLiteral("other"));
            other.open(path + QStringLiteral(".new"));
            ContentStore(other).ensureSchema();
            ContentStore(other).addSubject(QStringLiteral("数学"));
        }
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(path + QStringLiteral(".new"), path));
        dlg->ShowAgain();
        // No message. The subject list shows the replacement's 数学.
        QCOMPARE(prompt.texts(), QStringList());
        QCOMPARE(column(dlg->m_pageKemu->m_listKemu, 0), QStringList{QStringLiteral("数学")});
        QCOMPARE(dlg->m_pageKeshi->m_pConnection, theApp().m_pConnection);
    }

    // Covers a file overwritten in place while open: writes are refused with a message, and
    // ShowAgain takes up the new contents.
    void aFileCopiedOverInPlaceIsNoticedAndTakenUpWhenShownAgain()
    {
        ContentDatabase::open(theApp().m_pConnection);
        store().addSubject(QStringLiteral("语文"));
        // The backup is taken after 语文 but before 数学, so restoring it drops 数学.
        const QByteArray backup = m_folder->readFile(QStringLiteral("Content.db"));
        store().addSubject(QStringLiteral("数学"));
        ScriptedPrompt prompt;
        auto dlg = openBrowser();
        QCOMPARE(column(dlg->m_pageKemu->m_listKemu, 0), (QStringList{QStringLiteral("语文"), QStringLiteral("数学")}));

        // The teacher restores a backup over the open file, as "cp backup/Content.db ." does:
        // a lesson added then goes into neither file, and the dialog keeps what was typed.
        m_folder->writeFile(QStringLiteral("Content.db"), backup);
        bool keptOpen = false;
        answerDialog(QStringLiteral("1"), QStringLiteral("第一课"), 1, &keptOpen);
        // The add is refused and its form stays open. The restored bytes are unchanged, so nothing
        // reached the file.
        dlg->m_pageKeshi->OnBnClickedAdd();
        QVERIFY(keptOpen);
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("Content.db 在程序运行期间被替换或被另一个程序改动，"
                                                            "本次操作没有改动任何数据。请关闭这个窗口再重新打开，"
                                                            "程序会使用现在的 Content.db。")});
        QCOMPARE(m_folder->readFile(QStringLiteral("Content.db")), backup);

        // Shown again, the browser lists the backup.
        dlg->close();
        prompt.clear();
        dlg->ShowAgain();
        // Shown again, the browser reads the restored file and lists only 语文.
        QCOMPARE(column(dlg->m_pageKemu->m_listKemu, 0), QStringList{QStringLiteral("语文")});
        QCOMPARE(dlg->m_pageKeshi->m_pConnection, theApp().m_pConnection);
    }

    void aFileThatOpensButCannotBeReadIsTriedAgain()
    {
        // SQLite opens any file; the first statement finds it is no database.
        ScriptedPrompt prompt;
        // 4096 'x' bytes open without error, and the first statement then reports "file is not a
        // database".
        m_folder->writeFile(QStringLiteral("Content.db"), QByteArray(4096, 'x'));
        auto dlg = openBrowser();
        // The failed read leaves no connection. The message ends with the driver's text.
        QVERIFY(!theApp().m_pConnection);
        QCOMPARE(prompt.shown.at(0).text,
                 QStringLiteral("Content.db 已损坏或不是数据库文件，本次操作没有改动任何数据。请关闭程序，用备份的 Content.db 替换它。\nfile is not a database"));
        dlg->close();

        QVERIFY(QFile::remove(m_folder->file(QStringLiteral("Content.db"))));
        prompt.clear();
        // With the bad file removed, ShowAgain creates a new empty database and gives the same
        // three messages as a first start.
        dlg->ShowAgain();
        // Opened now: a new, empty database, as on a first start.
        QCOMPARE(prompt.texts(),
                 (QStringList{QStringLiteral("没有找到 Content.db，现在新建一个空的 Content.db。\n文件：%1")
                                  .arg(QDir::toNativeSeparators(m_folder->file(QStringLiteral("Content.db")))),
                              QStringLiteral("数据库为空"), QStringLiteral("请先选择课目")}));
        QVERIFY(theApp().m_pConnection);
        QCOMPARE(dlg->m_pageKemu->m_pConnection, theApp().m_pConnection);
    }
};

// The .moc include after this line is needed because TestQuestionDlg declares Q_OBJECT inside this
// .cpp.
PELLOR_WIDGET_TEST_MAIN(TestQuestionDlg)
#include "tst_questiondlg.moc"
