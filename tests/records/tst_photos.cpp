/*
 * Widget tests of student photos on the roster page of the student-information dialog and in the
 * add and edit form. Each case gets a fresh program folder, opens the student database into the
 * application's connection, imports one group with two students, shows the dialog and switches to
 * tab 1. Photo reads go through BackgroundWorker. A case installs a runner that either runs each
 * job at once or appends it to a list, so the test decides when a read completes. Modal forms are
 * driven from whenModal callbacks, and ScriptedPrompt records every message and file request and
 * answers them in turn.
 */
#include "DatabaseRows.h"
#include "ListClicks.h"
#include "ModalHelper.h"
#include "PhotoBytes.h"
#include "ScriptedPrompt.h"
#include "TempProgramFolder.h"
#include "TestMain.h"
#include "UnreadableFiles.h"

#include "application/CPellorApp.h"
#include "platform/base/BackgroundWorker.h"
#include "controls/CListCtrlCl.h"
#include "controls/CTabSheet.h"
#include "records/CStuLianxi.h"
#include "records/CStudentInfoDlg.h"
#include "records/PhotoCache.h"
#include "records/PhotoFrame.h"
#include "records/StudentForm.h"
#include "records/core/StudentDatabase.h"
#include "records/core/StudentStore.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QtEndian>

namespace {

// Finds the line edit the form names "edit" plus the id, so id 1001 finds "edit1001"; findChild
// gives nullptr when there is none.
QLineEdit *edit(QWidget *form, int id)
{
    return form->findChild<QLineEdit *>(QStringLiteral("edit%1").arg(id));
}

// Encodes a solid-colour RGB32 image of the given size in the named format, BMP unless told
// otherwise.
QByteArray picture(int width, int height, Qt::GlobalColor color, const char *format = "BMP")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return TestSupport::encodedImage(image, format);
}

// The patterns of a chooser filter "名称(*.a *.b)" that a file name matches, letter case
// counting, as a dialog that matches names exactly does.
bool filterLists(const QString &filter, const QString &fileName)
{
    // The patterns lie between the first '(' and the last character. For "图片文件(*.jpg *.png)", open
    // is 4 and the length is 17, so mid(5, 11) yields "*.jpg *.png".
    const qsizetype open = filter.indexOf(u'(');
    const QStringList patterns = filter.mid(open + 1, filter.size() - open - 2).split(u' ', Qt::SkipEmptyParts);
    for (const QString &pattern : patterns) {
        // wildcardToRegularExpression anchors the whole name and QRegularExpression is
        // case-sensitive by default, so "*.jpg" does not match "IMG.JPG".
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(fileName).hasMatch())
            return true;
    }
    return false;
}

} // namespace

class TestPhotos : public QObject
{
    Q_OBJECT

    CPellorApp m_app;
    // Destroyed in cleanup after the connection, so the database file is no longer in use when the
    // folder goes.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<CStudentInfoDlg> m_dlg;
    // Points into m_dlg; it is reassigned each time the dialog is recreated and must not be used
    // once m_dlg is reset.
    CStuLianxi *m_page = nullptr;
    // The group id importGroup returned; every store call and table name in the tests uses it.
    int m_group = 0;

    // A fresh StudentStore on each call over whatever connection the application holds now, so it
    // follows a connection that was reopened.
    StudentStore store() const { return StudentStore(*theApp().m_pStudentConnection); }

    void clickRow(int row)
    {
        TestSupport::clickCell(m_page->m_listStudents, row, 1);
    }

