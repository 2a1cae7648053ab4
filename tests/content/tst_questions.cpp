/*
 * Drives the question and knowledge-point screens end to end against a real content database. Each
 * test gets a freshly seeded database in a temporary program folder, opens the points page, the
 * question browser or the questions page, and works the rich-edit presenter through OnCommand, Esc
 * key presses and window closes. Presenter steps are queued with onPresenter before the action
 * that opens the dialog. The steps record what the boxes show into a QStringList, which is
 * compared once that action returns. ScriptedPrompt records every message box and supplies
 * scripted answers, so each test checks both the prompts raised and the rows left in Wenti1 and
 * Zhishidian1. The current subject, lesson and point IDs live on theApp() and are reset in init.
 */
#include "ContentTestHelpers.h"
#include "ModalHelper.h"
#include "ScriptedPrompt.h"
#include "TempProgramFolder.h"
#include "TestMain.h"

#include "application/CPellorApp.h"
#include "content/CKeshiPage.h"
#include "content/CKeshiWentiDlg.h"
#include "content/CKeshiZhishidianPage.h"
#include "content/CQuestionDlg.h"
#include "content/CRichEditDlg.h"
#include "content/RichEditBox.h"
#include "content/core/ContentDatabase.h"
#include "content/core/ContentStore.h"
#include "controls/CListCtrlCl.h"
#include "controls/CTabSheet.h"

#include <QPushButton>

#include <memory>

using namespace ContentTest;

namespace {

// Builds the middle-box line the presenter shows while a point is on screen: the point's question
// count, then its position among the lesson's points out of their number. For example, counter(3,
// 1, 3) is the first of three points, holding three questions. The padding spaces must match the
// dialog exactly, because the tests compare whole box texts.
QString counter(int count, int position, int rows)
{
    return QStringLiteral("此知识点相关问题数目：%1                  %2/%3").arg(count).arg(position).arg(rows);
}

// The k-constants are the exact prompt bodies the tests expect ScriptedPrompt to have recorded.
// They are compared character for character, so any change of wording in the dialogs has to be
// mirrored here.
const QString kNotEntered = QStringLiteral("还未录入，请重新编辑此项");
const QString kAskSavePoint = QStringLiteral("当前知识点已修改，是否保存？");
const QString kNoQuestion = QStringLiteral("还没有添加问题，请添加问题");
const QString kNoAnswer = QStringLiteral("还没有未此问题添加答案,请添加答案");
// The text after the line break is the message raised by the refuse trigger in
// aNewQuestionIsStoredOnlyWhole, so this prompt carries the database's own error after a fixed
// lead line.
const QString kFull = QStringLiteral("Content.db 操作失败，本次操作没有改动任何数据。\n磁盘已满");
const QString kGiveUpQuestion = QStringLiteral("这个问题还没有保存。是否放弃它并关闭窗口？");
const QString kGiveUpEdit = QStringLiteral("对问题的修改还没有保存。是否放弃修改并关闭窗口？");
// Asked with Yes/No/Cancel when a question that was just stored from the add layout has since been
// changed and is saved or closed again.
const QString kCorrectOrNew
    = QStringLiteral("刚才保存的问题已改动。\n选“是”：更正刚才保存的问题；\n选“否”：另存为一个新问题。");

} // namespace

// Keeps one application object for the whole run and recreates the program folder and database
// around every test, so each test starts from the same four seeded points and no questions.
class TestQuestions : public QObject
{
    Q_OBJECT

    CPellorApp m_app;
    // Created in init and released in cleanup only after the connection, so the database is never
    // held open across folders.
    std::unique_ptr<TempProgramFolder> m_folder;

    // Each call wraps whatever connection theApp() holds at that moment, so it follows the reopen
    // done in init.
    ContentStore store() const { return ContentStore(*theApp().m_pConnection); }

    // Yields one string per result row; the expected values show columns joined by '|' and SQL
    // NULL rendered as the text NULL.
    QStringList rows(const QString &sql) const { return TestSupport::rows(*theApp().m_pConnection, sql); }

    // Ordered by ID so the comparisons see insertion order. A row reads as ID|lesson ID|point
    // ID|question ID|question|answer, e.g. 1|1|2|NULL|1+1=?|2 for the first question added to
    // point 2.
    QStringList questionRows() const
    {
        return rows(QStringLiteral("SELECT ID,课时ID,知识点ID,问题ID,问题,答案 FROM Wenti1 ORDER BY ID"));
    }

    // The knowledge-points page as the browser makes it, on lesson 1 of subject 1.
    std::unique_ptr<CKeshiZhishidianPage> openPointsPage()
    {
        // OnInitDialog reads the current subject and lesson from theApp(), so both must be set
        // before it runs.
        theApp().m_nKemuID = 1;
        theApp().m_nKeshiID = 1;
        auto page = std::make_unique<CKeshiZhishidianPage>();
        // The connection must be in place before OnInitDialog, which loads the points list through
        // it.
        page->m_pConnection = theApp().m_pConnection;
        page->OnInitDialog();
        page->show();
        return page;
    }

private slots:
    // Runs before every test: gives each one a new folder and database holding subject 1, two
    // lessons, points 1–3 in lesson 1 and a single point in lesson 2. The lesson-2 point must
    // never show up in lesson 1's views.
    void init()
    {
        // The old connection is dropped before the new folder is made, so the database opened next
        // lives in that folder.
        theApp().m_pConnection.reset();
        // Zero for every ID means no subject, lesson or point is current until a test or page sets
        // one.
        theApp().m_nKemuID = theApp().m_nKeshiID = theApp().m_nZhishidianID = 0;
        m_folder = std::make_unique<TempProgramFolder>();
        ContentDatabase::open(theApp().m_pConnection);
        store().addSubject(QStringLiteral("语文"));
        store().addLesson(1, 1, QStringLiteral("第一课"));
        store().addLesson(1, 2, QStringLiteral("第二课"));
        // The second and third values are the lesson and the point number; the later queries
        // filter Zhishidian1 on exactly these as 课时 and 知识点ID.
        store().addPoint(1, {0, 1, 1, QStringLiteral("一"), false, false});
        store().addPoint(1, {0, 1, 2, QStringLiteral("二"), false, false});
        store().addPoint(1, {0, 1, 3, QStringLiteral("三"), false, false});
        store().addPoint(1, {0, 2, 1, QStringLiteral("别课"), false, false});
    }

