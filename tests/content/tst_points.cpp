/*
 * Tests the knowledge-point page of the content browser, the point entry dialog and the
 * full-screen presenter dialog against a real content database. Each test starts from a new
 * temporary program folder and a database holding subject 1 with lessons 1 and 2, made by init and
 * dropped by cleanup. Message boxes and choosers are captured by a ScriptedPrompt rather than
 * shown. Modal dialogs are answered by handlers that TestSupport::whenModal registers before the
 * call that opens them. Pop-up menus are answered by chooseFromPopup, which is armed before the
 * right press that opens the menu.
 */
#include "ContentTestHelpers.h"
#include "ModalHelper.h"
#include "ScriptedPrompt.h"
#include "TempProgramFolder.h"
#include "TestMain.h"

#include "application/CPellorApp.h"
#include "content/CAddZhishidianDlg.h"
#include "content/CKeshiPage.h"
#include "content/CKeshiZhishidianPage.h"
#include "content/CQuestionDlg.h"
#include "content/CRichEditDlg.h"
#include "content/RichEditBox.h"
#include "content/core/ContentDatabase.h"
#include "content/core/ContentStore.h"
#include "content/core/PresenterGeometry.h"
#include "controls/CListCtrlCl.h"
#include "controls/CTabSheet.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextCursor>
#include <QTimer>

#include <memory>

using namespace ContentTest;

namespace {

// Clears any earlier selection before selecting one row, so the page's edit and delete commands
// see exactly that row and not one left over from a click or a previous step.
void selectOnly(CListCtrlCl *list, int row)
{
    list->clearSelection();
    list->SetItemSelected(row, true);
}

// A menu as "text id" per item, "-" per separator, a sub-menu as "text{…}".
QStringList describe(const QMenu *menu)
{
    // Each entry is one string, so a whole menu can be compared against a literal QStringList in a
    // single QCOMPARE.
    QStringList items;
    // A null menu yields the single entry "no menu", so a comparison fails with a readable
    // difference rather than a crash.
    if (!menu)
        return {QStringLiteral("no menu")};
    // Sub-menus recurse, so "显示方式" with three items becomes "显示方式{1/3显示 121,2/3显示 122,全屏显示 123}".
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            items << QStringLiteral("-");
        else if (action->menu())
            items << action->text() + u'{' + describe(action->menu()).join(u',') + u'}';
        else
            items << QStringLiteral("%1 %2").arg(action->text()).arg(action->data().toInt());
    }
    return items;
}

// Finds an action by its object name "command" followed by the id, so id 125 looks up
// "command125"; findChild searches recursively by default, and a null menu gives nullptr.
QAction *commandOf(const QMenu *menu, int id)
{
    return menu ? menu->findChild<QAction *>(QStringLiteral("command%1").arg(id)) : nullptr;
}

// Chooses the item of the next pop-up menu once it is up.
void chooseFromPopup(int id, QStringList *seen = nullptr)
{
    // The poll function is held in a shared_ptr so the lambda can reschedule itself, and each
    // queued copy keeps the function alive after chooseFromPopup has returned.
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [=](int turnsLeft) {
        // The menu appears only after the right press has started it, so the first polls may find
        // no active pop-up.
        auto menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            // Retries once per event-loop turn, up to 10000 times; if no menu ever appears it
            // gives up silently and the test fails on its later checks.
            if (turnsLeft > 0)
                QTimer::singleShot(0, [=] { (*poll)(turnsLeft - 1); });
            return;
        }
        // The menu is described before it is closed, while its actions are still the ones that
        // were shown.
        if (seen)
            *seen = describe(menu);
        QAction *action = commandOf(menu, id);
        // The menu is closed whether or not the id is found, so an unknown id ends the menu
        // without running any command.
        menu->close();
        if (action)
            action->trigger();
    };
    // The first poll is queued rather than run now, because the menu does not exist until the
    // caller's following rightPress opens it.
    QTimer::singleShot(0, [=] { (*poll)(10000); });
}

// Sends a right-button press at (10, 10) inside the box.
void rightPress(QWidget *box)
{
    // A QTextEdit receives mouse events through its viewport, so the press goes there; any other
    // widget gets it directly.
    auto edit = qobject_cast<QTextEdit *>(box);
    QTest::mousePress(edit ? edit->viewport() : box, Qt::RightButton, {}, QPoint(10, 10));
}

// The cast assumes the widget is a text edit; callers pass only the text boxes of the entry and
// presenter dialogs.
QString boxText(const QWidget *box)
{
    return static_cast<const QTextEdit *>(box)->toPlainText();
}

// The text the page shows, and the entry dialog offers, for a point whose stored text is NULL.
const QString kPlaceholder = QStringLiteral("还未录入此知识点，请重新编辑此项");

} // namespace

// Tests share one application object, whose theApp() state holds the connection and the current
// subject, lesson and point ids that the pages read.
class TestPoints : public QObject
{
    Q_OBJECT

    CPellorApp m_app;
    // Owns the temporary program folder holding Content.db; cleanup drops the connection before
    // the folder, so no open connection outlives the folder that holds its file.
    std::unique_ptr<TempProgramFolder> m_folder;

    // A store is made on each call over the current connection, so it always follows the
    // connection that init reopened.
    ContentStore store() const { return ContentStore(*theApp().m_pConnection); }

    // Each result row is one string with its values joined by "|" and NULL written as "NULL", as
    // in "1|6|第6个知识点|0|0".
    QStringList rows(const QString &sql) const { return TestSupport::rows(*theApp().m_pConnection, sql); }

    QStringList pointRows() const
    {
        // Only lesson 1 is listed, ordered by point number, as lesson|number|text|key|hard.
        return rows(QStringLiteral("SELECT 课时,知识点ID,知识点,重点,难点 FROM Zhishidian1 WHERE 课时=1 ORDER BY 知识点ID"));
    }

    void addPoint(int lesson, int number, const std::optional<QString> &text, bool key = false, bool hard = false)
    {
        // Stores into subject 1; a std::nullopt text is stored as NULL, which pointRows then shows
        // as "NULL".
        store().addPoint(1, {0, lesson, number, text, key, hard});
    }

