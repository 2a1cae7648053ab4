/*
 * Tests the presentation tool bar that the main window's PPT button opens in its place. The tests
 * cover its layout, its exit with the unsaved-grade question, sliding off and back onto a screen
 * edge, docking by dragging, the countdown window it toggles and the settings dialog it opens.
 * Each test gets a fresh copy of the demo program folder, a scripted prompt that records questions
 * and hands out queued answers, and usually a new main window. The bar's timers are advanced by
 * hand through m_timers. Tests that need the program's own loop call exec() and drive it from
 * nested zero-delay single shots, so each step runs on a later turn of that loop.
 */
#include "TestMain.h"

#include "AppTestHelpers.h"
#include "FileSizeLimit.h"
#include "ModalHelper.h"
#include "ScriptedPrompt.h"
#include "TempProgramFolder.h"

#include "app/CMyStatic.h"
#include "app/CPellorDlg.h"
#include "app/CPlayPPtDlg.h"
#include "app/CSetDlg.h"
#include "app/CTimeJishiDlg.h"
#include "app/Timer.h"
#include "app/WindowTimers.h"
#include "app/core/Countdown.h"
#include "application/CPellorApp.h"
#include "records/CStudentInfoDlg.h"
#include "platform/base/TextCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using ToolBarGeometry::DockSide;

// The headless screen.
constexpr int kScreenWidth = 800;
// The docking checks below take 30 pixels off this height for the task bar, the height the bar
// reports on this screen.
constexpr int kScreenHeight = 800;

// The question the scripted prompt records whenever an exit finds grades unsaved; tests compare
// recorded texts against this one string.
const QString kUnsavedQuestion = QStringLiteral("本节课的成绩尚未保存，是否保存？");

// Snapshot of the score folder: each file name mapped to its bytes, read with the score subfolder
// prefixed. Names are keys, so comparing two snapshots also catches a file that was added or
// removed, not only one that changed.
QMap<QString, QByteArray> scoreFiles(const TempProgramFolder &program)
{
    QMap<QString, QByteArray> files;
    const QDir dir(program.scoreDir());
    for (const QString &name : dir.entryList(QDir::Files))
        files.insert(name, program.readFile(QStringLiteral("成绩/") + name));
    return files;
}

// Finds a bar button by the object name "button" followed by the id, so id 1014 looks up
// "button1014"; gives null when the bar has no such child.
QPushButton *barButton(CPlayPPtDlg *bar, int id)
{
    return bar->findChild<QPushButton *>(QStringLiteral("button%1").arg(id));
}

// Steps the slide timer until it stops; the number of steps that moved the bar comes back.
int slideToEnd(CPlayPPtDlg *bar)
{
    int moves = 0;
    // The cap of 1000 fires stops the loop if the slide timer never stops, so a broken slide fails
    // a comparison instead of hanging the run.
    while (bar->m_timers.isRunning(CPlayPPtDlg::kSlideTimer) && moves < 1000) {
        // A fire made while m_bSlideDone is already set is not counted as a move, so a slide that
        // changes the position once returns 1.
        const bool wasDone = bar->m_bSlideDone;
        bar->m_timers.fire(CPlayPPtDlg::kSlideTimer);
        if (!wasDone)
            ++moves;
    }
    return moves;
}

// The cursor over a point of the screen, as the bar sees it move there.
void hover(CPlayPPtDlg *bar, QPoint global)
{
    // Both are needed: the bar's own timer steps read the cursor's global position, while the move
    // event is what the bar sees as a hover. The event position is relative to the bar, so the
    // global point minus the bar's top-left.
    QCursor::setPos(global);
    QTest::mouseMove(bar, global - bar->pos());
}

// Drags the bar by its body, above the buttons, to put the cursor at each point in turn.
void drag(CPlayPPtDlg *bar, const QList<QPoint> &globals)
{
    // Pressed at y = 1 in the middle of the width, above the buttons, so the press grabs the bar's
    // body rather than a button. draggingDocksByTheCursor uses this same grip point to predict
    // where the bar lands.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 1));
    for (const QPoint &global : globals) {
        QCursor::setPos(global);
        // The event position is worked out again from the bar's current pos at every step because
        // the bar moves with the cursor.
        QTest::mouseMove(bar, global - bar->pos());
    }
    // The release at the last point is where the docking side is settled.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, globals.last() - bar->pos());
}

} // namespace