    // The connection is released before the folder, the reverse of the order they were made in.
    void cleanup()
    {
        theApp().m_pConnection.reset();
        m_folder.reset();
    }

    // Checks that questions follow insertion ID, not text order: 丙问 goes in before 甲问 and is met
    // first. The question of lesson 2 must not count toward point 1, which is why the counter says
    // 3.
    void thePresenterStepsThroughPointsAndQuestionsInIdOrder()
    {
        // Point 1's questions in the order added, whatever their texts; one of another lesson.
        store().addQuestion(1, 1, 1, QStringLiteral("丙问"), QStringLiteral("丙答"));
        store().addQuestion(1, 2, 1, QStringLiteral("别课的问"), QStringLiteral("x"));
        store().addQuestion(1, 1, 1, QStringLiteral("甲问"), QStringLiteral("甲答"));
        // Inserted directly so that the answer is a real NULL and the question ID is left unset,
        // which the store helpers do not produce.
        theApp().m_pConnection->exec(QStringLiteral("INSERT INTO Wenti1(课时ID,知识点ID,问题,答案) VALUES(1,1,'乙问',NULL)"));
        store().addQuestion(1, 1, 3, QStringLiteral("三的问"), QStringLiteral("三的答"));
        ScriptedPrompt prompt;
        auto page = openPointsPage();
        QStringList seen;
        onPresenter([&](CRichEditDlg &dlg) {
            auto run = [&](int command) {
                dlg.OnCommand(command);
                seen << boxes(dlg).join(u'|');
            };
            // Before any command the presenter shows the point in the top box, the counter in the
            // middle box and an empty bottom box.
            seen << boxes(dlg).join(u'|');
            run(CRichEditDlg::ID_PREV_POINT);     // stays on the first point
            // From the point view, the previous-question command lands on the first question
            // rather than doing nothing.
            run(CRichEditDlg::ID_PREV_QUESTION);  // the first question
            run(CRichEditDlg::ID_SHOW_ANSWER);
            run(CRichEditDlg::ID_NEXT_QUESTION);
            // The NULL answer of 乙问 must leave the bottom box empty instead of showing a
            // placeholder.
            run(CRichEditDlg::ID_SHOW_ANSWER);    // a NULL answer shows empty
            run(CRichEditDlg::ID_NEXT_QUESTION);
            run(CRichEditDlg::ID_NEXT_QUESTION);  // stays on the last
            run(CRichEditDlg::ID_SHOW_ANSWER);
            run(CRichEditDlg::ID_PREV_QUESTION);
            run(CRichEditDlg::ID_PREV_QUESTION);
            run(CRichEditDlg::ID_PREV_QUESTION);  // stays on the first
            // Moving from a question to the next point drops the question and shows point 2 with
            // counter(0, 2, 3).
            run(CRichEditDlg::ID_NEXT_POINT);     // a point without questions
            // With no questions to step to, the middle box keeps only the count part of the
            // counter, without the position.
            run(CRichEditDlg::ID_NEXT_QUESTION);
            run(CRichEditDlg::ID_SHOW_ANSWER);
            run(CRichEditDlg::ID_NEXT_POINT);
            run(CRichEditDlg::ID_NEXT_POINT);     // stays on the last
            run(CRichEditDlg::ID_NEXT_QUESTION);
            run(CRichEditDlg::ID_PREV_POINT);
            // Esc closes at once because nothing was edited, which the final "0" and the empty
            // prompt list confirm.
            QTest::keyClick(dlg.m_editTop, Qt::Key_Escape);
            seen << QString::number(dlg.isVisible());
        });
        // Double-clicking row 0 opens the presenter on point 1 and runs the queued steps inside
        // it.
        doubleClickRow(page->m_listZhishidian, 0);
        QCOMPARE(seen, (QStringList{
                           QStringLiteral("一|") + counter(3, 1, 3) + u'|',
                           QStringLiteral("一|") + counter(3, 1, 3) + u'|',
                           QStringLiteral("一|丙问|"),
                           QStringLiteral("一|丙问|丙答"),
                           QStringLiteral("一|甲问|"),
                           QStringLiteral("一|甲问|甲答"),
                           QStringLiteral("一|乙问|"),
                           QStringLiteral("一|乙问|"),
                           QStringLiteral("一|乙问|"),
                           QStringLiteral("一|甲问|"),
                           QStringLiteral("一|丙问|"),
                           QStringLiteral("一|丙问|"),
                           QStringLiteral("二|") + counter(0, 2, 3) + u'|',
                           QStringLiteral("二|此知识点相关问题数目：0|"),
                           QStringLiteral("二|此知识点相关问题数目：0|"),
                           QStringLiteral("三|") + counter(1, 3, 3) + u'|',
                           QStringLiteral("三|") + counter(1, 3, 3) + u'|',
                           QStringLiteral("三|三的问|"),
                           QStringLiteral("二|") + counter(0, 2, 3) + u'|',
                           QStringLiteral("0"),
                       }));
        QCOMPARE(prompt.shown.size(), 0);
        // The presenter moves neither the list's selection nor the current point.
        QCOMPARE(theApp().m_nZhishidianID, 1);
        QCOMPARE(page->m_listZhishidian->GetNextSelectedItem(-1), 0);

        // Failed reads are said under their caption, the count taken as 0.
        theApp().m_pConnection->exec(QStringLiteral("DROP TABLE Wenti1"));
        onPresenter([&](CRichEditDlg &dlg) {
            dlg.OnCommand(CRichEditDlg::ID_NEXT_QUESTION);
            dlg.OnCommand(CRichEditDlg::ID_NEXT_POINT);
            seen << boxes(dlg).join(u'|');
            dlg.OnCommand(CRichEditDlg::ID_CLOSE);
        });
        doubleClickRow(page->m_listZhishidian, 0);
        // The next-point move still completes, showing point 2 with a count of 0 despite the
        // failed read.
        QCOMPARE(seen.last(), QStringLiteral("二|") + counter(0, 2, 3) + u'|');
        // Three failures are reported: the read on opening and one for each of the two commands,
        // all under the same caption and naming the table.
        QCOMPARE(prompt.shown.size(), 3);
        for (const ScriptedPrompt::Shown &shown : std::as_const(prompt.shown)) {
            QCOMPARE(shown.caption, QStringLiteral("获取答案失败"));
            QVERIFY(shown.text.contains(QLatin1String("Wenti1")));
        }
    }