    // The page as the browser makes it, on lesson 1 of subject 1.
    std::unique_ptr<CKeshiZhishidianPage> openPage()
    {
        // The current subject and lesson are set before OnInitDialog, because the page loads its
        // list and its header title (e.g. "第1课时的知识点") from them there.
        theApp().m_nKemuID = 1;
        theApp().m_nKeshiID = 1;
        auto page = std::make_unique<CKeshiZhishidianPage>();
        // The connection must be given before OnInitDialog, which reads the points through it.
        page->m_pConnection = theApp().m_pConnection;
        page->OnInitDialog();
        // Shown so that focus, mouse clicks and viewport geometry behave as they do on screen.
        page->show();
        return page;
    }

    // Fills the next entry dialog and presses its button (1 "保存", 1061 "取消").
    static void answerEntry(const QString &number, const QString &text, int button = 1, bool key = false)
    {
        // Only registers the handler; the next call that opens a modal dialog runs it. edit1000
        // holds the number, edit1059 the text, and check1036 is the key flag, stored in the 重点
        // column.
        TestSupport::whenModal([=](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("edit1000"))->setText(number);
            dialog->findChild<QTextEdit *>(QStringLiteral("edit1059"))->setPlainText(text);
            if (key)
                dialog->findChild<QCheckBox *>(QStringLiteral("check1036"))->setChecked(true);
            TestSupport::clickButton(dialog, button);
        });
    }