    // The colour of the middle of the photo the page shows; invalid for none.
    QColor shownColour() const
    {
        // No picture gives an invalid QColor, which the tests read as "no photo shown".
        if (!m_page->m_picture.m_pPicture)
            return {};
        const QImage &image = m_page->m_picture.m_pPicture->image();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

    // A photo of one colour larger than any frame, as a camera's are.
    static QByteArray photo(Qt::GlobalColor color) { return picture(1600, 1200, color, "JPEG"); }

    // Reads the student's record and saves it back unchanged with new photo bytes; the student
    // must already exist, since the result is dereferenced.
    void storePhoto(int number, Qt::GlobalColor color)
    {
        StudentRecord student = *store().student(m_group, number);
        store().SaveStudentEdit(m_group, number, student, photo(color), false);
    }

    void selectRow(int row)
    {
        // Clearing first makes the edit and delete actions see this one row only.
        m_page->m_listStudents->clearSelection();
        m_page->m_listStudents->SetItemSelected(row, true);
    }

    // The add form shown once with action done in it, then closed: at once, or when it is
    // shown again for the next student after an add.
    void inAddForm(const std::function<void(QWidget *)> &action)
    {
        // The close is scheduled after action, so buttons the action clicks run first; if the form
        // is shown again for a next student, the loop closes that showing.
        TestSupport::whenModal([action](QWidget *form) {
            action(form);
            closeWhenShown(form, 10000);
        });
        m_page->OnBnClickedAddStudent();
    }

    // Retries through zero-length timers until the form is visible and is the active modal widget,
    // then clicks button 2. It gives up when the form is destroyed (the QPointer turns null) or
    // the turns run out: with 10000 that is at most 10001 checks.
    static void closeWhenShown(QPointer<QWidget> form, int turns)
    {
        if (!form)
            return;
        if (form->isVisible() && QApplication::activeModalWidget() == form) {
            TestSupport::clickButton(form, 2);
            return;
        }
        if (turns > 0)
            QTimer::singleShot(0, [form, turns] { closeWhenShown(form, turns - 1); });
    }

private slots:
    void init()
    {
        // The previous connection is dropped before the folder is replaced, so no connection is
        // open on the old file.
        theApp().m_pStudentConnection.reset();
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(StudentDatabase::open(theApp().m_pStudentConnection).failure.isEmpty());
        m_group = store()
                      .importGroup({2020, QStringLiteral("1班"), QStringLiteral("上")},
                                   {QStringLiteral("甲"), QStringLiteral("乙")}, QStringLiteral("男"))
                      .groupId;
        m_dlg = std::make_unique<CStudentInfoDlg>();
        m_dlg->show();
        m_page = m_dlg->m_pageRoster;
        m_dlg->m_tabSheet->setCurrentIndex(1);
    }

    void cleanup()
    {
        // Restores the run-at-once runner: the holding runners capture a test's local list by
        // reference, and later reads must not append to it.
        BackgroundWorker::setRunner([](const BackgroundWorker::Job &job) { job(); });
        // Torn down in order: dialog, then connection, then folder.
        m_dlg.reset();
        theApp().m_pStudentConnection.reset();
        m_folder.reset();
    }

    void aClickBeforeThePhotoIsReadShowsOnlyTheStudentClicked()
    {
        // Photos are read off the window's thread: here they wait until the test runs them.
        ScriptedPrompt prompt;
        storePhoto(1, Qt::red);
        storePhoto(2, Qt::blue);
        QList<BackgroundWorker::Job> held;
        // Jobs are appended, not run, so no photo can arrive until the test runs one.
        BackgroundWorker::setRunner([&held](const BackgroundWorker::Job &job) { held.append(job); });
        clickRow(0);
        QCOMPARE(m_page->m_nLastClickedItem, 0);
        QVERIFY(!shownColour().isValid());
        clickRow(1);
        // Still one job after two clicks, and one again after running it: the second student's
        // read is handed over only once the first has run.
        QCOMPARE(held.size(), 1);
        // The first student's photo comes in after the second student was clicked: not shown.
        held.takeFirst()();
        QVERIFY(!shownColour().isValid());
        QCOMPARE(held.size(), 1);
        held.takeFirst()();
        QVERIFY(TestSupport::isBlue(shownColour()));

        // Read once, a photo shows at once: on the page, and in the edit form.
        clickRow(0);
        QVERIFY(TestSupport::isRed(shownColour()));
        selectRow(0);
        bool inForm = false;
        TestSupport::whenModal([&inForm](QWidget *form) {
            const CPicture &preview = qobject_cast<StudentForm *>(form)->m_picture;
            inForm = preview.m_pPicture && TestSupport::isRed(preview.m_pPicture->image().pixelColor(10, 10));
            TestSupport::clickButton(form, 2);
        });
        m_page->OnBnClickedEditStudent();
        QVERIFY(inForm);
        QVERIFY(held.isEmpty());
        QCOMPARE(prompt.shown.size(), 0);
    }

    void aPhotoThatCannotBeReadIsToldByThePage()
    {
        ScriptedPrompt prompt;
        BackgroundWorker::setRunner([](const BackgroundWorker::Job &job) { job(); });
        storePhoto(1, Qt::red);
        // Renaming the photo column makes the read fail in its query while the rest of the roster
        // still reads.
        theApp().m_pStudentConnection->exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN 照片 TO 相片")
                                                .arg(StudentStore::rosterTable(m_group)));
        clickRow(0);
        // Lets pending events run before the prompt count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("更新数据失败！"));
        QVERIFY(!prompt.shown.first().applicationBox);
        QVERIFY2(prompt.lastText().contains(QStringLiteral("照片")), qPrintable(prompt.lastText()));
        QVERIFY(!shownColour().isValid());
    }