    // Traces where each text goes in the three display modes. In the default and two-thirds modes
    // an answer replaces the question in the middle box; in full mode both the answer and the next
    // question take the top box; in the third mode the answer fills the bottom box.
    void answersAndQuestionsGoWhereTheDisplayModeShowsThem()
    {
        store().addQuestion(1, 1, 1, QStringLiteral("问"), QStringLiteral("答"));
        ScriptedPrompt prompt;
        auto page = openPointsPage();
        QStringList seen;
        onPresenter([&](CRichEditDlg &dlg) {
            auto run = [&](int command) {
                dlg.OnCommand(command);
                seen << boxes(dlg).join(u'|');
            };
            run(CRichEditDlg::ID_NEXT_QUESTION);
            run(CRichEditDlg::ID_SHOW_TWO_THIRDS);
            run(CRichEditDlg::ID_SHOW_ANSWER);      // the middle box
            run(CRichEditDlg::ID_CURRENT_QUESTION);
            run(CRichEditDlg::ID_SHOW_FULL);
            run(CRichEditDlg::ID_SHOW_ANSWER);      // the top box
            run(CRichEditDlg::ID_CURRENT_POINT);
            // In full mode even a question replaces the point in the top box, giving "问|问|".
            run(CRichEditDlg::ID_NEXT_QUESTION);    // the question too
            run(CRichEditDlg::ID_CURRENT_QUESTION);
            // Switching to the third mode puts the point back in the top box, ready for the answer
            // to take the bottom one.
            run(CRichEditDlg::ID_SHOW_THIRD);
            run(CRichEditDlg::ID_SHOW_ANSWER);      // the bottom box
            run(CRichEditDlg::ID_NEXT_POINT);
            // On a point view with no question chosen, the show-answer command leaves the boxes as
            // they are.
            run(CRichEditDlg::ID_SHOW_ANSWER);      // nothing of the point left
            run(CRichEditDlg::ID_SHOW_TWO_THIRDS);
            // Back in two-thirds mode, show-answer clears the middle box, since point 2 has no
            // question to answer.
            run(CRichEditDlg::ID_SHOW_ANSWER);
        });
        doubleClickRow(page->m_listZhishidian, 0);
        QCOMPARE(seen, (QStringList{
                           QStringLiteral("一|问|"),
                           QStringLiteral("一|问|"),
                           QStringLiteral("一|答|"),
                           QStringLiteral("一|问|"),
                           QStringLiteral("一|问|"),
                           QStringLiteral("答|问|"),
                           QStringLiteral("一|问|"),
                           QStringLiteral("问|问|"),
                           QStringLiteral("问|问|"),
                           QStringLiteral("一|问|"),
                           QStringLiteral("一|问|答"),
                           QStringLiteral("二|") + counter(0, 2, 3) + u'|',
                           QStringLiteral("二|") + counter(0, 2, 3) + u'|',
                           QStringLiteral("二|") + counter(0, 2, 3) + u'|',
                           QStringLiteral("二||"),
                       }));
        QCOMPARE(prompt.shown.size(), 0);
    }

    // Texts stored with CR LF must survive being shown and closed unchanged: no save prompt, and
    // not a byte rewritten.
    void untouchedTextsWithCrLfAreNeitherQuestionedNorWritten()
    {
        // Bound as a parameter so the CR LF pair reaches the database exactly as written.
        theApp().m_pConnection->exec(QStringLiteral("UPDATE Zhishidian1 SET 知识点=? WHERE 课时=1 AND 知识点ID=1"),
                                     {QStringLiteral("第一行\r\n第二行")});
        store().addQuestion(1, 1, 1, QStringLiteral("问\r\n续"), QStringLiteral("答\r\n续"));
        // Compared through hex(), because a text read back through the edit boxes could lose the
        // CR and still look the same.
        auto bytes = [&] {
            return rows(QStringLiteral("SELECT hex(知识点) FROM Zhishidian1 WHERE 课时=1 AND 知识点ID=1"))
                + rows(QStringLiteral("SELECT hex(问题),hex(答案) FROM Wenti1"));
        };
        const QStringList before = bytes();
        // Guards the premise: the seeded point text really does contain a CR LF pair.
        QVERIFY(before.first().contains(QLatin1String("0D0A")));
        ScriptedPrompt prompt;
        auto page = openPointsPage();
        onPresenter([](CRichEditDlg &dlg) {
            // Includes a point save and a move between points while the text is unchanged. Either
            // would write the text back, or raise kAskSavePoint, if the box's line endings were
            // taken for an edit.
            for (int command : {CRichEditDlg::ID_NEXT_QUESTION, CRichEditDlg::ID_SHOW_ANSWER, CRichEditDlg::ID_NEXT_POINT,
                                CRichEditDlg::ID_PREV_POINT, CRichEditDlg::ID_SHOW_FULL, CRichEditDlg::ID_NEXT_QUESTION,
                                CRichEditDlg::ID_CURRENT_POINT, CRichEditDlg::ID_SAVE_POINT, CRichEditDlg::ID_CLOSE})
                dlg.OnCommand(command);
        });
        doubleClickRow(page->m_listZhishidian, 0);

        // The question in the edit layout, closed by each way there is.
        CKeshiWentiDlg questions;
        questions.m_pConnection = theApp().m_pConnection;
        // The questions page reads the current point from theApp() when it loads its list, so this
        // must be set before OnInitDialog.
        theApp().m_nZhishidianID = 1;
        questions.OnInitDialog();
        questions.show();
        onPresenter([](CRichEditDlg &dlg) {
            dlg.OnCommand(CRichEditDlg::ID_MODIFY);
            dlg.OnCommand(CRichEditDlg::ID_SAVE_QUESTION);
            dlg.OnCommand(CRichEditDlg::ID_CLOSE);
        });
        // The edit button opens the selected row, so row 0 has to be clicked first.
        clickRow(questions.m_listWenti, 0);
        questions.OnBnClickedEdit();
        // The second opening is closed with Esc instead of the close command, so both ways of
        // closing are covered.
        onPresenter([](CRichEditDlg &dlg) { QTest::keyClick(dlg.m_editMiddle, Qt::Key_Escape); });
        questions.OnBnClickedEdit();
        // A dialog still open here would show that some close left a modal window behind.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(bytes(), before);
    }