private slots:
    void init()
    {
        // The previous test's connection is closed before a new folder is made, so the database
        // opened next is the new folder's Content.db.
        theApp().m_pConnection.reset();
        m_folder = std::make_unique<TempProgramFolder>();
        ContentDatabase::open(theApp().m_pConnection);
        store().addSubject(QStringLiteral("语文"));
        store().addLesson(1, 1, QStringLiteral("第一课"));
        store().addLesson(1, 2, QStringLiteral("第二课"));
    }

    void cleanup()
    {
        // Clears the clipboard so a copy or cut check never passes on text left there by an
        // earlier test.
        QApplication::clipboard()->clear();
        theApp().m_pConnection.reset();
        m_folder.reset();
    }

    void pointsAreListedAddedEditedAndDeleted()
    {
        addPoint(1, 1, QStringLiteral("加法"), true);
        addPoint(1, 2, std::nullopt, false, true);
        addPoint(1, 5, QStringLiteral("乘法\n口诀"));
        addPoint(2, 1, QStringLiteral("别的课"));
        // A row with a NULL number is written directly, bypassing the store, to show that the page
        // leaves such rows out.
        theApp().m_pConnection->exec(QStringLiteral("INSERT INTO Zhishidian1(课时,知识点ID,知识点) VALUES(1,NULL,'无号')"));
        // Records each message box's text and caption instead of showing it; texts() lists what
        // was said since the last clear().
        ScriptedPrompt prompt;
        auto page = openPage();
        CListCtrlCl *list = page->m_listZhishidian;
        QCOMPARE(list->m_Header.m_arrTitles, (QStringList{QStringLiteral("知识点ID"), QStringLiteral("第1课时的知识点"),
                                                          QStringLiteral("重点"), QStringLiteral("难点")}));
        QCOMPARE(*list->ColumnBackColor(0), QColor(153, 102, 204));
        QCOMPARE(*list->ColumnBackColor(1), QColor(204, 153, 102));
        QCOMPARE(list->GetBkColor(), QColor(144, 144, 144));
        QCOMPARE(list->m_nRowHeight, 100);

        // The row without a number is left out; a text never entered says so.
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}));
        QCOMPARE(column(list, 1), (QStringList{QStringLiteral("加法"), kPlaceholder, QStringLiteral("乘法\n口诀")}));
        QCOMPARE(column(list, 2), (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(column(list, 3), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}));
        // Nothing is selected yet, so edit and delete must each refuse with their own message.
        QCOMPARE(list->GetNextSelectedItem(-1), -1);
        page->OnBnClickedEdit();
        page->OnBnClickedDelete();
        QCOMPARE(prompt.texts(), (QStringList{QStringLiteral("请选择要编辑的条目！"), QStringLiteral("请选择要删除的条目！")}));
        prompt.clear();

        // 6 is proposed; an empty text gets the default.
        QString proposed, caption;
        // The proposed number is one above the highest in the lesson: with 1, 2 and 5 stored it is
        // 6. Saving with an empty text stores "第6个知识点".
        TestSupport::whenModal([&](QWidget *dialog) {
            caption = dialog->windowTitle();
            proposed = dialog->findChild<QLineEdit *>(QStringLiteral("edit1000"))->text();
            TestSupport::clickButton(dialog, 1);
        });
        page->OnBnClickedAdd();
        QCOMPARE(caption, QStringLiteral("Dialog"));
        QCOMPARE(proposed, QStringLiteral("6"));
        QCOMPARE(pointRows().last(), QStringLiteral("1|6|第6个知识点|0|0"));

        // 101 is refused by "保存" until a number from 1 to 100 is typed.
        TestSupport::whenModal([&](QWidget *dialog) {
            auto number = dialog->findChild<QLineEdit *>(QStringLiteral("edit1000"));
            proposed = number->text();
            number->setText(QStringLiteral("101"));
            TestSupport::clickButton(dialog, 1);
            QVERIFY(dialog->isVisible());
            number->setText(QStringLiteral("3"));
            dialog->findChild<QTextEdit *>(QStringLiteral("edit1059"))->setPlainText(QStringLiteral("减法"));
            dialog->findChild<QCheckBox *>(QStringLiteral("check1036"))->setChecked(true);
            TestSupport::clickButton(dialog, 1);
        });
        page->OnBnClickedAdd();
        QCOMPARE(proposed, QStringLiteral("7"));
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("Enter an integer between 1 and 100.")});
        // The list is ordered by number, so the new point 3 appears at row 2, between 2 and 5.
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                QStringLiteral("5"), QStringLiteral("6")}));
        QCOMPARE(list->GetItemText(2, 1), QStringLiteral("减法"));
        QCOMPARE(list->GetItemText(2, 2), QStringLiteral("1"));
        prompt.clear();

        // A number the lesson has already: said, nothing written, and the dialog stays with what
        // was typed until another number is given.
        TestSupport::whenModal([&](QWidget *dialog) {
            // Point 2 exists in lesson 1; the dialog must stay open with the typed text until 7 is
            // given.
            dialog->findChild<QLineEdit *>(QStringLiteral("edit1000"))->setText(QStringLiteral("2"));
            dialog->findChild<QTextEdit *>(QStringLiteral("edit1059"))->setPlainText(QStringLiteral("重复的文字"));
            TestSupport::clickButton(dialog, 1);
            QVERIFY(dialog->isVisible());
            QCOMPARE(prompt.texts(), QStringList{QStringLiteral("已存在知识点2")});
            QCOMPARE(dialog->findChild<QTextEdit *>(QStringLiteral("edit1059"))->toPlainText(),
                     QStringLiteral("重复的文字"));
            dialog->findChild<QLineEdit *>(QStringLiteral("edit1000"))->setText(QStringLiteral("7"));
            TestSupport::clickButton(dialog, 1);
        });
        page->OnBnClickedAdd();
        QCOMPARE(list->GetItemText(5, 0), QStringLiteral("7"));
        QCOMPARE(list->GetItemText(5, 1), QStringLiteral("重复的文字"));
        // Point 7 is removed behind the page's back and the list reloaded, so the later steps
        // start from points 1, 2, 3, 5 and 6.
        theApp().m_pConnection->exec(QStringLiteral("DELETE FROM Zhishidian1 WHERE 知识点ID=7"));
        page->LoadZhishidianList();
        prompt.clear();

        // "取消", Esc and the close box keep nothing, the proposed 7 included.
        const QStringList before = pointRows();
        answerEntry(QStringLiteral("8"), QStringLiteral("不要"), CAddZhishidianDlg::IDC_CANCEL);
        page->OnBnClickedAdd();
        TestSupport::whenModal([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        page->OnBnClickedAdd();
        TestSupport::whenModal([](QWidget *dialog) { TestSupport::closeDialog(dialog); });
        page->OnBnClickedAdd();
        QCOMPARE(pointRows(), before);
        QCOMPARE(prompt.shown.size(), 0);

        // Editing the point never entered: its flags change, its number and NULL text stay.
        QString shownText;
        bool shownHard = false;
        // Row 1 is point 2, stored with a NULL text and the hard flag. The dialog shows the
        // placeholder, and typing 9 into the number does not renumber it: the row keeps 2 and
        // NULL, and only the key flag becomes 1.
        selectOnly(list, 1);
        TestSupport::whenModal([&](QWidget *dialog) {
            shownText = dialog->findChild<QTextEdit *>(QStringLiteral("edit1059"))->toPlainText();
            shownHard = dialog->findChild<QCheckBox *>(QStringLiteral("check1037"))->isChecked();
            dialog->findChild<QLineEdit *>(QStringLiteral("edit1000"))->setText(QStringLiteral("9"));
            dialog->findChild<QCheckBox *>(QStringLiteral("check1036"))->setChecked(true);
            TestSupport::clickButton(dialog, 1);
        });
        page->OnBnClickedEdit();
        QCOMPARE(shownText, kPlaceholder);
        QVERIFY(shownHard);
        QCOMPARE(rows(QStringLiteral("SELECT 知识点,重点,难点 FROM Zhishidian1 WHERE 课时=1 AND 知识点ID=2")),
                 QStringList{QStringLiteral("NULL|1|1")});
        QCOMPARE(list->GetItemText(1, 1), kPlaceholder);

        // A new text is written; "取消" and Esc write nothing, not even what the list showed.
        selectOnly(list, 0);
        answerEntry(QStringLiteral("1"), QStringLiteral("加法运算"));
        page->OnBnClickedEdit();
        QCOMPARE(list->GetItemText(0, 1), QStringLiteral("加法运算"));
        // Point 5 is changed directly in the database, so a cancelled edit that wrote back the
        // list's older text or flag would show up in the check below. Row 3 is point 5.
        theApp().m_pConnection->exec(QStringLiteral("UPDATE Zhishidian1 SET 知识点='别处改的',重点=1 WHERE 知识点ID=5"));
        selectOnly(list, 3);
        answerEntry(QStringLiteral("5"), QStringLiteral("不要"), CAddZhishidianDlg::IDC_CANCEL);
        page->OnBnClickedEdit();
        TestSupport::whenModal([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        page->OnBnClickedEdit();
        QCOMPARE(rows(QStringLiteral("SELECT 知识点,重点 FROM Zhishidian1 WHERE 知识点ID=5")),
                 QStringList{QStringLiteral("别处改的|1")});

        // A point deleted meanwhile is reported under the edit's caption; the dialog stays with
        // what was typed, and once it is closed the list shows the points still there.
        theApp().m_pConnection->exec(QStringLiteral("DELETE FROM Zhishidian1 WHERE 知识点ID=6"));
        selectOnly(list, 4);
        bool keptOpen = false;
        TestSupport::whenModal([&](QWidget *dialog) {
            dialog->findChild<QTextEdit *>(QStringLiteral("edit1059"))->setPlainText(QStringLiteral("改"));
            TestSupport::clickButton(dialog, 1);
            keptOpen = dialog->isVisible();
            TestSupport::clickButton(dialog, CAddZhishidianDlg::IDC_CANCEL);
        });
        page->OnBnClickedEdit();
        QVERIFY(keptOpen);
        QCOMPARE(prompt.texts(), QStringList{ContentStore::rowGoneText()});
        QCOMPARE(prompt.shown.last().caption, QStringLiteral("编辑数据失败"));
        QVERIFY(!prompt.shown.last().applicationBox);
        QCOMPARE(column(list, 0),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")}));
        prompt.clear();

        // A point with a question stays; the row's own number, not its cell, names it.
        store().addQuestion(1, 1, 1, QStringLiteral("1+1="), QStringLiteral("2"));
        selectOnly(list, 0);
        page->OnBnClickedDelete();
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("请先删除此知识点中相关问题")});
        // Row 2 (point 3) has its number cell overwritten with "1"; deleting it still removes
        // point 3, showing that the page uses the number stored with the row and not the cell
        // text.
        list->SetItemText(2, 0, QStringLiteral("1"));
        selectOnly(list, 2);
        page->OnBnClickedDelete();
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}));
        // Lesson 2's own point 1 survives the deletions made in lesson 1.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Zhishidian1 WHERE 课时=2")), QStringList{QStringLiteral("1")});

        // A click makes the point current; below the rows, none is.
        clickRow(list, 2);
        QCOMPARE(theApp().m_nZhishidianID, 5);
        QCOMPARE(page->Navigator().CurrentPointRow(), 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 3));
        QCOMPARE(theApp().m_nZhishidianID, -1);
        QCOMPARE(page->Navigator().CurrentPointRow(), 2);

        // A click or double-click on a row of a list loaded for another subject (none is current
        // after the subjects failed to load) takes no row: the list is loaded again.
        theApp().m_nKemuID = -1;
        page->OnNMClickList(2);
        QCOMPARE(theApp().m_nZhishidianID, -1);
        QCOMPARE(list->GetItemCount(), 0);
        theApp().m_nKemuID = 1;
        page->LoadZhishidianList();
        theApp().m_nKemuID = -1;
        bool presented = false;
        // Accepts any modal presenter that does appear, so a wrong result fails the check below
        // rather than hanging the test.
        QTimer::singleShot(0, [&] {
            if (auto presenter = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                presented = true;
                presenter->done(QDialog::Accepted);
            }
        });
        page->OnNMDblclkList(0);
        // Runs the queued timer when no modal loop was entered to run it.
        QCoreApplication::processEvents();
        QVERIFY(!presented);
        QCOMPARE(list->GetItemCount(), 0);
        QCOMPARE(theApp().m_nZhishidianID, -1);
    }

    void aPointStoredWhileTheFileIsHeldKeepsWhatWasTyped()
    {
        for (int n : {1, 2, 3})
            addPoint(1, n, QStringLiteral("第%1点").arg(n));
        ScriptedPrompt prompt;
        auto page = openPage();
        // The message the program is expected to show while another process holds Content.db.
        const QString held = TestSupport::HeldFile::message(QStringLiteral("Content.db"));

        // "保存" while the file is held: said once, and the dialog stays with the text typed;
        // once the file is free, the same "保存" stores it.
        const QString typed(3000, u'字');
        bool openAfterFailure = false;
        QString kept;
        int rowsMeanwhile = -1;
        // Holds the file, arms a handler that saves once while the file is held, records whether
        // the dialog stayed open, what it kept and the list size, then releases the file and saves
        // again.
        auto saveWhileHeld = [&](const QString &text) {
            openAfterFailure = false;
            kept.clear();
            // The holder is captured by value in the handler, so it stays alive until the handler
            // releases it inside the dialog.
            auto holder = std::make_shared<TestSupport::HeldFile>(m_folder->file(QStringLiteral("Content.db")));
            TestSupport::whenModal([&, holder, text](QWidget *dialog) {
                auto box = dialog->findChild<QTextEdit *>(QStringLiteral("edit1059"));
                box->setPlainText(text);
                TestSupport::clickButton(dialog, 1);
                openAfterFailure = dialog->isVisible();
                kept = box->toPlainText();
                // Read while the dialog is still open, to show the failed save left the page's
                // list at its three rows.
                rowsMeanwhile = page->m_listZhishidian->GetItemCount();
                holder->release();
                TestSupport::clickButton(dialog, 1);
            });
        };
        saveWhileHeld(typed);
        page->OnBnClickedAdd();
        QVERIFY(openAfterFailure);
        QCOMPARE(kept, typed);
        QCOMPARE(rowsMeanwhile, 3);
        QCOMPARE(prompt.texts(), QStringList{held});
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("添加数据失败"));
        // The first free number, 4, was proposed, and the second "保存" stored the full typed text
        // under it.
        QCOMPARE(pointRows().last(), QStringLiteral("1|4|%1|0|0").arg(typed));
        QCOMPARE(column(page->m_listZhishidian, 0),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));

        // An edit the same.
        prompt.clear();
        const QString edited = typed + QStringLiteral("改");
        // Row 1 is point 2; its edit must fail and then succeed the same way, under the caption
        // "编辑数据失败".
        selectOnly(page->m_listZhishidian, 1);
        saveWhileHeld(edited);
        page->OnBnClickedEdit();
        QVERIFY(openAfterFailure);
        QCOMPARE(kept, edited);
        QCOMPARE(prompt.texts(), QStringList{held});
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("编辑数据失败"));
        QCOMPARE(pointRows().at(1), QStringLiteral("1|2|%1|0|0").arg(edited));
        QCOMPARE(page->m_listZhishidian->GetItemText(1, CKeshiZhishidianPage::ColText), edited);
    }

    void theEntryDialogSpansTheScreenAndPastesPlainText()
    {
        ScriptedPrompt prompt;
        CAddZhishidianDlg dlg;
        // The layout depends on the screen size, the caption height and the button height, so the
        // expected geometry is computed the same way.
        const int buttonHeight = dlg.findChild<QPushButton *>(QStringLiteral("button1"))->height();
        const PresenterGeometry::EntryLayout layout
            = PresenterGeometry::pointEntry(Screen::size(), Screen::captionHeight(), buttonHeight);
        QCOMPARE(dlg.pos(), QPoint(0, 0));
        QCOMPARE(dlg.size(), layout.client);
        RichEditBox *box = dlg.m_richEdit;
        QCOMPARE(box->geometry(), layout.box);
        // The font family is compared through the template font, because the face named may be
        // replaced where it is not installed.
        QCOMPARE(box->font().family(), DialogTemplate::templateFont(QStringLiteral("宋体"), 20).family());
        QCOMPARE(box->font().pointSize(), 20);
        QCOMPARE(box->textColor(), QColor(0, 0, 0));
        QCOMPARE(box->backgroundColor(), QColor(199, 237, 204));
        QVERIFY(!box->acceptRichText());
        dlg.show();

        // The menu is there only while the text box has the focus.
        dlg.findChild<QLineEdit *>(QStringLiteral("edit1000"))->setFocus();
        QVERIFY(!dlg.CreatePopupMenu());
        box->setFocus();
        QCOMPARE(describe(dlg.CreatePopupMenu().get()),
                 (QStringList{QStringLiteral("复制 119"), QStringLiteral("剪切 118"), QStringLiteral("粘贴 120")}));

        // Pasted text is plain and takes the box's look.
        auto rich = new QMimeData;
        rich->setHtml(QStringLiteral("<b style=\"color:red;font-size:40pt\">粗体</b>"));
        rich->setText(QStringLiteral("粗体"));
        QApplication::clipboard()->setMimeData(rich);
        box->setPlainText(QStringLiteral("ab"));
        box->moveCursor(QTextCursor::End);
        QStringList seen;
        // Pastes "粗体" at the end of "ab" through the pop-up, and records the menu's three items as
        // it was shown.
        chooseFromPopup(CAddZhishidianDlg::ID_PASTE, &seen);
        rightPress(box);
        QCOMPARE(seen.size(), 3);
        // Ctrl+V pastes into the text box, wherever the keyboard focus is.
        auto number = dlg.findChild<QLineEdit *>(QStringLiteral("edit1000"));
        number->setText(QStringLiteral("7"));
        number->setFocus();
        // Ctrl+V with focus in the number field still pastes into the text box, so "ab粗体" becomes
        // "ab粗体粗体" and the number stays "7".
        QTest::keyClick(number, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(number->text(), QStringLiteral("7"));
        QCOMPARE(box->toPlainText(), QStringLiteral("ab粗体粗体"));
        box->setFocus();
        QTextCursor cursor(box->document());
        cursor.movePosition(QTextCursor::End);
        // None of the HTML's weight, colour or size properties may reach the pasted characters'
        // format.
        QVERIFY(!cursor.charFormat().hasProperty(QTextFormat::FontWeight));
        QVERIFY(!cursor.charFormat().hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!cursor.charFormat().hasProperty(QTextFormat::FontPointSize));

        box->selectAll();
        dlg.OnCopy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ab粗体粗体"));
        box->moveCursor(QTextCursor::Start);
        // Selects the first character, so cutting it leaves "b粗体粗体" and puts "a" on the clipboard.
        box->moveCursor(QTextCursor::Right, QTextCursor::KeepAnchor);
        chooseFromPopup(CAddZhishidianDlg::ID_CUT);
        rightPress(box);
        QCOMPARE(box->toPlainText(), QStringLiteral("b粗体粗体"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a"));
        QCOMPARE(prompt.shown.size(), 0);
    }

    void presenterLayoutsMenusAndDisplayModes()
    {
        const QSize screen = Screen::size();
        // Screen height divided by three; in thirds mode each box is t high, so the bottom box
        // starts at 2 * t.
        const int t = screen.height() / 3;
        CRichEditDlg dlg;
        dlg.m_strPoint = QStringLiteral("知识点正文");
        // Two related questions, which the middle box's counter line shows.
        dlg.m_nCount = 2;
        dlg.OnInitDialog();
        QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dlg.geometry(), QRect(QPoint(0, 0), screen));
        const PresenterGeometry::Layout third = PresenterGeometry::presentation(screen, 1);
        QCOMPARE(dlg.m_editTop->geometry(), third.top.rect);
        QCOMPARE(dlg.m_editMiddle->geometry(), third.middle.rect);
        QCOMPARE(dlg.m_editBottom->geometry(), third.bottom.rect);
        QCOMPARE(dlg.m_editBottom->geometry(), QRect(0, 2 * t, screen.width(), t));
        for (RichEditBox *box : {dlg.m_editTop, dlg.m_editMiddle, dlg.m_editBottom}) {
            QCOMPARE(box->font().pointSize(), 20);
            QCOMPARE(box->backgroundColor(), QColor(199, 237, 204));
        }
        QCOMPARE(boxText(dlg.m_editTop), QStringLiteral("知识点正文"));
        // Without a knowledge-points page the position is 0 of 0.
        QCOMPARE(boxText(dlg.m_editMiddle), QStringLiteral("此知识点相关问题数目：2                  0/0"));
        QCOMPARE(boxText(dlg.m_editBottom), QString());
        dlg.show();

        const QStringList tail = {QStringLiteral("上一个知识点 103"), QStringLiteral("下一个知识点 102"),
                                  QStringLiteral("显示方式{1/3显示 121,2/3显示 122,全屏显示 123}"), QStringLiteral("-")};
        const QStringList end = {QStringLiteral("上一个问题 105"), QStringLiteral("下一个问题 104"),
                                 QStringLiteral("答案 106"), QStringLiteral("-"), QStringLiteral("字体 108"),
                                 QStringLiteral("背景色 109")};
        dlg.m_editTop->setFocus();
        // The top box's menu starts with "保存 107"; the bottom box's menu lacks it. Each call to
        // CreatePopupMenu records which box had the focus, from 1 for top to 3 for bottom, in
        // m_nFocusBox.
        QCOMPARE(describe(dlg.CreatePopupMenu().get()),
                 QStringList({QStringLiteral("保存 107"), QStringLiteral("关闭 101"), QStringLiteral("-")}) + tail + end);
        QCOMPARE(dlg.m_nFocusBox, 1);
        dlg.m_editBottom->setFocus();
        QCOMPARE(describe(dlg.CreatePopupMenu().get()),
                 QStringList({QStringLiteral("关闭 101"), QStringLiteral("-")}) + tail + end);
        QCOMPARE(dlg.m_nFocusBox, 3);

        // "2/3显示" from the menu: the point over two thirds, the question below, no answer box.
        dlg.m_editMiddle->setFocus();
        std::unique_ptr<QMenu> menu = dlg.CreatePopupMenu();
        // Triggered through the menu action itself, so the action is checked to be wired to the
        // mode change.
        commandOf(menu.get(), CRichEditDlg::ID_SHOW_TWO_THIRDS)->trigger();
        QCOMPARE(dlg.m_nDisplayMode, 2);
        QCOMPARE(dlg.m_editTop->geometry(), QRect(0, 0, screen.width(), 2 * t));
        QCOMPARE(dlg.m_editMiddle->geometry(), QRect(0, 2 * t, screen.width(), t));
        QVERIFY(dlg.m_editMiddle->isVisible() && !dlg.m_editBottom->isVisible());
        QCOMPARE(boxText(dlg.m_editTop), QStringLiteral("知识点正文"));
        dlg.m_editMiddle->setFocus();
        // In this mode the middle box's menu gains "当前问题 125".
        QCOMPARE(describe(dlg.CreatePopupMenu().get()),
                 QStringList({QStringLiteral("关闭 101"), QStringLiteral("-")}) + tail
                     + QStringList{QStringLiteral("当前问题 125")} + end);

        // Old text in the bottom box: the answer must appear in the top box, the only one shown in
        // full-screen mode.
        dlg.m_editBottom->setPlainText(QStringLiteral("旧答案"));
        dlg.OnShowFull();
        dlg.m_strAnswer = QStringLiteral("一个答案");
        dlg.OnShowAnswer();
        QCOMPARE(dlg.m_editTop->geometry(), QRect(QPoint(0, 0), screen));
        QVERIFY(!dlg.m_editMiddle->isVisible() && !dlg.m_editBottom->isVisible());
        dlg.m_editTop->setFocus();
        // The full-screen menu over the top box holds "保存", "当前知识点" and "当前问题" together.
        QCOMPARE(describe(dlg.CreatePopupMenu().get()),
                 QStringList({QStringLiteral("保存 107"), QStringLiteral("关闭 101"), QStringLiteral("-"),
                              QStringLiteral("当前知识点 124")})
                     + tail + QStringList{QStringLiteral("当前问题 125")} + end);
        QCOMPARE(boxText(dlg.m_editTop), QStringLiteral("一个答案"));

        // Back to thirds: the point, the counter line and an empty answer box again.
        dlg.OnShowThird();
        QCOMPARE(dlg.m_editTop->geometry(), third.top.rect);
        QVERIFY(dlg.m_editMiddle->isVisible() && dlg.m_editBottom->isVisible());
        QCOMPARE(boxText(dlg.m_editTop), QStringLiteral("知识点正文"));
        QCOMPARE(boxText(dlg.m_editMiddle), QStringLiteral("此知识点相关问题数目：2                  0/0"));
        QCOMPARE(boxText(dlg.m_editBottom), QString());

        // Editing a question: a captioned strip, the question and answer read-only, one menu.
        const int caption = Screen::captionHeight();
        CRichEditDlg edit(nullptr, CRichEditDlg::EditQuestion);
        edit.m_strQuestion = QStringLiteral("问题");
        edit.m_strAnswer = QStringLiteral("答案");
        edit.OnInitDialog();
        const PresenterGeometry::Layout editLayout = PresenterGeometry::editQuestion(screen, caption);
        QVERIFY(!(edit.windowFlags() & Qt::FramelessWindowHint));
        QVERIFY(edit.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(edit.pos(), QPoint(0, 0));
        // A blank caption: an empty one would show the program's name.
        QVERIFY(!edit.windowTitle().isEmpty());
        QCOMPARE(edit.windowTitle().trimmed(), QString());
        QCOMPARE(edit.size(), editLayout.client);
        // In edit mode the question and the answer take the first two thirds, below a caption
        // strip, and the top box is hidden.
        QCOMPARE(edit.m_editMiddle->geometry(), QRect(0, 0, screen.width(), t));
        QCOMPARE(edit.m_editBottom->geometry(), QRect(0, t, screen.width(), t));
        edit.show();
        QVERIFY(!edit.m_editTop->isVisible());
        QVERIFY(edit.m_editMiddle->isReadOnly() && edit.m_editBottom->isReadOnly());
        QCOMPARE(boxText(edit.m_editMiddle), QStringLiteral("问题"));
        QCOMPARE(boxText(edit.m_editBottom), QStringLiteral("答案"));
        // Both visible boxes give the same menu; only the recorded focus box differs.
        const QStringList menuE = {QStringLiteral("修改 112"), QStringLiteral("保存 113"), QStringLiteral("关闭 101"),
                                   QStringLiteral("-"),        QStringLiteral("复制 119"), QStringLiteral("剪切 118"),
                                   QStringLiteral("粘贴 120")};
        edit.m_editMiddle->setFocus();
        QCOMPARE(describe(edit.CreatePopupMenu().get()), menuE);
        QCOMPARE(edit.m_nFocusBox, 2);
        edit.m_editBottom->setFocus();
        QCOMPARE(describe(edit.CreatePopupMenu().get()), menuE);
        QCOMPARE(edit.m_nFocusBox, 3);

        // A new question: the point above, two empty boxes, no menu over the point.
        CRichEditDlg fresh(nullptr, CRichEditDlg::NewQuestion);
        fresh.m_strPoint = QStringLiteral("知识点正文");
        fresh.OnInitDialog();
        QVERIFY(fresh.IsNewQuestion());
        const PresenterGeometry::Layout freshLayout = PresenterGeometry::newQuestion(screen, caption);
        QCOMPARE(fresh.size(), freshLayout.client);
        // The point takes the top seventh of the screen and stays editable, but has no menu of its
        // own.
        QCOMPARE(fresh.m_editTop->geometry(), QRect(0, 0, screen.width(), screen.height() / 7));
        QCOMPARE(fresh.m_editBottom->geometry(), freshLayout.bottom.rect);
        QCOMPARE(boxText(fresh.m_editTop), QStringLiteral("知识点正文"));
        QVERIFY(!fresh.m_editTop->isReadOnly());
        fresh.show();
        fresh.m_editTop->setFocus();
        QVERIFY(!fresh.CreatePopupMenu());
        QCOMPARE(fresh.m_nFocusBox, 1);
        fresh.m_editBottom->setFocus();
        QCOMPARE(describe(fresh.CreatePopupMenu().get()),
                 (QStringList{QStringLiteral("复制 119"), QStringLiteral("剪切 118"), QStringLiteral("粘贴 120"),
                              QStringLiteral("-"), QStringLiteral("保存问题 111"), QStringLiteral("-"),
                              QStringLiteral("-"), QStringLiteral("字体 108"), QStringLiteral("背景色 109")}));

        // "关闭" and Esc end the window as its OK does.
        fresh.OnCommand(CRichEditDlg::ID_CLOSE);
        QVERIFY(!fresh.isVisible());
        QCOMPARE(fresh.result(), int(QDialog::Accepted));
        QTest::keyClick(dlg.m_editTop, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    void presenterCommandsActOnTheBoxThatHadTheFocus()
    {
        ScriptedPrompt prompt;
        CRichEditDlg dlg(nullptr, CRichEditDlg::NewQuestion);
        dlg.OnInitDialog();
        dlg.show();
        dlg.m_editMiddle->setPlainText(QStringLiteral("中间"));
        dlg.m_editBottom->setPlainText(QStringLiteral("下面"));

        // A left press moves the focus, a right press does not: the menu over the bottom box
        // is the middle box's, and its "剪切" cuts there.
        QTest::mouseClick(dlg.m_editMiddle->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(dlg.focusWidget(), dlg.m_editMiddle);
        dlg.m_editMiddle->selectAll();
        chooseFromPopup(CRichEditDlg::ID_CUT);
        rightPress(dlg.m_editBottom);
        QCOMPARE(dlg.focusWidget(), dlg.m_editMiddle);
        QCOMPARE(dlg.m_nFocusBox, 2);
        QCOMPARE(boxText(dlg.m_editMiddle), QString());
        QCOMPARE(boxText(dlg.m_editBottom), QStringLiteral("下面"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("中间"));

        dlg.m_editBottom->setFocus();
        dlg.m_editBottom->moveCursor(QTextCursor::End);
        // Now the bottom box has the focus, so a paste chosen over the middle box appends "中间" to
        // the bottom box.
        chooseFromPopup(CRichEditDlg::ID_PASTE);
        rightPress(dlg.m_editMiddle);
        QCOMPARE(dlg.m_nFocusBox, 3);
        QCOMPARE(boxText(dlg.m_editBottom), QStringLiteral("下面中间"));
        dlg.m_editBottom->selectAll();
        dlg.OnCopy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("下面中间"));
        // Ctrl+V pastes where the teacher is typing.
        dlg.m_editMiddle->setFocus();
        QTest::keyClick(dlg.m_editMiddle, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(boxText(dlg.m_editMiddle), QStringLiteral("下面中间"));

        // Font and background of the bottom box only.
        QFont big(QStringLiteral("Serif"), 30);
        // The scripted chooser returns a 30 pt font and blue for the next font request; only the
        // focused bottom box changes.
        prompt.fontNext(big, QColor(0, 0, 255));
        dlg.OnFont();
        QCOMPARE(dlg.m_editBottom->font().pointSize(), 30);
        QCOMPARE(dlg.m_editBottom->textColor(), QColor(0, 0, 255));
        QCOMPARE(dlg.m_editMiddle->font().pointSize(), 20);
        QCOMPARE(dlg.m_editMiddle->textColor(), QColor(0, 0, 0));
        prompt.colorNext(QColor(1, 2, 3));
        // Background colour by command id, then a cancelled chooser: the cancel must keep the
        // colour already set.
        dlg.OnCommand(CRichEditDlg::ID_BACK_COLOR);
        QCOMPARE(dlg.m_editBottom->backgroundColor(), QColor(1, 2, 3));
        QCOMPARE(dlg.m_editMiddle->backgroundColor(), QColor(199, 237, 204));
        prompt.cancelNextChooser();
        dlg.OnBackColor();
        QCOMPARE(dlg.m_editBottom->backgroundColor(), QColor(1, 2, 3));
        QCOMPARE(prompt.shown.size(), 0);
    }

    void fontAndTextColourAreChosenInOneStep()
    {
        // The program's own chooser, not a script: it must offer the colour itself.
        CRichEditDlg dlg(nullptr, CRichEditDlg::NewQuestion);
        dlg.OnInitDialog();
        dlg.show();
        dlg.m_editBottom->setFocus();
        // Called to record the bottom box as the focus box, which the font command then acts on.
        dlg.CreatePopupMenu();
        const QString family = dlg.m_editBottom->font().family();
        QStringList colours;
        TestSupport::whenModal([&](QWidget *chooser) {
            auto fonts = chooser->findChild<QFontDialog *>();
            auto colour = chooser->findChild<QComboBox *>(QStringLiteral("fontChooserColor"));
            auto buttons = chooser->findChild<QDialogButtonBox *>();
            // If a part is missing the test fails and closes the chooser, so the modal loop does
            // not hang.
            if (!fonts || !colour || !buttons) {
                QTest::qFail("the font chooser offers no colour", __FILE__, __LINE__);
                TestSupport::closeDialog(chooser);
                return;
            }
            for (int i = 0; i < colour->count(); ++i)
                colours << colour->itemText(i);
            QFont bigger = fonts->currentFont();
            // Only the size is changed, so the family must stay the box's own, even for a face
            // that is not installed.
            bigger.setPointSize(28);
            fonts->setCurrentFont(bigger);
            colour->setCurrentIndex(colour->findText(QStringLiteral("白色")));
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        dlg.OnCommand(CRichEditDlg::ID_FONT);
        // The combo offers 16 named colours, black first; choosing "白色" gives the text pure white.
        QCOMPARE(colours.size(), 16);
        QCOMPARE(colours.first(), QStringLiteral("黑色"));
        QCOMPARE(dlg.m_editBottom->textColor(), QColor(255, 255, 255));
        QCOMPARE(dlg.m_editBottom->font().pointSize(), 28);
        // The face the teacher did not touch stays the box's own, even one not installed here.
        QCOMPARE(dlg.m_editBottom->font().family(), family);
        QCOMPARE(dlg.m_editMiddle->textColor(), QColor(0, 0, 0));
    }

    void aDoubleClickPresentsThePointFullScreen()
    {
        for (int n = 1; n <= 5; ++n)
            addPoint(1, n, QStringLiteral("第%1点").arg(n));
        // Three questions on point 2 of lesson 1.
        for (int q = 1; q <= 3; ++q)
            store().addQuestion(1, 1, 2, QStringLiteral("问%1").arg(q), QStringLiteral("答%1").arg(q));
        ScriptedPrompt prompt;
        auto page = openPage();
        CListCtrlCl *list = page->m_listZhishidian;

        clickRow(list, 1);
        // The navigator is moved two questions in; the presenter must then start the point's
        // questions from "问1" again.
        page->Navigator().NextQuestion();
        QCOMPARE(page->Navigator().NextQuestion()->question, QStringLiteral("问2"));

        bool frameless = false;
        QRect geometry;
        QStringList texts;
        TestSupport::whenModal([&](QWidget *dialog) {
            auto presenter = qobject_cast<CRichEditDlg *>(dialog);
            QVERIFY(presenter);
            frameless = presenter->windowFlags() & Qt::FramelessWindowHint;
            geometry = presenter->geometry();
            texts = {boxText(presenter->m_editTop), boxText(presenter->m_editMiddle), boxText(presenter->m_editBottom)};
            QTest::keyClick(presenter->m_editTop, Qt::Key_Escape);
        });
        // Double-clicks the centre of row 1, point 2. The counter line shows 3 questions and the
        // position 2 of 5 points.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        QVERIFY(frameless);
        QCOMPARE(geometry, QRect(QPoint(0, 0), Screen::size()));
        QCOMPARE(texts, (QStringList{QStringLiteral("第2点"), QStringLiteral("此知识点相关问题数目：3                  2/5"),
                                     QString()}));
        QCOMPARE(page->m_strPointText, QStringLiteral("第2点"));
        QCOMPARE(theApp().m_nZhishidianID, 2);
        // The presenter started the point's questions again.
        QCOMPARE(page->Navigator().NextQuestion()->question, QStringLiteral("问1"));

        // "添加问题" without a selection takes the last point, in the new-question layout.
        list->clearSelection();
        TestSupport::whenModal([&](QWidget *dialog) {
            auto presenter = qobject_cast<CRichEditDlg *>(dialog);
            frameless = presenter->windowFlags() & Qt::FramelessWindowHint;
            texts = {boxText(presenter->m_editTop), QString::number(presenter->m_nCount)};
            TestSupport::closeDialog(dialog);
        });
        page->OnBnClickedAddWenti();
        QVERIFY(!frameless);
        QCOMPARE(texts, (QStringList{QStringLiteral("第5点"), QStringLiteral("0")}));
        QCOMPARE(theApp().m_nZhishidianID, 5);
        QCOMPARE(page->Navigator().CurrentPointRow(), 4);

        // On an empty lesson it does nothing.
        theApp().m_nKeshiID = 2;
        page->LoadZhishidianList();
        page->OnBnClickedAddWenti();
        QCOMPARE(page->Navigator().rowCount(), 0);
        QCOMPARE(prompt.shown.size(), 0);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void aPointNumberedPastTheIntRangeIsShownAndActedOnAsItIs()
    {
        addPoint(1, 1, QStringLiteral("一"));
        // 2147483648 is one above the largest 32-bit int, written directly since the store's point
        // type may not hold it.
        theApp().m_pConnection->exec(
            QStringLiteral("INSERT INTO Zhishidian1(课时,知识点ID,知识点,重点,难点) VALUES(1,2147483648,'大号',0,0)"));
        store().addQuestion(1, 1, 2147483648, QStringLiteral("大号的问题"), QStringLiteral("答"));
        ScriptedPrompt prompt;
        auto page = openPage();
        CListCtrlCl *list = page->m_listZhishidian;
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2147483648")}));
        // The number column must be wide enough to show the whole number.
        QVERIFY(list->GetColumnWidth(0)
                > QFontMetrics(list->viewport()->font()).horizontalAdvance(QStringLiteral("2147483648")));

        // Clicked, it is refused as the current point, saying so; the current point stays.
        clickRow(list, 0);
        clickRow(list, 1);
        QCOMPARE(prompt.texts(),
                 QStringList{QStringLiteral("知识点 2147483648 的编号不在 0 到 2147483647 之间，不能选为当前知识点，"
                                            "“选择问题”页不会列出它的问题。它可以编辑、删除，也可以全屏讲解。")});
        QCOMPARE(theApp().m_nZhishidianID, 1);
        prompt.clear();

        // Presented, it shows its own questions.
        QStringList texts;
        // The handler sends "next question" inside the presenter, so the large-numbered point must
        // show its own question rather than one of point 1.
        onPresenter([&](CRichEditDlg &presenter) {
            presenter.OnCommand(CRichEditDlg::ID_NEXT_QUESTION);
            texts = boxes(presenter);
        });
        page->OnNMDblclkList(1);
        QCOMPARE(texts, (QStringList{QStringLiteral("大号"), QStringLiteral("大号的问题"), QString()}));

        // Edited and deleted as itself, its number shown as it is.
        QString shown;
        TestSupport::whenModal([&](QWidget *dialog) {
            auto number = dialog->findChild<QLineEdit *>(QStringLiteral("edit1000"));
            shown = number->text();
            // Typing 1 does not renumber the point; only its text changes, and the full number
            // stays in the table.
            number->setText(QStringLiteral("1"));
            dialog->findChild<QTextEdit *>(QStringLiteral("edit1059"))->setPlainText(QStringLiteral("大号改"));
            TestSupport::clickButton(dialog, 1);
        });
        selectOnly(list, 1);
        page->OnBnClickedEdit();
        QCOMPARE(shown, QStringLiteral("2147483648"));
        QCOMPARE(pointRows(), (QStringList{QStringLiteral("1|1|一|0|0"), QStringLiteral("1|2147483648|大号改|0|0")}));
        selectOnly(list, 1);
        page->OnBnClickedDelete();
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("请先删除此知识点中相关问题")});
        // With all questions removed, the same delete now succeeds.
        theApp().m_pConnection->exec(QStringLiteral("DELETE FROM Wenti1"));
        selectOnly(list, 1);
        page->OnBnClickedDelete();
        QCOMPARE(pointRows(), QStringList{QStringLiteral("1|1|一|0|0")});
    }

    void theBrowserListsThePointsOfTheCurrentLesson()
    {
        addPoint(1, 1, QStringLiteral("第一课的点"));
        addPoint(2, 1, QStringLiteral("第二课的点"));
        addPoint(2, 2, QStringLiteral("第二课的又一点"));
        ScriptedPrompt prompt;
        CQuestionDlg dlg;
        // The points page starts on lesson 2, as its title and rows show.
        dlg.ShowQuestionDlg();
        CListCtrlCl *points = dlg.m_pageZhishidian->m_listZhishidian;
        QCOMPARE(points->m_Header.m_arrTitles.at(1), QStringLiteral("第2课时的知识点"));
        QCOMPARE(column(points, 1), (QStringList{QStringLiteral("第二课的点"), QStringLiteral("第二课的又一点")}));
        // Tab 1 is the lesson page, where clicking row 0 makes lesson 1 current; moving to tab 2
        // reloads the points for it.
        dlg.m_tabSheet->setCurrentIndex(1);
        clickRow(dlg.m_pageKeshi->m_listKeshi, 0);
        dlg.m_tabSheet->setCurrentIndex(2);
        QCOMPARE(column(points, 1), QStringList{QStringLiteral("第一课的点")});
        // The title names the lesson shown, not the one current when the page was made.
        QCOMPARE(points->m_Header.m_arrTitles.at(1), QStringLiteral("第1课时的知识点"));
        // The model's header must match the title list, not only the stored titles.
        QCOMPARE(points->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("第1课时的知识点"));
        QCOMPARE(prompt.shown.size(), 0);
    }
};

// Builds a widget-test main for TestPoints; the moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
PELLOR_WIDGET_TEST_MAIN(TestPoints)
#include "tst_points.moc"