    void aPhotoFoundDamagedStopsTheWritesAsAListFoundDamagedWould()
    {
        constexpr int kPageSize = 4096;
        ScriptedPrompt prompt;
        BackgroundWorker::setRunner([](const BackgroundWorker::Job &job) { job(); });
        storePhoto(1, Qt::red);
        // Dialog and connection are closed so the file can be rewritten under them.
        m_dlg.reset();
        theApp().m_pStudentConnection.reset();
        // A page of the photo zeroed: the roster and the student still read, the photo does not.
        const QString path = m_folder->file(QStringLiteral("Student.db"));
        const QByteArray whole = m_folder->readFile(QStringLiteral("Student.db"));
        QString damaged;
        // Tries zeroing each page from the last back to page 1, leaving page 0 untouched. Each try
        // starts again from the intact bytes. The loop stops at the first copy whose student list
        // and details still read but whose photo read fails, which then stays on disk.
        for (qsizetype page = whole.size() / kPageSize - 1; page > 0 && damaged.isEmpty(); --page) {
            QByteArray bytes = whole;
            bytes.replace(page * kPageSize, kPageSize, QByteArray(kPageSize, '\0'));
            m_folder->writeFile(QStringLiteral("Student.db"), bytes);
            Database db(QStringLiteral("damaged photo"));
            // Opened read-only, so probing a damaged copy writes nothing to it.
            db.open(path, Database::Access::ReadOnly);
            const StudentStore damagedStore(db);
            if (TestSupport::failureOf([&] { damagedStore.students(m_group); }).isEmpty()
                && TestSupport::failureOf([&] { damagedStore.studentDetails(m_group, 1); }).isEmpty())
                damaged = TestSupport::failureOf([&] { damagedStore.photo(m_group, 1); });
        }
        QVERIFY2(
            damaged.startsWith(QStringLiteral("Student.db 已损坏或不是数据库文件，本次操作没有改动任何数据。"
                                              "请关闭程序，用备份的 Student.db 替换它。\n")),
            qPrintable(damaged));
        // The damaged file as it is now, compared at the end to show that no later write reached
        // it.
        const QByteArray bytes = m_folder->readFile(QStringLiteral("Student.db"));

        QVERIFY(StudentDatabase::open(theApp().m_pStudentConnection).failure.isEmpty());
        m_dlg = std::make_unique<CStudentInfoDlg>();
        m_dlg->show();
        m_page = m_dlg->m_pageRoster;
        m_dlg->m_tabSheet->setCurrentIndex(1);
        clickRow(0);
        QCoreApplication::processEvents();
        // Clicking the student reports the very message the probe produced, and nothing else.
        QCOMPARE(prompt.texts(), QStringList { damaged });

        // From then on the file takes nothing, and each change says so.
        prompt.clear();
        StudentRecord student;
        student.number = 3;
        student.name = QStringLiteral("丙");
        // Adding a student fails with the same damage text under the add caption, and the file's
        // bytes stay as they were.
        QVERIFY(!m_page->AddStudentRecord(student, QByteArray()));
        QCOMPARE(prompt.texts(), QStringList { damaged });
        QCOMPARE(prompt.shown.first().caption, QStringLiteral("添加学生失败"));
        QCOMPARE(m_folder->readFile(QStringLiteral("Student.db")), bytes);
    }