    // Covers every answer to kAskSavePoint. Cancel keeps both the text and the current point. No
    // drops the edit and moves on. Yes stores the edit before the next point replaces it. A save
    // or move made while a question is over the point never treats the box as point text.
    void aChangedPointTextIsKeptOrDroppedOnlyAsTheTeacherSays()
    {
        ScriptedPrompt prompt;
        auto page = openPointsPage();
        auto pointText = [&](int number) {
            return rows(QStringLiteral("SELECT 知识点 FROM Zhishidian1 WHERE 课时=1 AND 知识点ID=%1").arg(number)).join(u',');
        };
        QStringList seen;
        onPresenter([&](CRichEditDlg &dlg) {
            // Cancel: the command does not run and the text stays.
            dlg.m_editTop->setPlainText(QStringLiteral("一改"));
            // answerNext queues the reply for the next prompt only, so each answer is scripted
            // right before the command that asks.
            prompt.answerNext(Prompt::Cancel);
            dlg.OnCommand(CRichEditDlg::ID_NEXT_POINT);
            seen << boxes(dlg).first();
            // No: dropped.
            prompt.answerNext(Prompt::No);
            dlg.OnCommand(CRichEditDlg::ID_NEXT_POINT);
            seen << boxes(dlg).first() << pointText(1);
            // Yes: stored before the next point replaces it.
            dlg.m_editTop->setPlainText(QStringLiteral("二改"));
            prompt.answerNext(Prompt::Yes);
            dlg.OnCommand(CRichEditDlg::ID_PREV_POINT);
            // The edit made on point 2 is written under point number 2, even though the presenter
            // has already moved back to point 1.
            seen << boxes(dlg).first() << pointText(2);
            // A question over the point is no point's text: "保存" stores nothing then.
            dlg.OnCommand(CRichEditDlg::ID_SHOW_FULL);
            dlg.OnCommand(CRichEditDlg::ID_NEXT_QUESTION);
            dlg.m_editTop->setPlainText(QStringLiteral("不是知识点"));
            // The top box holds a question at this point, so this save stores nothing and asks
            // nothing; pointText(1) stays "一".
            dlg.OnCommand(CRichEditDlg::ID_SAVE_POINT);
            dlg.OnCommand(CRichEditDlg::ID_CURRENT_POINT);
            seen << boxes(dlg).first() << pointText(1);
            // While it shows the point, "保存" stores it without asking.
            dlg.m_editTop->setPlainText(QStringLiteral("一再改"));
            // A save on the shown point writes straight away without kAskSavePoint, which is why
            // only five prompts are expected in all.
            dlg.OnCommand(CRichEditDlg::ID_SAVE_POINT);
            seen << pointText(1);
            // Closing asks too, and Cancel keeps the window.
            dlg.m_editTop->setPlainText(QStringLiteral("一三改"));
            prompt.answerNext(Prompt::Cancel);
            QTest::keyClick(dlg.m_editTop, Qt::Key_Escape);
            seen << QString::number(dlg.isVisible());
            // This fifth prompt has no scripted answer, and the text ends up stored, as the final
            // "一三改" shows.
            dlg.OnCommand(CRichEditDlg::ID_CLOSE);
            seen << QString::number(dlg.isVisible()) << pointText(1);
        });
        doubleClickRow(page->m_listZhishidian, 0);
        QCOMPARE(seen, (QStringList{QStringLiteral("一改"), QStringLiteral("二"), QStringLiteral("一"),
                                    QStringLiteral("一"), QStringLiteral("二改"), QStringLiteral("一"),
                                    QStringLiteral("一"), QStringLiteral("一再改"), QStringLiteral("1"),
                                    QStringLiteral("0"), QStringLiteral("一三改")}));
        QCOMPARE(prompt.texts(), QStringList(5, kAskSavePoint));
        QCOMPARE(prompt.shown.first().buttons, Prompt::YesNoCancel);
        // After the presenter closes, the page's list row shows the text stored from within it.
        QCOMPARE(page->m_listZhishidian->GetItemText(0, CKeshiZhishidianPage::ColText), QStringLiteral("一三改"));

        // A point another program deleted meanwhile: the save says so, and once the presenter
        // is closed the list shows the points that are still there.
        prompt.clear();
        onPresenter([&](CRichEditDlg &dlg) {
            // Deleted from inside the presenter, so the page still lists point 2 while it is
            // shown.
            store().deletePoint(1, 1, 2);
            dlg.m_editTop->setPlainText(QStringLiteral("二再改"));
            dlg.OnCommand(CRichEditDlg::ID_SAVE_POINT);
            // The failed save leaves the box marked as changed, so closing still asks
            // kAskSavePoint; No drops the text.
            prompt.answerNext(Prompt::No);
            dlg.OnCommand(CRichEditDlg::ID_CLOSE);
        });
        // Row 1 is point 2, the one deleted during the steps.
        doubleClickRow(page->m_listZhishidian, 1);
        QCOMPARE(prompt.texts(), (QStringList{ContentStore::rowGoneText(), kAskSavePoint}));
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("编辑数据失败"));
        // Once the presenter closes, the page reloads and lists only points 1 and 3.
        QCOMPARE(column(page->m_listZhishidian, 0), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    }