// m_app is built once with the test object and lasts the whole run; the folder, the prompt and the
// main window are rebuilt in init and dropped in cleanup.
class TestToolBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        quietenHeadlessRaise();
        // Messages containing the opacity warning are dropped, and every other message goes on to
        // the handler that was installed before. previous is static so the capture-less lambda can
        // reach it.
        static QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                if (!text.contains(QLatin1String("does not support setting window opacity")))
                    previous(type, context, text);
            });
        // With stepping on, the tests advance window timers themselves with fire, as slideToEnd
        // does, and check intervals without waiting on them.
        WindowTimers::setStepping(true);
        // A countdown's worker waits only for its stop.
        Timer::setWaitFunction([](int, Timer::TickWait &wait) { return wait.waitFor(std::chrono::hours(1)); });
    }

    void init()
    {
        // Each test starts from its own copy of the demo folder, so score and settings files
        // written by one test are never seen by the next.
        m_program = std::make_unique<TempProgramFolder>();
        m_program->copyDemo();
        m_prompt.emplace();
        // These globals outlive every window, so they are zeroed here; countdownOnEachClick
        // expects g_bCountdownVisible to start at 0.
        g_bCountdownVisible = 0;
        g_nElapsedSeconds = 0;
    }

    void cleanup()
    {
        // The window goes first, then the prompt, then the folder: the reverse of the order init
        // builds them, the same order the per-answer loop keeps.
        m_dlg.reset();
        m_prompt.reset();
        m_program.reset();
    }

    void pptHidesTheMainWindowAndShowsTheBar()
    {
        CPlayPPtDlg *bar = startPresenting();
        QVERIFY(!m_dlg->isVisible());
        QVERIFY(bar->isVisible());
        // Centred at the top of the screen: a bar 300 pixels wide on this 800-pixel screen would
        // sit at x = 250, y = 0.
        QCOMPARE(bar->pos(), QPoint(kScreenWidth / 2 - bar->width() / 2, 0));
        QVERIFY(bar->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(bar->windowType(), Qt::Tool);

        // Expected left-to-right order. Each button must lie right of the one before, share the 退出
        // button's row and size, and only 学生信息 (id 1) is the default button, which is why Enter
        // opens the records in recordsAndLessonPlan.
        const QList<QPair<int, QString>> buttons = {{2, "退出"},   {1014, "设置"},     {1007, "倒计时"},
                                                    {1004, "教案"}, {1003, "课堂点名"}, {1, "学生信息"}};
        int left = -1;
        for (const auto &[id, caption] : buttons) {
            QPushButton *button = barButton(bar, id);
            QVERIFY(button);
            QCOMPARE(button->text(), caption);
            QVERIFY(button->x() > left);
            QCOMPARE(button->y(), barButton(bar, 2)->y());
            QCOMPARE(button->size(), barButton(bar, 2)->size());
            QCOMPARE(button->isDefault(), id == 1);
            left = button->x();
        }
        // A single row: the bar is less than two button heights tall.
        QVERIFY(bar->height() < barButton(bar, 2)->height() * 2);

        QCOMPARE(bar->m_nDockSide, DockSide::Top);
        // The headless screen has no task bar.
        QCOMPARE(bar->m_nTaskbarHeight, 30);
        // The cursor watch waits for the first hover before it starts.
        QVERIFY(!bar->m_timers.isRunning(CPlayPPtDlg::kCursorWatchTimer));

        // Created once, shown again.
        bar->hide();
        // A second press of PPT shows the same bar object again rather than making a new one.
        m_dlg->show();
        m_dlg->m_btnPPT->click();
        QCOMPARE(m_dlg->m_dlgPPT, bar);
        QVERIFY(bar->isVisible());
        QVERIFY(!m_dlg->isVisible());
    }

    void theProgramRunsOnUntilExit()
    {
        // Built but not shown: exec() shows the window and runs its loop, and the outer single
        // shot runs only once that loop has started.
        m_dlg = std::make_unique<CPellorDlg>();
        const auto before = scoreFiles(*m_program);
        bool returned = false;
        bool runningWithTheBar = false;
        QTimer::singleShot(0, m_dlg.get(), [&] {
            m_dlg->m_btnPPT->click();
            // Runs only while the program's loop is alive.
            QTimer::singleShot(0, m_dlg.get(), [&] {
                CPlayPPtDlg *bar = m_dlg->m_dlgPPT;
                // returned still false proves exec() has not come back, so the bar is live inside
                // the main window's loop.
                runningWithTheBar = !returned && !m_dlg->isVisible() && bar && bar->isVisible();
                // The answer is queued before the click because the prompt is asked during the
                // click itself.
                m_prompt->answerNext(Prompt::No);
                if (bar)
                    barButton(bar, CPlayPPtDlg::IDC_EXIT)->click();
            });
        });
        // exec() comes back only once the bar's exit has closed the main window.
        m_dlg->exec();
        returned = true;
        QVERIFY(runningWithTheBar);
        QVERIFY(!m_dlg->m_dlgPPT->isVisible());
        // Nobody graded, but the lesson has begun: asked, and 否 writes nothing.
        QCOMPARE(m_prompt->texts(), QStringList{kUnsavedQuestion});
        QCOMPARE(scoreFiles(*m_program), before);

        // Esc on the bar is "退出" too.
        m_dlg = std::make_unique<CPellorDlg>();
        returned = false;
        QTimer::singleShot(0, m_dlg.get(), [&] {
            m_dlg->m_btnPPT->click();
            QTimer::singleShot(0, m_dlg.get(), [&] {
                m_prompt->answerNext(Prompt::No);
                // Esc goes through the same exit, so the queued No is consumed by the same
                // unsaved-grade question and the loop ends.
                QTest::keyClick(m_dlg->m_dlgPPT, Qt::Key_Escape);
            });
        });
        m_dlg->exec();
        QVERIFY(!m_dlg->m_dlgPPT->isVisible());
    }

    void rollCallBringsTheWindowBackAsItWas()
    {
        m_dlg = std::make_unique<CPellorDlg>();
        changeSettings(m_dlg->lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        RecordingSound sound;
        gradeThirdStudentVeryGood();
        // The name on call after grading; the roll call must bring back this same student.
        const QString name = m_dlg->m_editName->text();
        QStringList back;
        bool barAgain = false;
        QTimer::singleShot(0, m_dlg.get(), [&] {
            m_dlg->m_btnPPT->click();
            QTimer::singleShot(0, m_dlg.get(), [&] {
                CPlayPPtDlg *bar = m_dlg->m_dlgPPT;
                // Hovered and slid in: hidden, the bar must not come back on the next step.
                hover(bar, bar->geometry().center());
                barButton(bar, CPlayPPtDlg::IDC_ROLL_CALL)->click();
                // After the roll call hides the bar, a cursor-watch fire and a slide step must not
                // bring it back.
                bar->m_timers.fire(CPlayPPtDlg::kCursorWatchTimer);
                bar->m_timers.fire(CPlayPPtDlg::kSlideTimer);
                // Traced: the number combo shows "3" for index 2, the name is unchanged and the
                // group edit reads 17, the group total after the first grade.
                back << (m_dlg->isVisible() && !bar->isVisible() ? "back" : "not back") << m_dlg->m_comboNumber->currentText()
                     << m_dlg->m_editName->text() << m_dlg->m_editGroup->text();
                // The student on call is still the one a grade goes to.
                TestSupport::whenModal([](QWidget *grading) { TestSupport::clickButton(grading, 3); });
                // A second grade with button 3 on the same student raises the group total from 17
                // to 18 and leaves the personal score at 4.
                m_dlg->m_btnPresent->click();
                back << m_dlg->m_editPersonal->text() << m_dlg->m_editGroup->text();
                m_dlg->m_btnPPT->click();
                barAgain = bar->isVisible() && !m_dlg->isVisible();
                // Yes saves on exit, so the group file's total line reads 18, the value after both
                // grades.
                m_prompt->answerNext(Prompt::Yes);
                barButton(bar, CPlayPPtDlg::IDC_EXIT)->click();
            });
        });
        m_dlg->exec();
        QCOMPARE(back, QStringList({"back", "3", name, "17", "4", "18"}));
        QVERIFY(barAgain);
        // An exit that saves ends the main window as Accepted.
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
        QVERIFY(m_program->readFile(QStringLiteral("成绩/课堂成绩1.txt"))
                    .startsWith(TextCodec::encodeGb18030(QStringLiteral("8\r\n1\t总成绩\t18\r\n"))));
    }

    void exitAsksAboutUnsavedGrades()
    {
        // Each answer against whether the score folder must change: only Yes writes; No and Cancel
        // leave every file as it was, and Cancel also keeps the bar for a second exit.
        struct Case
        {
            Prompt::Result answer;
            bool saved;
        };
        for (const Case &c : {Case{Prompt::Yes, true}, Case{Prompt::No, false}, Case{Prompt::Cancel, false}}) {
            // A folder of its own for each answer; the previous one goes first.
            m_dlg.reset();
            m_program.reset();
            m_program = std::make_unique<TempProgramFolder>();
            m_program->copyDemo();
            m_prompt.emplace();
            m_dlg = std::make_unique<CPellorDlg>();
            changeSettings(m_dlg->lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
            const auto before = scoreFiles(*m_program);
            RecordingSound sound;
            gradeThirdStudentVeryGood();

            // Queued before exec(), so the first exit click takes it.
            m_prompt->answerNext(c.answer);
            QStringList askedAtFirstExit;
            bool stayedAfterCancel = false;
            QTimer::singleShot(0, m_dlg.get(), [&] {
                m_dlg->m_btnPPT->click();
                QTimer::singleShot(0, m_dlg.get(), [&] {
                    CPlayPPtDlg *bar = m_dlg->m_dlgPPT;
                    barButton(bar, CPlayPPtDlg::IDC_EXIT)->click();
                    askedAtFirstExit = m_prompt->texts();
                    // Yes and No end the loop on this click, so nothing more is scheduled for
                    // them.
                    if (c.answer != Prompt::Cancel)
                        return;
                    // Checked on the next turn: the program's loop must still be running.
                    QTimer::singleShot(0, m_dlg.get(), [&, bar] {
                        stayedAfterCancel = bar->isVisible() && !m_dlg->isVisible();
                        m_prompt->answerNext(Prompt::No);
                        barButton(bar, CPlayPPtDlg::IDC_EXIT)->click();
                    });
                });
            });
            m_dlg->exec();

            QCOMPARE(askedAtFirstExit, QStringList{kUnsavedQuestion});
            QVERIFY(!m_dlg->m_dlgPPT->isVisible());
            if (c.answer == Prompt::Cancel) {
                QVERIFY(stayedAfterCancel);
                // Two questions: one for the cancelled exit and one for the exit answered No.
                QCOMPARE(m_prompt->texts(), QStringList({kUnsavedQuestion, kUnsavedQuestion}));
            }
            const auto after = scoreFiles(*m_program);
            if (c.saved) {
                QVERIFY(after != before);
                // Saved after the single grade, so the total line reads 17.
                QVERIFY(after.value(QStringLiteral("课堂成绩1.txt"))
                            .startsWith(TextCodec::encodeGb18030(QStringLiteral("8\r\n1\t总成绩\t17\r\n"))));
            } else {
                QCOMPARE(after, before);
            }
        }
    }

    void exitKeptOpenKeepsTheCountdown()
    {
        CPlayPPtDlg *bar = startPresenting();
        changeSettings(m_dlg->lesson(), [](RollCallSettings &s) { s.m_nShowDonghua = 0; });
        RecordingSound sound;
        barButton(bar, CPlayPPtDlg::IDC_COUNTDOWN)->click();
        // The QPointer turns null if the countdown window is deleted, so the checks below detect
        // deletion instead of touching a freed object.
        const QPointer<CTimeJishiDlg> countdown = bar->m_dlgCountdown.get();
        // Index 1 is the 10-minute entry, as m_nMinutes confirms below.
        countdown->m_comboMinutes->setCurrentIndex(1);
        countdown->OnCbnSelchangeMinutes();
        gradeThirdStudentVeryGood();

        // Cancelled, or a save that fails: the bar stays, and so does the count it shows.
        m_prompt->answerNext(Prompt::Cancel);
        barButton(bar, CPlayPPtDlg::IDC_EXIT)->click();
        QVERIFY(bar->isVisible());
        QVERIFY(countdown && bar->m_dlgCountdown.get() == countdown);
        QVERIFY(countdown->isVisible());
        QVERIFY(!countdown->m_staticTime->m_bStop);
        QCOMPARE(countdown->m_staticTime->m_nMinutes, 10);
        // Its worker begun: when the thread first runs is the system's to decide.
        QTRY_COMPARE_WITH_TIMEOUT(Timer::runningWorkers(), 1, 30000);

        // A folder where a group file should go cannot be replaced, not even by root.
        const QString blocked = m_program->file(QStringLiteral("成绩/课堂成绩2.txt"));
        // Replacing the group file with a folder of the same name makes that save fail.
        QVERIFY(QFile::remove(blocked));
        QVERIFY(QDir().mkdir(blocked));
        m_prompt->answerNext(Prompt::Yes);
        barButton(bar, CPlayPPtDlg::IDC_EXIT)->click();
        // Three texts: the cancelled exit's question, this exit's question and the report of the
        // files that could not be saved.
        QCOMPARE(m_prompt->texts().size(), 3);
        QVERIFY(m_prompt->texts().at(2).startsWith(QStringLiteral("以下成绩文件未能保存")));
        QVERIFY(bar->isVisible());
        QVERIFY(countdown && bar->m_dlgCountdown.get() == countdown);
        QVERIFY(!countdown->m_staticTime->m_bStop);

        // Leaving for good stops the count first.
        m_prompt->answerNext(Prompt::No);
        barButton(bar, CPlayPPtDlg::IDC_EXIT)->click();
        QVERIFY(!bar->isVisible());
        QVERIFY(!bar->m_dlgCountdown);
        QCOMPARE(Timer::runningWorkers(), 0);
        QCOMPARE(g_nElapsedSeconds.load(), 0);
    }

    void hoverSlidesInAndLeavingSlidesOut()
    {
        CPlayPPtDlg *bar = startPresenting();
        const int h = bar->height();
        const int x = bar->x();
        hover(bar, bar->geometry().center());
        QVERIFY(bar->m_bShown);
        // The cursor watch is set to 200 ms and slide steps to 50 ms; with stepping only the
        // intervals are checked.
        QCOMPARE(bar->m_timers.interval(CPlayPPtDlg::kCursorWatchTimer), 200);
        QCOMPARE(bar->m_timers.interval(CPlayPPtDlg::kSlideTimer), 50);
        // At the top the bar only moves up to hide its edge.
        QCOMPARE(slideToEnd(bar), 1);
        QCOMPARE(bar->geometry(), QRect(x, -2, bar->width(), h));

        // The cursor within 10 pixels of the bar keeps it.
        QCursor::setPos(x - 10, 20);
        bar->m_timers.fire(CPlayPPtDlg::kCursorWatchTimer);
        QVERIFY(bar->m_timers.isRunning(CPlayPPtDlg::kCursorWatchTimer));
        QVERIFY(!bar->m_timers.isRunning(CPlayPPtDlg::kSlideTimer));

        QCursor::setPos(x - 11, 20);
        bar->m_timers.fire(CPlayPPtDlg::kCursorWatchTimer);
        QVERIFY(!bar->m_timers.isRunning(CPlayPPtDlg::kCursorWatchTimer));
        QVERIFY(!bar->m_bShown);
        QVERIFY(bar->m_bSlidingOut);
        // Each step moves h/10 pixels from -2 to 4 - h, a distance of h - 6, rounded up. For h =
        // 40: steps of 4 over 34 pixels, (40 - 2 - 4 + 4 - 1) / 4 = 9 moves.
        QCOMPARE(slideToEnd(bar), (h - 2 - 4 + h / 10 - 1) / (h / 10));
        // Four pixels stay on screen.
        QCOMPARE(bar->geometry(), QRect(x, 4 - h, bar->width(), h));
        QVERIFY(bar->isVisible());

        // Over that strip it comes back.
        hover(bar, QPoint(x + 5, 1));
        QVERIFY(bar->m_bShown);
        slideToEnd(bar);
        QCOMPARE(bar->geometry(), QRect(x, -2, bar->width(), h));
        QVERIFY(bar->m_timers.isRunning(CPlayPPtDlg::kCursorWatchTimer));
        // A hover while shown starts nothing new.
        hover(bar, QPoint(x + 6, 1));
        QVERIFY(!bar->m_timers.isRunning(CPlayPPtDlg::kSlideTimer));
    }

    void draggingDocksByTheCursor()
    {
        CPlayPPtDlg *bar = startPresenting();
        const QSize size = bar->size();
        // The same point drag() presses, so after a free drag the bar's top-left is the cursor
        // minus this grip.
        const QPoint grip(size.width() / 2, 1);

        // Out of every zone: undocked, the cursor watch ends and hovering starts nothing.
        hover(bar, bar->geometry().center());
        QVERIFY(bar->m_bShown);
        drag(bar, {QPoint(300, 200), QPoint(400, 300)});
        // With a grip of (150, 1), a cursor at (400, 300) would put the top-left at (250, 299).
        QCOMPARE(bar->geometry(), QRect(QPoint(400, 300) - grip, size));
        QCOMPARE(bar->m_nDockSide, DockSide::None);
        QVERIFY(!bar->m_bShown);
        QVERIFY(!bar->m_timers.isRunning(CPlayPPtDlg::kCursorWatchTimer));
        hover(bar, bar->geometry().center());
        QVERIFY(!bar->m_bShown);
        QVERIFY(!bar->m_timers.isRunning(CPlayPPtDlg::kCursorWatchTimer));

        // The left edge stretches the bar down to the task bar; leaving it gives the height back.
        drag(bar, {QPoint(10, 300)});
        // Docked left: y = -2 and height 800 - 30 + 2 = 772, so the bottom reaches y = 770, the
        // top of the task bar.
        QCOMPARE(bar->geometry(), QRect(0, -2, size.width(), kScreenHeight - 30 + 2));
        QCOMPARE(bar->m_nDockSide, DockSide::Left);
        QVERIFY(bar->m_bStretched);
        // The unstretched height is remembered, and moving from left to right keeps it rather than
        // taking the stretched height.
        QCOMPARE(bar->m_nSavedHeight, size.height());
        // Dropped there, the bar under the cursor is hovered.
        QVERIFY(bar->m_bShown);
        drag(bar, {QPoint(kScreenWidth - 5, 300)});
        QCOMPARE(bar->geometry(), QRect(kScreenWidth - size.width(), -2, size.width(), kScreenHeight - 28));
        QCOMPARE(bar->m_nDockSide, DockSide::Right);
        QCOMPARE(bar->m_nSavedHeight, size.height());
        drag(bar, {QPoint(400, 300)});
        QCOMPARE(bar->size(), size);
        QVERIFY(!bar->m_bStretched);

        // Top and bottom by the cursor, wherever the rest of the bar is.
        drag(bar, {QPoint(400, 10)});
        // At the top, x follows the cursor less the grip and y is -2 wherever the rest of the bar
        // is.
        QCOMPARE(bar->geometry(), QRect(400 - grip.x(), -2, size.width(), size.height()));
        QCOMPARE(bar->m_nDockSide, DockSide::Top);
        drag(bar, {QPoint(400, kScreenHeight - 40)});
        // At the bottom, the bar sits on the task bar: y = 800 - 30 - height.
        QCOMPARE(bar->geometry(), QRect(400 - grip.x(), kScreenHeight - 30 - size.height(), size.width(), size.height()));
        QCOMPARE(bar->m_nDockSide, DockSide::Bottom);

        // Slid out at the bottom and back in: over the task bar, down to the screen's edge.
        QCursor::setPos(400, 300);
        bar->m_timers.fire(CPlayPPtDlg::kCursorWatchTimer);
        slideToEnd(bar);
        QCOMPARE(bar->y(), kScreenHeight - 4);
        hover(bar, QPoint(400, kScreenHeight - 2));
        slideToEnd(bar);
        QCOMPARE(bar->y(), kScreenHeight - size.height());
    }

    void aBarDraggedOffASideStaysUnderTheHand()
    {
        CPlayPPtDlg *bar = startPresenting();
        const QSize size = bar->size();
        // The screen above the 30-pixel task bar, where an undocked bar must stay whole.
        const QRect aboveTaskbar(0, 0, kScreenWidth, kScreenHeight - 30);
        for (const QPoint &side : {QPoint(10, 300), QPoint(kScreenWidth - 5, 300)}) {
            drag(bar, {side});
            QVERIFY(bar->m_bStretched);

            // Held in its middle and moved toward the centre: back to its size under the cursor,
            // whole on the screen, at every step.
            QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
            // The first point lies just inside the side the bar was docked to, at x = 60 or x =
            // 740.
            for (const QPoint &cursor : {QPoint(side.x() < 400 ? 60 : kScreenWidth - 60, 380), QPoint(300, 250),
                                         QPoint(400, 100), QPoint(350, 600)}) {
                QCursor::setPos(cursor);
                QTest::mouseMove(bar, cursor - bar->pos());
                QVERIFY(bar->geometry().contains(cursor));
                QVERIFY(aboveTaskbar.contains(bar->geometry()));
                QCOMPARE(bar->size(), size);
            }
            QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(350, 600) - bar->pos());
            QCOMPARE(bar->m_nDockSide, DockSide::None);
            QVERIFY(!bar->m_bStretched);

            // Undocked it stays in view: neither the cursor going away nor a hover slides it.
            const QRect dropped = bar->geometry();
            // The cursor far away and a hover over the bar: an undocked bar starts neither the
            // watch nor a slide, and its geometry stays exactly as dropped.
            QCursor::setPos(0, 0);
            QVERIFY(!bar->m_timers.isRunning(CPlayPPtDlg::kCursorWatchTimer));
            slideToEnd(bar);
            hover(bar, bar->geometry().center());
            QVERIFY(!bar->m_bShown);
            QVERIFY(!bar->m_timers.isRunning(CPlayPPtDlg::kSlideTimer));
            QCOMPARE(bar->geometry(), dropped);
            QVERIFY(bar->isVisible());
        }
    }

    void countdownOnEachClick()
    {
        CPlayPPtDlg *bar = startPresenting();
        QPushButton *button = barButton(bar, CPlayPPtDlg::IDC_COUNTDOWN);
        button->click();
        CTimeJishiDlg *countdown = bar->m_dlgCountdown.get();
        QVERIFY(countdown && countdown->isVisible());
        // At the screen's right edge; on this narrow screen below the bar, which it would lie under.
        QCOMPARE(countdown->pos(), QPoint(kScreenWidth - 200, bar->geometry().bottom() + 1));
        // Six choices of minutes.
        QCOMPARE(countdown->m_comboMinutes->count(), 6);
        // g_bCountdownVisible follows each press: 1 when shown, 0 when hidden.
        QCOMPARE(g_bCountdownVisible, 1);
        button->click();
        QVERIFY(!countdown->isVisible());
        QCOMPARE(g_bCountdownVisible, 0);
        button->click();
        QVERIFY(countdown->isVisible());
        QCOMPARE(g_bCountdownVisible, 1);
        QCOMPARE(bar->m_dlgCountdown.get(), countdown);

        // Hidden by a close request, the record still says shown: one press puts it right.
        countdown->close();
        QVERIFY(!countdown->isVisible());
        QCOMPARE(g_bCountdownVisible, 1);
        button->click();
        QVERIFY(!countdown->isVisible());
        QCOMPARE(g_bCountdownVisible, 0);
        button->click();
        QVERIFY(countdown->isVisible());
        QCOMPARE(g_bCountdownVisible, 1);

        // "退出" stops the count and waits for its worker before the window goes.
        countdown->m_comboMinutes->setCurrentIndex(0);
        countdown->OnCbnSelchangeMinutes();
        QVERIFY(!countdown->m_staticTime->m_bStop);
        m_prompt->answerNext(Prompt::No);
        barButton(bar, CPlayPPtDlg::IDC_EXIT)->click();
        // By the time the click returns, the worker has ended and the countdown window is gone.
        QCOMPARE(Timer::runningWorkers(), 0);
        QVERIFY(!bar->m_dlgCountdown);
        QCOMPARE(g_nElapsedSeconds.load(), 0);
        QVERIFY(!bar->isVisible());
    }

    void settingsFromTheMainWindow()
    {
        // Written before the program starts so the lesson reads it: Voice=2 is the "none" radio
        // and there is no [Score] section, so the score display starts checked.
        m_program->writeFile("res/set.ini", "[NumOfClass]\r\nNumOfClass=3\r\n[Voice]\r\nVoice=2\r\n"
                                            "[DongHua]\r\nShowDongHua=1\r\n");
        CPlayPPtDlg *bar = startPresenting();
        QCOMPARE(m_dlg->lesson().settings().m_nVoice, 2);
        QCOMPARE(m_dlg->lesson().settings().m_nShowDonghua, 1);

        // Pre-filled from the main window; the score display from the application object.
        runSettings(bar, [](CSetDlg *dlg) {
            QVERIFY(check<QRadioButton>(dlg, "radio", CSetDlg::IDC_VOICE_NONE)->isChecked());
            QVERIFY(check<QCheckBox>(dlg, "check", CSetDlg::IDC_SHOW_DONGHUA)->isChecked());
            QVERIFY(check<QCheckBox>(dlg, "check", CSetDlg::IDC_SHOW_SCORE)->isChecked());
            check<QRadioButton>(dlg, "radio", CSetDlg::IDC_VOICE_JIGU)->click();
            check<QCheckBox>(dlg, "check", CSetDlg::IDC_SHOW_SCORE)->click();
            TestSupport::clickButton(dlg, CSetDlg::IDC_OK);
        });
        // Choosing the JIGU radio makes m_nVoice 1.
        QCOMPARE(m_dlg->lesson().settings().m_nVoice, 1);
        QCOMPARE(m_dlg->lesson().settings().m_nShowDonghua, 1);
        // The score display is kept on the application's settings, not the lesson's.
        QCOMPARE(m_app.settings().showScore(), 0);
        // The sections already in the file are written back in their order with Voice=1, and
        // [Score] is added at the end.
        const QByteArray written = "[NumOfClass]\r\nNumOfClass=3\r\n[Voice]\r\nVoice=1\r\n[DongHua]\r\nShowDongHua=1\r\n"
                                   "[Score]\r\nShowScore=0\r\n";
        QCOMPARE(m_program->readFile("res/set.ini"), written);

        // OK without a change keeps every switch as it was.
        runSettings(bar, [](CSetDlg *dlg) {
            QVERIFY(check<QRadioButton>(dlg, "radio", CSetDlg::IDC_VOICE_JIGU)->isChecked());
            QVERIFY(!check<QCheckBox>(dlg, "check", CSetDlg::IDC_SHOW_SCORE)->isChecked());
            TestSupport::clickButton(dlg, CSetDlg::IDC_OK);
        });
        QCOMPARE(m_dlg->lesson().settings().m_nVoice, 1);
        QCOMPARE(m_dlg->lesson().settings().m_nShowDonghua, 1);
        QCOMPARE(m_program->readFile("res/set.ini"), written);

        // Cancel changes nothing.
        runSettings(bar, [](CSetDlg *dlg) {
            check<QCheckBox>(dlg, "check", CSetDlg::IDC_SHOW_DONGHUA)->click();
            TestSupport::clickButton(dlg, CSetDlg::IDC_CANCEL);
        });
        QCOMPARE(m_dlg->lesson().settings().m_nShowDonghua, 1);
        QCOMPARE(m_program->readFile("res/set.ini"), written);
        // Neither OK nor Cancel has raised any prompt so far.
        QVERIFY(m_prompt->shown.isEmpty());

        // A file that cannot be written is reported; the run keeps the new switches.
        QVERIFY(QFile::remove(m_program->file("res/set.ini")));
        QVERIFY(QDir().mkdir(m_program->file("res/set.ini")));
        runSettings(bar, [](CSetDlg *dlg) {
            check<QCheckBox>(dlg, "check", CSetDlg::IDC_SHOW_DONGHUA)->click();
            TestSupport::clickButton(dlg, CSetDlg::IDC_OK);
        });
        // The switch takes effect for this run though it could not be saved.
        QCOMPARE(m_dlg->lesson().settings().m_nShowDonghua, 0);
        QCOMPARE(m_prompt->shown.size(), 1);
        // The failure is shown as an application box, and its text is not empty.
        QVERIFY(m_prompt->shown.first().applicationBox);
        QVERIFY(!m_prompt->lastText().isEmpty());
    }

    void switchesAsTheFileHasThemAndASaveThatFails()
    {
        // The score display is read with the other settings; a value out of range reads as the
        // switch's default.
        const QByteArray ini
            = "[NumOfClass]\r\nNumOfClass=3\r\n[Voice]\r\nVoice=7\r\n[Score]\r\nShowScore=0\r\n";
        m_program->writeFile("res/set.ini", ini);
        CPlayPPtDlg *bar = startPresenting();
        m_prompt->clear();
        QStringList shown;
        {
            // The rewritten file is the same size as ini (Voice=1 replaces Voice=7), one byte over
            // this limit, so the write fails. The block lifts the limit before the file is read
            // back.
            FileSizeLimit limit(ini.size() - 1);
            QVERIFY(limit.active());
            runSettings(bar, [&shown](CSetDlg *dlg) {
                shown << QString::number(
                    check<QRadioButton>(dlg, "radio", CSetDlg::IDC_VOICE_SOUND)->isChecked())
                      << QString::number(
                             check<QCheckBox>(dlg, "check", CSetDlg::IDC_SHOW_SCORE)->isChecked());
                check<QRadioButton>(dlg, "radio", CSetDlg::IDC_VOICE_JIGU)->click();
                TestSupport::clickButton(dlg, CSetDlg::IDC_OK);
            });
        }
        QCOMPARE(shown, QStringList({"1", "0"}));
        QCOMPARE(m_prompt->texts(), QStringList{m_program->file("res/set.ini")
                                                + QStringLiteral(" 写入失败（磁盘已满），设置未写入")});
        QVERIFY(m_prompt->shown.first().applicationBox);
        // The file on disk is unchanged, while the new voice stays in effect for the run.
        QCOMPARE(m_program->readFile("res/set.ini"), ini);
        QCOMPARE(m_dlg->lesson().settings().m_nVoice, 1); // in effect until the program ends
    }

    void eachRunOffersOnlyWhatItTakes()
    {
        // A group count the dialog would refuse, edited by hand into the file.
        m_program->writeFile("res/set.ini", "[NumOfClass]\r\nNumOfClass=9\r\n[Voice]\r\nVoice=2\r\n");
        CPlayPPtDlg *bar = startPresenting();
        m_prompt->clear();
        // Controls are found by their kind followed by their id, the same naming check() looks up.
        const QList<QPair<const char *, int>> notTaken = {
            {"edit", CSetDlg::IDC_BASIC_SCORE}, {"edit", CSetDlg::IDC_WRONG_SCORE},
            {"edit", CSetDlg::IDC_RIGHT_SCORE}, {"edit", CSetDlg::IDC_QUITE_RIGHT_SCORE},
            {"edit", CSetDlg::IDC_JIGU},        {"edit", CSetDlg::IDC_NUM_OF_CLASS},
            {"check", CSetDlg::IDC_SELECT_CLASS}, {"button", CSetDlg::IDC_BROWSE}};
        const QList<QPair<const char *, int>> switches = {{"radio", CSetDlg::IDC_VOICE_SOUND},
                                                          {"radio", CSetDlg::IDC_VOICE_JIGU},
                                                          {"radio", CSetDlg::IDC_VOICE_NONE},
                                                          {"check", CSetDlg::IDC_SHOW_DONGHUA},
                                                          {"check", CSetDlg::IDC_SHOW_SCORE}};
        // Returns "1" or "0" for each control's enabled state, in list order.
        auto enabled = [](CSetDlg *dlg, const QList<QPair<const char *, int>> &controls) {
            QStringList states;
            for (const auto &[kind, id] : controls)
                states << QString::number(check<QWidget>(dlg, kind, id)->isEnabled());
            return states;
        };

        // The bar takes its three switches and nothing else: the rest stands as it is in
        // effect, greyed, and is never refused.
        QStringList barStates;
        runSettings(bar, [&](CSetDlg *dlg) {
            barStates << enabled(dlg, notTaken) << enabled(dlg, switches)
                      << check<QLineEdit>(dlg, "edit", CSetDlg::IDC_NUM_OF_CLASS)->text();
            check<QRadioButton>(dlg, "radio", CSetDlg::IDC_VOICE_JIGU)->click();
            check<QCheckBox>(dlg, "check", CSetDlg::IDC_SHOW_SCORE)->click();
            TestSupport::clickButton(dlg, CSetDlg::IDC_OK);
            barStates << (dlg->isVisible() ? "open" : "closed");
        });
        // The 8 controls the bar does not take are greyed, the 5 switches are enabled, the group
        // count still shows 9 and OK closes the dialog, so 9 is never refused.
        QCOMPARE(barStates, QStringList({"0", "0", "0", "0", "0", "0", "0", "0", "1", "1", "1", "1", "1", "9", "closed"}));
        QCOMPARE(m_prompt->texts(), QStringList());
        QCOMPARE(m_dlg->lesson().settings().m_nVoice, 1);
        // 9 is kept, Voice becomes 1 and [Score] is added; the file had no [DongHua] section, and
        // still has none.
        QCOMPARE(
            m_program->readFile("res/set.ini"),
            QByteArray("[NumOfClass]\r\nNumOfClass=9\r\n[Voice]\r\nVoice=1\r\n[Score]\r\nShowScore=0\r\n"));

        // The main window takes everything but the score display, which it shows as it is.
        barButton(bar, CPlayPPtDlg::IDC_ROLL_CALL)->click();
        QStringList windowStates;
        TestSupport::whenModal([&](QWidget *modal) {
            auto dlg = qobject_cast<CSetDlg *>(modal);
            windowStates << enabled(dlg, notTaken) << enabled(dlg, switches)
                         << QString::number(check<QCheckBox>(dlg, "check", CSetDlg::IDC_SHOW_SCORE)->isChecked());
            dlg->reject();
        });
        m_dlg->m_btnSettings->click();
        // From the main window all 12 controls are enabled except the score display ("0"), whose
        // box stays unchecked ("0"), as the bar left it.
        QCOMPARE(windowStates, QStringList({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "0", "0"}));
    }

    void recordsAndLessonPlan()
    {
        CPlayPPtDlg *bar = startPresenting();
        // The records open above the bar, owned by it; Enter opens them too.
        QCOMPARE(recordsOwner([bar] { barButton(bar, CPlayPPtDlg::IDC_STUDENT_INFO)->click(); }), bar);
        QCOMPARE(recordsOwner([bar] { QTest::keyClick(bar, Qt::Key_Return); }), bar);
        QVERIFY(bar->isVisible());

        barButton(bar, CPlayPPtDlg::IDC_LESSON_PLAN)->click();
        // The lesson plan opens a question window that is visible among the top-level widgets.
        QVERIFY(m_dlg->m_dlgQuestion);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::any_of(windows.begin(), windows.end(), [](QWidget *w) {
            return w->inherits("CQuestionDlg") && w->isVisible();
        }));
    }

private:
    CPlayPPtDlg *startPresenting()
    {
        m_dlg = std::make_unique<CPellorDlg>();
        m_dlg->show();
        m_dlg->m_btnPPT->click();
        // m_dlgPPT is the bar the PPT click created or showed again.
        CPlayPPtDlg *bar = m_dlg->m_dlgPPT;
        // The cursor reaches a window only once it is on screen.
        if (!QTest::qWaitForWindowExposed(bar))
            QTest::qFail("the tool bar never came on screen", __FILE__, __LINE__);
        return bar;
    }

    void gradeThirdStudentVeryGood()
    {
        // Group index 0, student index 2, then grading button 3; each handler is called directly
        // after its index is set. The grading dialog is answered by a callback registered before
        // OnBnClickedPresent opens it. Afterwards the first group's total reads 17.
        m_dlg->m_comboGroup->setCurrentIndex(0);
        m_dlg->OnCbnSelchangeGroup();
        m_dlg->m_comboNumber->setCurrentIndex(2);
        m_dlg->OnCbnSelchangeStudent();
        TestSupport::whenModal([](QWidget *grading) { TestSupport::clickButton(grading, 3); });
        m_dlg->OnBnClickedPresent();
        QCOMPARE(m_dlg->lesson().tables().m_nGroupScore[0], 17);
    }

    // The owner of the records window that action opens, which is then closed.
    static QWidget *recordsOwner(const std::function<void()> &action)
    {
        QWidget *owner = nullptr;
        // Every modal that opens is closed; the owner is recorded only for the records window.
        TestSupport::whenModal([&owner](QWidget *window) {
            if (qobject_cast<CStudentInfoDlg *>(window))
                owner = window->parentWidget();
            window->close();
        });
        action();
        return owner;
    }

    template <typename T>
    static T *check(QWidget *dlg, const char *kind, int id)
    {
        // qFatal ends the whole run and names the missing control, since QVERIFY cannot return a
        // value from a function that returns a pointer.
        auto control = dlg->findChild<T *>(QLatin1String(kind) + QString::number(id));
        if (!control)
            qFatal("no %s%d", kind, id);
        return control;
    }

    // Presses the bar's "设置" and runs action on the dialog it opens.
    void runSettings(CPlayPPtDlg *bar, std::function<void(CSetDlg *)> action)
    {
        bool ran = false;
        // action is copied into the callback. ran can be captured by reference because the modal
        // runs inside the click below, before runSettings returns.
        TestSupport::whenModal([&ran, action](QWidget *modal) {
            auto dlg = qobject_cast<CSetDlg *>(modal);
            QVERIFY(dlg);
            ran = true;
            action(dlg);
            // A dialog the action left open is rejected, so the click can return.
            if (dlg->isVisible())
                dlg->reject();
        });
        barButton(bar, CPlayPPtDlg::IDC_SETTINGS)->click();
        // The settings dialog must actually have opened as a modal.
        QVERIFY(ran);
    }

    // Tests read showScore from this object, so it must exist before any window is built.
    CPellorApp m_app;
    std::unique_ptr<TempProgramFolder> m_program;
    std::optional<ScriptedPrompt> m_prompt;
    std::unique_ptr<CPellorDlg> m_dlg;
};

// Runs the tests as a widget application.
PELLOR_WIDGET_TEST_MAIN(TestToolBar)
#include "tst_toolbar.moc"