    void aPhotoChangedNeverShowsTheOneBefore()
    {
        // Each photo is read once and kept; every change of students drops what was kept.
        ScriptedPrompt prompt;
        store().AddStudentRecord(m_group, StudentRecord{3, QStringLiteral("丙"), {}, {}, {}, {}, {}});
        storePhoto(1, Qt::red);
        storePhoto(2, Qt::blue);
        storePhoto(3, Qt::green);
        // Each student is shown once so that all three photos are kept before the changes.
        for (int row : {0, 1, 2})
            clickRow(row);

        // A new photo chosen in the edit form.
        const QString file = m_folder->file(QStringLiteral("res/photo/新.jpg"));
        m_folder->writeFile(QStringLiteral("res/photo/新.jpg"), photo(Qt::yellow));
        selectRow(0);
        TestSupport::whenModal([&](QWidget *form) {
            // The scripted file name answers the chooser that button 1005 opens; button 1 then
            // accepts the form.
            prompt.fileNameNext(file);
            TestSupport::clickButton(form, 1005);
            TestSupport::clickButton(form, 1);
        });
        m_page->OnBnClickedEditStudent();
        QVERIFY(TestSupport::isYellow(shownColour()));

        // Student 1 renumbered 2: the others follow, 2 becomes 3 and 3 becomes 4.
        clickRow(1);
        clickRow(2);
        // Ok answers the renumber question, which the prompt list at the end shows came first.
        prompt.answerNext(Prompt::Ok);
        TestSupport::whenModal([](QWidget *form) {
            edit(form, 1000)->setText(QStringLiteral("2"));
            TestSupport::clickButton(form, 1);
        });
        selectRow(0);
        m_page->OnBnClickedEditStudent();
        // Row 0 is still yellow after the renumbering, and row 1 (now student 3) shows the blue
        // that was student 2's: the kept photos did not stay under the old numbers.
        QVERIFY(TestSupport::isYellow(shownColour()));
        clickRow(1);
        QVERIFY(TestSupport::isBlue(shownColour()));

        // Student 4 deleted, and a student added in its number without a photo.
        clickRow(2);
        QVERIFY(TestSupport::isGreen(shownColour()));
        prompt.answerNext(Prompt::Ok);
        m_page->OnBnClickedDeleteStudent();
        inAddForm([](QWidget *form) {
            edit(form, 1001)->setText(QStringLiteral("丁"));
            TestSupport::clickButton(form, 1);
        });
        clickRow(2);
        QCOMPARE(m_page->m_nLastClickedItem, 2);
        // The new student at number 4 shows no photo, not the deleted student's green.
        QVERIFY(!shownColour().isValid());
        QCOMPARE(prompt.texts(), (QStringList{CStuLianxi::renumberQuestion(), QStringLiteral("确定要删除此学生吗？")}));
    }

    void keptPhotosStayWithinTheirBound()
    {
        // Room for two of these photos: the one shown longest ago goes first.
        storePhoto(1, Qt::red);
        storePhoto(2, Qt::blue);
        store().AddStudentRecord(m_group, StudentRecord{3, QStringLiteral("丙"), {}, {}, {}, {}, photo(Qt::green)});
        // A 1600 x 1200 photo fitted into 100 x 100 keeps 4:3, giving 100 x 75 pixels at 4 bytes
        // each, which is 30000 bytes.
        const qint64 onePhoto = 100 * 75 * 4; // decoded to fit 100 x 100
        // The bound holds two such photos plus two entries' overhead, so keeping a third must
        // evict one.
        PhotoCache photos(nullptr, 2 * onePhoto + 2 * PhotoCache::kEntryBytes);
        photos.setDatabaseFile(theApp().m_pStudentConnection->filePath());
        QObject frame;
        QList<BackgroundWorker::Job> held;
        BackgroundWorker::setRunner([&held](const BackgroundWorker::Job &job) { held.append(job); });
        int shown = 0;
        // Asks for the photo and then runs every held job, including any handed over as earlier
        // ones finish, until none are left.
        auto show = [&](int number) {
            photos.want(&frame, {m_group, number}, QSize(100, 100),
                        [&shown](const std::shared_ptr<const Picture> &picture, const QString &) { shown += bool(picture); });
            while (!held.isEmpty())
                held.takeFirst()();
        };
        for (int number : {1, 2, 3})
            show(number);
        QCOMPARE(shown, 3);
        QVERIFY(photos.keptBytes() <= 2 * onePhoto + 2 * PhotoCache::kEntryBytes);
        // Students 3 and 2 are still kept, so their callbacks run at once with no job held.
        photos.want(&frame, {m_group, 3}, QSize(100, 100), [&shown](auto, auto) { ++shown; });
        photos.want(&frame, {m_group, 2}, QSize(100, 100), [&shown](auto, auto) { ++shown; });
        QCOMPARE(shown, 5);
        QVERIFY(held.isEmpty());
        // Student 1, the one shown longest ago, was evicted when 3 came in, so it needs a new
        // read: one job is held and its callback has not run yet.
        photos.want(&frame, {m_group, 1}, QSize(100, 100), [&shown](auto, auto) { ++shown; });
        QCOMPARE(held.size(), 1);
        QCOMPARE(shown, 5);
    }