    // A new question reaches Wenti1 only with both question and answer filled. Each close of a
    // half-filled window asks kGiveUpQuestion with Yes/No buttons. A refused insert is reported
    // and is not retried on close. The same texts saved twice are stored once.
    void aNewQuestionIsStoredOnlyWhole()
    {
        ScriptedPrompt prompt;
        auto page = openPointsPage();
        // Selecting row 1 makes point 2 the one the new question is attached to, as the stored
        // row's point ID 2 shows.
        page->m_listZhishidian->SetItemSelected(1, true);
        QStringList seen;
        onPresenter([&](CRichEditDlg &dlg) {
            auto visible = [&] { seen << QString::number(dlg.isVisible()); };
            // Both boxes are empty, giving kNoQuestion; once the question is filled, the next save
            // gives kNoAnswer.
            dlg.OnCommand(CRichEditDlg::ID_SAVE_NEW_QUESTION);
            dlg.m_editMiddle->setPlainText(QStringLiteral("1+1=?"));
            dlg.OnCommand(CRichEditDlg::ID_SAVE_NEW_QUESTION);
            // With a box empty, every close asks whether to give the question up; 否 keeps the
            // window with the texts.
            for (int turn = 0; turn < 3; ++turn)
                prompt.answerNext(Prompt::No);
            dlg.OnCommand(CRichEditDlg::ID_CLOSE);
            visible();
            QTest::keyClick(dlg.m_editMiddle, Qt::Key_Escape);
            visible();
            TestSupport::closeDialog(&dlg);
            visible();

            // A refused insert is said; closing then tries no store again but asks whether to
            // give the question up, and 否 keeps the window with the texts.
            dlg.m_editBottom->setPlainText(QStringLiteral("2"));
            theApp().m_pConnection->exec(
                QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Wenti1 BEGIN SELECT RAISE(ABORT,'磁盘已满'); END"));
            dlg.OnCommand(CRichEditDlg::ID_SAVE_NEW_QUESTION);
            prompt.answerNext(Prompt::No);
            // The close asks only kGiveUpQuestion and does not try the insert again, so kFull
            // appears once in the prompt list.
            dlg.OnCommand(CRichEditDlg::ID_CLOSE);
            visible();
            seen << boxes(dlg).join(u'|') << QString::number(questionRows().size());

            theApp().m_pConnection->exec(QStringLiteral("DROP TRIGGER refuse"));
            // With the trigger gone, the same texts are stored and the window stays open. The
            // second save adds nothing, and the close after it needs no prompt.
            dlg.OnCommand(CRichEditDlg::ID_SAVE_NEW_QUESTION);
            visible();
            dlg.OnCommand(CRichEditDlg::ID_SAVE_NEW_QUESTION);
            dlg.OnCommand(CRichEditDlg::ID_CLOSE);
            visible();
        });
        page->OnBnClickedAddWenti();
        QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                    QStringLiteral("二|1+1=?|2"), QStringLiteral("0"), QStringLiteral("1"),
                                    QStringLiteral("0")}));
        QCOMPARE(prompt.texts(), (QStringList{kNoQuestion, kNoAnswer, kGiveUpQuestion, kGiveUpQuestion,
                                              kGiveUpQuestion, kFull, kGiveUpQuestion}));
        QCOMPARE(prompt.shown.at(2).buttons, Prompt::YesNo);
        QCOMPARE(prompt.shown.at(5).caption, QStringLiteral("添加数据失败"));
        // The question ID column stays NULL for questions added from the presenter.
        QCOMPARE(questionRows(), QStringList{QStringLiteral("1|1|2|NULL|1+1=?|2")});
        prompt.clear();

        // Given up (是), the question is not stored and the window closes.
        theApp().m_pConnection->exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Wenti1 BEGIN SELECT RAISE(ABORT,'磁盘已满'); END"));
        onPresenter([&](CRichEditDlg &dlg) {
            dlg.m_editMiddle->setPlainText(QStringLiteral("9+9=?"));
            dlg.m_editBottom->setPlainText(QStringLiteral("18"));
            // Esc with both boxes filled tries the insert, which the trigger refuses; the window
            // stays with kFull shown.
            QTest::keyClick(dlg.m_editBottom, Qt::Key_Escape);
            seen << QString::number(dlg.isVisible());
            // Only kGiveUpQuestion follows, with no scripted answer, and the window closes without
            // storing.
            TestSupport::closeDialog(&dlg);
            seen << QString::number(dlg.isVisible());
        });
        page->OnBnClickedAddWenti();
        theApp().m_pConnection->exec(QStringLiteral("DROP TRIGGER refuse"));
        // So does a question left without its text.
        onPresenter([&](CRichEditDlg &dlg) {
            dlg.m_editBottom->setPlainText(QStringLiteral("5"));
            // With the question box empty, closing asks kGiveUpQuestion even though an answer was
            // typed.
            dlg.OnCommand(CRichEditDlg::ID_CLOSE);
            seen << QString::number(dlg.isVisible());
        });
        page->OnBnClickedAddWenti();
        // The first eight entries belong to the earlier block, so only this block's three
        // visibility checks are compared.
        QCOMPARE(seen.mid(8), (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(prompt.texts(), (QStringList{kFull, kGiveUpQuestion, kGiveUpQuestion}));
        QCOMPARE(questionRows().size(), 1);
        prompt.clear();

        // Esc with both boxes filled stores without a word; with both empty nothing is lost.
        onPresenter([](CRichEditDlg &dlg) {
            dlg.m_editMiddle->setPlainText(QStringLiteral("2+2=?"));
            dlg.m_editBottom->setPlainText(QStringLiteral("4"));
            // Esc with both boxes filled stores silently and closes; the next opening, with both
            // boxes empty, closes on Esc with nothing to lose.
            QTest::keyClick(dlg.m_editBottom, Qt::Key_Escape);
        });
        page->OnBnClickedAddWenti();
        onPresenter([](CRichEditDlg &dlg) { QTest::keyClick(dlg.m_editBottom, Qt::Key_Escape); });
        page->OnBnClickedAddWenti();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(questionRows().last(), QStringLiteral("2|1|2|NULL|2+2=?|4"));
        QCOMPARE(questionRows().size(), 2);
        // The next presentation of the point meets both.
        QCOMPARE(page->Navigator().CountWenti(2), 2);
    }

    // When a stored question is edited again from the add layout, every way of leaving asks
    // kCorrectOrNew. Cancel writes nothing and keeps the window. Yes rewrites the stored row. No
    // stores the edited texts as a further question.
    void aQuestionChangedAfterItsStoreIsCorrectedOrAddedAsTheTeacherSays()
    {
        ScriptedPrompt prompt;
        auto page = openPointsPage();
        page->m_listZhishidian->SetItemSelected(1, true);
        auto stored = [&] { return rows(QStringLiteral("SELECT 问题,答案 FROM Wenti1 ORDER BY ID")); };
        // "保存问题", "关闭", Esc and the close box.
        const QList<std::function<void(CRichEditDlg &)>> ways = {
            [](CRichEditDlg &dlg) { dlg.OnCommand(CRichEditDlg::ID_SAVE_NEW_QUESTION); },
            [](CRichEditDlg &dlg) { dlg.OnCommand(CRichEditDlg::ID_CLOSE); },
            [](CRichEditDlg &dlg) { QTest::keyClick(dlg.m_editBottom, Qt::Key_Escape); },
            [](CRichEditDlg &dlg) { TestSupport::closeDialog(&dlg); },
        };
        // Each way starts from an empty Wenti1 and a cleared prompt list, so the row and prompt
        // checks see only that pass.
        for (const auto &way : ways) {
            theApp().m_pConnection->exec(QStringLiteral("DELETE FROM Wenti1"));
            prompt.clear();
            QStringList seen;
            onPresenter([&](CRichEditDlg &dlg) {
                dlg.m_editMiddle->setPlainText(QStringLiteral("1/2 + 1/3 = ?"));
                dlg.m_editBottom->setPlainText(QStringLiteral("1/3"));
                // This first save stores the question; the answer changed right after it is what
                // makes the stored one differ.
                dlg.OnCommand(CRichEditDlg::ID_SAVE_NEW_QUESTION);
                dlg.m_editBottom->setPlainText(QStringLiteral("5/6"));
                // 取消: nothing is written and the window stays.
                prompt.answerNext(Prompt::Cancel);
                way(dlg);
                seen << QString::number(dlg.isVisible()) << stored();
                // 是: the stored question is corrected.
                prompt.answerNext(Prompt::Yes);
                way(dlg);
                // For the closing ways the window is already shut after Yes, and this close
                // changes nothing; for the save way it closes without asking, since nothing
                // differs any more.
                dlg.OnCommand(CRichEditDlg::ID_CLOSE);
                seen << QString::number(dlg.isVisible());
            });
            page->OnBnClickedAddWenti();
            QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("1/2 + 1/3 = ?|1/3"), QStringLiteral("0")}));
            QCOMPARE(prompt.texts(), QStringList(2, kCorrectOrNew));
            QCOMPARE(prompt.shown.first().buttons, Prompt::YesNoCancel);
            QCOMPARE(stored(), QStringList{QStringLiteral("1/2 + 1/3 = ?|5/6")});
        }

        // 否: what is typed over a stored question is a question of its own; the same texts
        // again store nothing more.
        prompt.clear();
        onPresenter([&](CRichEditDlg &dlg) {
            dlg.m_editMiddle->setPlainText(QStringLiteral("3+3=?"));
            dlg.m_editBottom->setPlainText(QStringLiteral("6"));
            dlg.OnCommand(CRichEditDlg::ID_SAVE_NEW_QUESTION);
            // Saving the same texts again neither asks nor stores, so 3+3=?|6 appears once in the
            // rows.
            dlg.OnCommand(CRichEditDlg::ID_SAVE_NEW_QUESTION);
            dlg.m_editMiddle->setPlainText(QStringLiteral("4+4=?"));
            dlg.m_editBottom->setPlainText(QStringLiteral("8"));
            // No makes the close store 4+4=?|8 as a new row instead of rewriting 3+3=?|6.
            prompt.answerNext(Prompt::No);
            dlg.OnCommand(CRichEditDlg::ID_CLOSE);
        });
        page->OnBnClickedAddWenti();
        QCOMPARE(prompt.texts(), QStringList{kCorrectOrNew});
        QCOMPARE(stored(), (QStringList{QStringLiteral("1/2 + 1/3 = ?|5/6"), QStringLiteral("3+3=?|6"),
                                        QStringLiteral("4+4=?|8")}));
    }

    // Covers the questions page: the list's look, its two filters, the prompts when nothing is
    // selected, the read-only edit layout opened by double-click, and deletion followed by a
    // reload. Wenti1 gets IDs 1–5 in the order below, with ID 4 holding a NULL question and ID 5
    // in lesson 2.
    void theQuestionsPageListsEditsAndDeletes()
    {
        store().addQuestion(1, 1, 1, QStringLiteral("问A"), QStringLiteral("答A"));
        store().addQuestion(1, 1, 3, QStringLiteral("问C"), QStringLiteral("答C"));
        store().addQuestion(1, 1, 1, QStringLiteral("问B\n第二行"), QStringLiteral("答B"));
        theApp().m_pConnection->exec(QStringLiteral("INSERT INTO Wenti1(课时ID,知识点ID,问题,答案) VALUES(1,3,NULL,'答N')"));
        store().addQuestion(1, 2, 1, QStringLiteral("别课的问"), QStringLiteral("x"));
        ScriptedPrompt prompt;
        CQuestionDlg browser;
        browser.ShowQuestionDlg();
        CKeshiWentiDlg *page = browser.m_pageWenti;
        CListCtrlCl *list = page->m_listWenti;
        // The third column holds the row's Wenti1 ID at width 0, hidden from view but read back by
        // the tests; the first column shows the point number.
        QCOMPARE(list->m_Header.m_arrTitles, (QStringList{QStringLiteral("ID"), QStringLiteral("问题"), QStringLiteral("ID")}));
        QCOMPARE(list->GetColumnWidth(0), 50);
        QCOMPARE(list->GetColumnWidth(2), 0);
        QCOMPARE(*list->ColumnBackColor(0), QColor(238, 104, 123));
        QCOMPARE(*list->ColumnBackColor(1), QColor(204, 153, 102));
        QCOMPARE(list->GetBkColor(), QColor(144, 144, 144));
        QCOMPARE(list->m_nRowHeight, 100);
        QCOMPARE(list->m_Header.m_nGradient, 5);
        QCOMPARE(list->m_nFontHeight, 20);
        QStringList captions;
        // Relies on the five button IDs being consecutive from IDC_ADD and on each button being
        // named "button" plus its ID. The later clicks on button1003, button1005, button1006 and
        // button1007 address the add, delete, all-questions and point-questions buttons this way.
        for (int id = CKeshiWentiDlg::IDC_ADD; id <= CKeshiWentiDlg::IDC_POINT_QUESTIONS; ++id)
            captions << page->findChild<QPushButton *>(QStringLiteral("button%1").arg(id))->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("增加"), QStringLiteral("编辑"), QStringLiteral("删除"),
                                        QStringLiteral("全部问题"), QStringLiteral("本知识点问题")}));

        // Lesson 1, point 3: its questions; a text never entered says so.
        browser.m_tabSheet->setCurrentIndex(1);
        clickRow(browser.m_pageKeshi->m_listKeshi, 0);
        browser.m_tabSheet->setCurrentIndex(2);
        clickRow(browser.m_pageZhishidian->m_listZhishidian, 2);
        browser.m_tabSheet->setCurrentIndex(3);
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
        // The NULL question of ID 4 is listed as kNotEntered.
        QCOMPARE(column(list, 1), (QStringList{QStringLiteral("问C"), kNotEntered}));
        QCOMPARE(column(list, 2), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
        // Every question of the lesson by point, those of a point in the order added.
        page->findChild<QPushButton *>(QStringLiteral("button1006"))->click();
        QCOMPARE(column(list, 1), (QStringList{QStringLiteral("问A"), QStringLiteral("问B\n第二行"),
                                                QStringLiteral("问C"), kNotEntered}));
        // Sorted by point and then by ID, so ID 3 of point 1 comes before ID 2 of point 3.
        QCOMPARE(column(list, 2),
                 (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4")}));
        // After a reload no row is selected, so edit and delete each answer with a prompt instead
        // of acting.
        QCOMPARE(list->GetNextSelectedItem(-1), -1);
        page->OnBnClickedEdit();
        page->OnBnClickedDelete();
        QCOMPARE(prompt.texts(), (QStringList{QStringLiteral("未选择编辑项"), QStringLiteral("请选择要删除的条目！")}));
        prompt.clear();

        // A double-click opens the question in the edit layout, read-only, a NULL text as
        // the list shows it.
        QStringList seen;
        onPresenter([&](CRichEditDlg &dlg) {
            seen << QString::number(dlg.IsEditQuestion()) << QString::number(dlg.m_editTop->isVisible())
                 << dlg.m_editMiddle->toPlainText() << dlg.m_editBottom->toPlainText()
                 << QString::number(dlg.m_editMiddle->isReadOnly() && dlg.m_editBottom->isReadOnly());
            TestSupport::closeDialog(&dlg);
        });
        // Row 3 is ID 4, the one with a NULL question, under the all-questions filter.
        doubleClickRow(list, 3);
        QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("0"), kNotEntered, QStringLiteral("答N"),
                                    QStringLiteral("1")}));
        QCOMPARE(page->m_nSelQuestionID, 4);
        // Showing kNotEntered in the box does not write it; the stored question stays NULL.
        QCOMPARE(rows(QStringLiteral("SELECT 问题,答案 FROM Wenti1 WHERE ID=4")), QStringList{QStringLiteral("NULL|答N")});

        // Back to the current point's questions; deleting one reloads the list.
        page->findChild<QPushButton *>(QStringLiteral("button1007"))->click();
        QCOMPARE(column(list, 2), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
        clickRow(list, 0);
        // Deletes the selected ID 2 without a confirmation prompt, as the empty prompt list
        // checked at the end shows.
        page->findChild<QPushButton *>(QStringLiteral("button1005"))->click();
        QCOMPARE(column(list, 2), QStringList{QStringLiteral("4")});
        QCOMPARE(rows(QStringLiteral("SELECT ID FROM Wenti1 WHERE ID=2")), QStringList());

        // With no lesson current the page shows no lesson's questions, and acts on none.
        theApp().m_nKeshiID = -1;
        browser.m_tabSheet->setCurrentIndex(2);
        browser.m_tabSheet->setCurrentIndex(3);
        QCOMPARE(list->GetItemCount(), 0);
        QCOMPARE(prompt.shown.size(), 0);
    }

    // In the edit layout only boxes the teacher changed are written. An unchanged save writes
    // nothing, an untouched box never overwrites a value changed elsewhere, and Esc writes the
    // changes and closes.
    void theEditLayoutWritesOnlyWhatChanged()
    {
        const int id = store().addQuestion(1, 1, 1, QStringLiteral("问"), QString());
        // The answer becomes a real NULL, so the test can show that saving never writes the empty
        // box over it.
        theApp().m_pConnection->exec(QStringLiteral("UPDATE Wenti1 SET 答案=NULL"));
        ScriptedPrompt prompt;
        CQuestionDlg browser;
        browser.ShowQuestionDlg();
        CKeshiWentiDlg *page = browser.m_pageWenti;
        theApp().m_nKeshiID = 1;
        theApp().m_nZhishidianID = 1;
        // The list is loaded by hand after setting the lesson and point directly, instead of
        // clicking through the tabs.
        page->LoadQuestionList();
        auto stored = [&] { return rows(QStringLiteral("SELECT 问题,答案 FROM Wenti1 WHERE ID=%1").arg(id)).join(u','); };
        QStringList seen;
        onPresenter([&](CRichEditDlg &dlg) {
            // Unchanged: "保存" writes nothing, the placeholder stays NULL.
            dlg.OnCommand(CRichEditDlg::ID_SAVE_QUESTION);
            seen << stored();
            // The layout opens read-only; ID_MODIFY makes both text boxes editable.
            dlg.OnCommand(CRichEditDlg::ID_MODIFY);
            seen << QString::number(!dlg.m_editMiddle->isReadOnly() && !dlg.m_editBottom->isReadOnly());
            dlg.m_editMiddle->setPlainText(QStringLiteral("新问"));
            dlg.OnCommand(CRichEditDlg::ID_SAVE_QUESTION);
            // A save keeps the window open; only the question, the box that changed, is written.
            seen << stored() << QString::number(dlg.isVisible());
            // The answer changed meanwhile elsewhere: an untouched box does not write it back.
            theApp().m_pConnection->exec(QStringLiteral("UPDATE Wenti1 SET 答案='别处的答' WHERE ID=%1").arg(id));
            // The answer box was never touched, so the answer written elsewhere survives this
            // save.
            dlg.OnCommand(CRichEditDlg::ID_SAVE_QUESTION);
            seen << stored();
            // Esc writes what changed, then closes.
            dlg.m_editBottom->setPlainText(QStringLiteral("新答"));
            QTest::keyClick(dlg.m_editBottom, Qt::Key_Escape);
            seen << stored() << QString::number(dlg.isVisible());
        });
        clickRow(page->m_listWenti, 0);
        page->OnBnClickedEdit();
        QCOMPARE(seen, (QStringList{QStringLiteral("问|NULL"), QStringLiteral("1"), QStringLiteral("新问|NULL"),
                                    QStringLiteral("1"), QStringLiteral("新问|别处的答"), QStringLiteral("新问|新答"),
                                    QStringLiteral("0")}));
        // On close the page reloads, so the list shows the new question text.
        QCOMPARE(column(page->m_listWenti, 1), QStringList{QStringLiteral("新问")});
        QCOMPARE(prompt.shown.size(), 0);

        // A question deleted meanwhile: a close whose write fails keeps the window; the next
        // asks whether to give the change up, without trying again (否 stays, 是 closes).
        seen.clear();
        onPresenter([&](CRichEditDlg &dlg) {
            theApp().m_pConnection->exec(QStringLiteral("DELETE FROM Wenti1"));
            dlg.OnCommand(CRichEditDlg::ID_MODIFY);
            dlg.m_editMiddle->setPlainText(QStringLiteral("没了"));
            // The row is gone, so the write fails with rowGoneText under an in-window caption, not
            // an application box, and the window stays.
            dlg.OnCommand(CRichEditDlg::ID_CLOSE);
            seen << QString::number(dlg.isVisible());
            prompt.answerNext(Prompt::No);
            // The close after the failure asks kGiveUpEdit without writing again; No keeps the
            // window and the typed text.
            QTest::keyClick(dlg.m_editBottom, Qt::Key_Escape);
            seen << QString::number(dlg.isVisible()) << dlg.m_editMiddle->toPlainText();
            // This kGiveUpEdit has no scripted answer, and the window closes.
            TestSupport::closeDialog(&dlg);
            seen << QString::number(dlg.isVisible());
        });
        clickRow(page->m_listWenti, 0);
        page->OnBnClickedEdit();
        QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("没了"), QStringLiteral("0")}));
        QCOMPARE(prompt.texts(), (QStringList{ContentStore::rowGoneText(), kGiveUpEdit, kGiveUpEdit}));
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("添加数据失败"));
        QVERIFY(!prompt.shown.first().applicationBox);
        QCOMPARE(page->m_listWenti->GetItemCount(), 0);
    }

    // Adding from the questions page takes the lesson and point current in theApp() at the moment
    // of the click. It does not take the row the points page lists, which here belongs to lesson
    // 2.
    void addingFromTheQuestionsPageTakesTheCurrentPointOfTheLessonNow()
    {
        ScriptedPrompt prompt;
        CQuestionDlg browser;
        browser.ShowQuestionDlg();
        CKeshiWentiDlg *page = browser.m_pageWenti;
        CKeshiZhishidianPage *points = browser.m_pageZhishidian;
        // The points page still lists lesson 2; the teacher chose point 2 of lesson 1.
        QCOMPARE(column(points->m_listZhishidian, 1), QStringList{QStringLiteral("别课")});
        theApp().m_nKeshiID = 1;
        theApp().m_nZhishidianID = 2;
        QString point;
        onPresenter([&](CRichEditDlg &dlg) {
            point = dlg.m_editTop->toPlainText();
            dlg.m_editMiddle->setPlainText(QStringLiteral("新问"));
            dlg.m_editBottom->setPlainText(QStringLiteral("新答"));
            dlg.OnCommand(CRichEditDlg::ID_SAVE_NEW_QUESTION);
            dlg.OnCommand(CRichEditDlg::ID_CLOSE);
        });
        page->findChild<QPushButton *>(QStringLiteral("button1003"))->click();
        // The top box shows point 2 of lesson 1, the point set in theApp(), not the point the
        // points page lists.
        QCOMPARE(point, QStringLiteral("二"));
        QCOMPARE(questionRows(), QStringList{QStringLiteral("1|1|2|NULL|新问|新答")});
        QCOMPARE(column(page->m_listWenti, 1), QStringList{QStringLiteral("新问")});
        QCOMPARE(prompt.shown.size(), 0);

        // No current point, or no lesson: nothing opens, and the page says what to choose.
        theApp().m_nZhishidianID = -1;
        // With no point current, the add button prompts for a point; with no lesson either, it
        // prompts for a lesson first, and no presenter opens.
        page->OnBnClickedAdd();
        theApp().m_nKeshiID = -1;
        page->OnBnClickedAdd();
        QCOMPARE(prompt.texts(), (QStringList{QStringLiteral("请先在“本课知识点”中选择知识点"),
                                              QStringLiteral("请先在“选择课时”中选择课时")}));
        QVERIFY(!QApplication::activeModalWidget());
    }
};

PELLOR_WIDGET_TEST_MAIN(TestQuestions)
#include "tst_questions.moc"