    void theChooserListsEveryPictureATeacherHas()
    {
        ScriptedPrompt prompt;
        inAddForm([](QWidget *form) { TestSupport::clickButton(form, 1005); });
        QCOMPARE(prompt.fileRequests.size(), 1);
        const QString filter = prompt.fileRequests.first().filter;
        // Both letter cases are listed for each common extension, because the matching here, like
        // some dialogs, counts case.
        QVERIFY2(filter.startsWith(QStringLiteral("图片文件(*.jpg *.JPG *.jpeg *.JPEG *.png *.PNG *.bmp *.BMP")),
                 qPrintable(filter));
        // As phones, cameras, screenshots and chat programs name them.
        for (const QString &name : {QStringLiteral("IMG_0001.JPG"), QStringLiteral("IMG_0002.jpeg"),
                                    QStringLiteral("DSC01234.JPEG"), QStringLiteral("截图.png"),
                                    QStringLiteral("Screenshot.PNG"), QStringLiteral("扫描.BMP"),
                                    QStringLiteral("表情.gif"), QStringLiteral("微信图片.webp"),
                                    QStringLiteral("扫描.tif")})
            QVERIFY2(filterLists(filter, name), qPrintable(name));
        // A text file must not match any pattern.
        QVERIFY(!filterLists(filter, QStringLiteral("名单.txt")));
    }

    void theFormStoresThePhotoItShowed()
    {
        // The file changes, or goes, after it was chosen: what the form showed is stored.
        ScriptedPrompt prompt;
        const QString file = m_folder->file(QStringLiteral("res/photo/丙.png"));
        const QByteArray chosen = picture(30, 40, Qt::darkGreen, "PNG");
        m_folder->writeFile(QStringLiteral("res/photo/丙.png"), chosen);
        inAddForm([&](QWidget *form) {
            edit(form, 1001)->setText(QStringLiteral("丙"));
            prompt.fileNameNext(file);
            TestSupport::clickButton(form, 1005);
            // The file is overwritten after it was chosen and before the form is accepted; the
            // stored bytes must be the chosen PNG.
            m_folder->writeFile(QStringLiteral("res/photo/丙.png"), picture(50, 10, Qt::red));
            TestSupport::clickButton(form, 1);
        });
        QCOMPARE(store().student(m_group, 3)->photo, chosen);

        const QByteArray another = picture(20, 20, Qt::darkBlue);
        m_folder->writeFile(QStringLiteral("res/photo/丙.png"), another);
        selectRow(2);
        TestSupport::whenModal([&](QWidget *form) {
            prompt.fileNameNext(file);
            TestSupport::clickButton(form, 1005);
            // The file is removed before acceptance; the bytes read when it was chosen are still
            // stored.
            QFile::remove(file);
            TestSupport::clickButton(form, 1);
        });
        m_page->OnBnClickedEditStudent();
        QCOMPARE(store().student(m_group, 3)->photo, another);
        QCOMPARE(prompt.shown.size(), 0);
    }

    void aPictureTooLargeToShowIsRefusedSayingSo()
    {
        // A bitmap whose header states 16000 x 16000 pixels: a gigabyte decoded.
        ScriptedPrompt prompt;
        QByteArray huge = picture(1, 1, Qt::white);
        // Offsets 18 and 22 hold a BMP's width and height; 16000 x 16000 at 4 bytes each would
        // decode to 1,024,000,000 bytes.
        qToLittleEndian<qint32>(16000, huge.data() + 18);
        qToLittleEndian<qint32>(16000, huge.data() + 22);
        m_folder->writeFile(QStringLiteral("res/photo/大.bmp"), huge);
        const QString file = m_folder->file(QStringLiteral("res/photo/大.bmp"));
        QStringList seen;
        inAddForm([&](QWidget *form) {
            prompt.fileNameNext(file);
            TestSupport::clickButton(form, 1005);
            // Records edit1006's text and whether the form holds a picture after the refusal:
            // empty and none.
            seen << edit(form, 1006)->text()
                 << QString::number(bool(qobject_cast<StudentForm *>(form)->m_picture.m_pPicture));
        });
        QCOMPARE(prompt.texts(),
                 QStringList{QStringLiteral("%1 图片太大，无法显示，不能用作照片，请把它缩小后再选，或另选一张照片。")
                                 .arg(QDir::toNativeSeparators(file))});
        QCOMPARE(seen, (QStringList{QString(), QStringLiteral("0")}));
    }

    void aPipeChosenAsAPhotoIsRefusedSayingSo()
    {
        // Reading a pipe would wait for a writer for ever: it is never opened.
        ScriptedPrompt prompt;
        const QString pipe = m_folder->file(QStringLiteral("res/photo/管道.jpg"));
        // makePipe must succeed for the case to mean anything.
        QVERIFY(UnreadableFiles::makePipe(pipe));
        QStringList seen;
        inAddForm([&](QWidget *form) {
            edit(form, 1001)->setText(QStringLiteral("丙"));
            prompt.fileNameNext(pipe);
            TestSupport::clickButton(form, 1005);
            seen << edit(form, 1006)->text()
                 << QString::number(bool(qobject_cast<StudentForm *>(form)->m_picture.m_pPicture));
            TestSupport::clickButton(form, 1);
        });
        QCOMPARE(prompt.texts(),
                 QStringList{QStringLiteral("%1 不是普通文件，读不出图片，不能用作照片，请另选一张照片。")
                                 .arg(QDir::toNativeSeparators(pipe))});
        QCOMPARE(seen, (QStringList{QString(), QStringLiteral("0")}));
        // The student is added without a photo.
        QCOMPARE(store().student(m_group, 3)->name, QStringLiteral("丙"));
        QVERIFY(store().student(m_group, 3)->photo.isEmpty());
    }

    void phonePhotosStandTheWayUpTheySay()
    {
        // A portrait photo stored as landscape pixels with orientation 6.
        ScriptedPrompt prompt;
        const QByteArray phone = TestSupport::withExifOrientation(TestSupport::redLeftBlueRight(), 6);
        StudentRecord first = *store().student(m_group, 1);
        store().SaveStudentEdit(m_group, 1, first, phone, false);
        // The frame must be taller than it is wide, with red near the top centre and blue near the
        // bottom centre of the shown image.
        auto upright = [](const PhotoFrame *frame, const CPicture &shown) {
            const QImage &image = shown.m_pPicture->image();
            return frame->width() < frame->height() && TestSupport::isRed(image.pixelColor(image.width() / 2, 2))
                && TestSupport::isBlue(image.pixelColor(image.width() / 2, image.height() - 3));
        };
        clickRow(0);
        QVERIFY(upright(m_page->m_staticPhoto, m_page->m_picture));

        // So in the edit form; saved, the stored bytes are the phone's own.
        bool inForm = false;
        selectRow(0);
        TestSupport::whenModal([&](QWidget *form) {
            const auto *studentForm = qobject_cast<StudentForm *>(form);
            inForm = upright(studentForm->m_staticPhoto, studentForm->m_picture);
            edit(form, 1002)->setText(QStringLiteral("新地址"));
            TestSupport::clickButton(form, 1);
        });
        m_page->OnBnClickedEditStudent();
        QVERIFY(inForm);
        QCOMPARE(store().student(m_group, 1)->address, std::optional<QString>(QStringLiteral("新地址")));
        // The stored bytes are still the phone's own, orientation tag included; only what is shown
        // is turned.
        QCOMPARE(store().student(m_group, 1)->photo, phone);
        QCOMPARE(prompt.shown.size(), 0);
    }
};

PELLOR_WIDGET_TEST_MAIN(TestPhotos)
#include "tst_photos.moc"
