/*
 * Shows one semester's answer counts with each student's weighted score, and the photo and count
 * summary of the student clicked. ReloadScores is the one path that fills the list. It reads the
 * current semester from the store and scores each row with the weights read from the program's
 * settings at that moment. It then finds the shown student again by group and number. Editing
 * counts or weights writes first and reloads after, so the list shows what was stored; the
 * selection's semester signal reloads only a visible page.
 */
#include "CStudentPellorScorePage.h"

#include "CStudentEditScoreDlg.h"
#include "CStudentPellorSetScoreDlg.h"
#include "PhotoCache.h"
#include "PhotoFrame.h"

#include "application/CPellorApp.h"
#include "controls/CListCtrlCl.h"
#include "platform/base/NumberText.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Prompt.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kNotSelected = QStringLiteral("未选择任何项");
// The number column's starting width, also passed to FitNumberColumn each time the list is
// refilled.
constexpr int kNumberWidth = 40;

} // namespace

CStudentPellorScorePage::CStudentPellorScorePage(
    RecordsSelection &selection, const DatabaseConnection &connection, PhotoCache &photos, QWidget *parent)
    : RecordsPage(selection, connection, parent)
    , m_photos(&photos)
{
    setObjectName(QStringLiteral("pageScore"));
    const DialogTemplate tmpl(this, QStringLiteral("MS Shell Dlg"), 8, 714, 311);
    m_listScores = new CListCtrlCl(this);
    m_listScores->setObjectName(QStringLiteral("list%1").arg(IDC_LIST));
    m_listScores->setSelectionMode(QAbstractItemView::SingleSelection);
    tmpl.place(m_listScores, 7, 7, 510, 268);
    m_staticPhoto = new PhotoFrame(m_picture, this);
    m_staticPhoto->setObjectName(QStringLiteral("static%1").arg(IDC_PHOTO));
    tmpl.place(m_staticPhoto, 520, 18, 192, 167);
    m_editInfo = new QPlainTextEdit(this);
    m_editInfo->setObjectName(QStringLiteral("edit%1").arg(IDC_INFO));
    m_editInfo->setReadOnly(true);
    tmpl.place(m_editInfo, 521, 195, 190, 65);
    // A little higher than the template: the records window's tab ends above their foot.
    QPushButton *rollCall = tmpl.addButton(this, IDC_ROLL_CALL, QStringLiteral("点名"), 13, 277, 50, 18);
    rollCall->setDefault(true);
    QPushButton *edit = tmpl.addButton(this, IDC_EDIT, QStringLiteral("编辑"), 198, 277, 50, 18);
    QPushButton *settings = tmpl.addButton(this, IDC_SETTINGS, QStringLiteral("设置"), 387, 277, 50, 18);
    tmpl.addButton(this, IDC_CANCEL, QStringLiteral("取消"), 288, 283, 50, 21)->hide();

    connect(rollCall, &QPushButton::clicked, this, &CStudentPellorScorePage::OnBnClickedRollCall);
    connect(edit, &QPushButton::clicked, this, &CStudentPellorScorePage::OnBnClickedEdit);
    connect(settings, &QPushButton::clicked, this, &CStudentPellorScorePage::OnBnClickedSettings);
    connect(m_listScores, &ReportListView::NMClick, this, &CStudentPellorScorePage::OnNMClickList);
    connect(
        &m_selection, &RecordsSelection::semesterChanged, this, &CStudentPellorScorePage::OnSemesterChanged);
}

bool CStudentPellorScorePage::OnInitDialog()
{
    CListCtrlCl &list = *m_listScores;
    // The last column takes the rest of the width. The others add up to 40 + 80 + 80 + 3 × 120 =
    // 560, so a client area 800 wide leaves 240 for 旷课.
    const int width = list.GetClientRect().width();
    list.InsertColumn(ColNumber, QStringLiteral("学号"), ReportListView::LVCFMT_CENTER, kNumberWidth);
    list.InsertColumn(ColName, QStringLiteral("姓名"), ReportListView::LVCFMT_CENTER, 80);
    list.InsertColumn(ColScore, QStringLiteral("分数"), ReportListView::LVCFMT_CENTER, 80);
    list.InsertColumn(ColYouxiu, QStringLiteral("优秀"), ReportListView::LVCFMT_CENTER, 120);
    list.InsertColumn(ColLiang, QStringLiteral("良"), ReportListView::LVCFMT_CENTER, 120);
    list.InsertColumn(ColYiban, QStringLiteral("加油"), ReportListView::LVCFMT_CENTER, 120);
    list.InsertColumn(ColKuangke, QStringLiteral("旷课"), ReportListView::LVCFMT_CENTER, width - 560);
    RecordsPage::applyListLook(list);
    ReloadScores();
    return true;
}

void CStudentPellorScorePage::OnSemesterChanged()
{
    // A hidden page is left as it is; the records window reloads it when its tab is chosen.
    if (isVisible())
        ReloadScores();
}

qint64 CStudentPellorScorePage::numberAt(int item) const
{
    return RecordsPage::numberAt(*m_listScores, item);
}

WeightedScore::Counts CStudentPellorScorePage::countsAt(int item) const
{
    // Counts are read back from the list's text, so they are what the last load showed, not the
    // store's current values.
    const auto count = [&](int column) { return NumberText::toInt(m_listScores->GetItemText(item, column)); };
    return {count(ColYouxiu), count(ColLiang), count(ColYiban), count(ColKuangke)};
}

WeightedScore::Weights CStudentPellorScorePage::weights() const
{
    // The program's settings as they are now: the 基本分 is also the roll-call's base score.
    const ScoreWeights w = theApp().settings().weights();
    return {w.m_fBasicScore, w.m_fMaxScore, w.m_fYouxiu, w.m_fLiangScore, w.m_fJiayouScore,
            w.m_fKuangkeScore};
}

void CStudentPellorScorePage::ReloadScores()
{
    // Counted before anything is read, so a failed reading counts as a load too.
    ++m_nReloadCount;
    QList<ScoreRecord> scores;
    // Below 1 no semester is current: nothing is read and the list is filled with no rows.
    if (classId() >= 1) {
        try {
            scores = store().scores(classId());
        } catch (const DbError &error) {
            // On a failed read the list is emptied and the error shown. The return comes before
            // the shown student is looked for, so the note and photo stay as they were.
            m_listScores->SetRows({});
            ShowError(error.message(), readFailedCaption());
            update();
            return;
        }
    }
    const WeightedScore::Weights w = weights();
    QList<ReportListModel::Row> rows;
    rows.reserve(scores.size());
    for (const ScoreRecord &student : scores) {
        // Number 0 is the row every score table starts with, no student.
        if (student.number == 0)
            continue;
        // Students copied into a new semester have no counts yet.
        const WeightedScore::Counts counts{student.excellent.value_or(0), student.good.value_or(0),
                                           student.fair.value_or(0), student.absent.value_or(0)};
        // Each row keeps the student's number as its data beside the seven texts; numberAt reads
        // it back.
        rows.append({ { QString::number(student.number), student.name.value_or(QString()),
                          WeightedScore::shownText(WeightedScore::score(w, counts)),
                          NumberText::fromInt(counts.youxiu), NumberText::fromInt(counts.liang),
                          NumberText::fromInt(counts.yiban), NumberText::fromInt(counts.kuangke) },
            student.number });
    }
    m_listScores->SetRows(std::move(rows));
    m_listScores->FitNumberColumn(ColNumber, ColYouxiu, kNumberWidth);
    update();

    // The student shown, as the list has it now: the counts edited, the photo of whoever holds
    // the number since a renumbering; nobody once the list lacks the number.
    const int shownRow = m_nShownGroup == groupId()
        ? RecordsPage::rowOfNumber(*m_listScores, m_nShownNumber)
        : -1;
    // Another group made current, or a number no longer listed, clears the note and the photo.
    if (shownRow < 0) {
        ForgetShownStudent();
        return;
    }
    m_staticPhoto->ShowStudentPhoto(*m_photos, {groupId(), m_nShownNumber});
    m_strInfo = WeightedScore::infoText(countsAt(shownRow));
    showInfo();
}

void CStudentPellorScorePage::ForgetShownStudent()
{
    m_nShownGroup = 0;
    m_nShownNumber = 0;
    m_strInfo.clear();
    showInfo();
    m_staticPhoto->ShowNoPhoto();
}

void CStudentPellorScorePage::OnBnClickedRollCall()
{
    // RecordsPage::chosen decides whether a semester is current; when it is not, nothing else
    // happens.
    if (!RecordsPage::chosen(classId()))
        return;
    // This check comes before any reading, so with no row selected the store is not touched.
    if (m_listScores->GetNextSelectedItem(-1) < 0) {
        Prompt::app(kNotSelected);
        return;
    }
    try {
        // The semester is looked up again in the store; only when it is still found is the list
        // reloaded.
        if (!store().semester(classId())) {
            Prompt::app(QStringLiteral("未找到学期ID：%1的信息").arg(classId()));
            return;
        }
    } catch (const DbError &error) {
        ShowError(error.message(), readFailedCaption());
        return;
    }
    ReloadScores();
}

void CStudentPellorScorePage::OnNMClickList(int item)
{
    if (item < 0 || item >= m_listScores->GetItemCount())
        return;
    // The shown student is set before anything is read, so the next reload follows this row even
    // when its photo could not be read.
    m_nShownGroup = groupId();
    m_nShownNumber = numberAt(item);
    // The counts are the list's own: they are shown whatever becomes of the photo.
    m_strInfo = WeightedScore::infoText(countsAt(item));
    showInfo();
    try {
        // The row's number is looked up in the roster. A missing student and a read error both
        // fall through to the empty frame, the error after its message.
        if (const std::optional<StudentRecord> student = store().studentDetails(groupId(), numberAt(item))) {
            ShowPhoto(*student);
            return;
        }
    } catch (const DbError &error) {
        ShowError(error.message(), readFailedCaption());
    }
    // Gone from the roster, or not readable: no photo, rather than the one of the student before.
    m_staticPhoto->ShowNoPhoto();
}

void CStudentPellorScorePage::ShowPhoto(const StudentRecord &student)
{
    m_staticPhoto->ShowStudentPhoto(*m_photos, {groupId(), student.number});
}

void CStudentPellorScorePage::showInfo()
{
    // The copy leaves m_strInfo with its CRLF line ends while the field gets plain LF ones.
    m_editInfo->setPlainText(QString(m_strInfo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CStudentPellorScorePage::OnBnClickedEdit()
{
    if (!RecordsPage::chosen(classId()))
        return;
    const int item = m_listScores->GetNextSelectedItem(-1);
    if (item < 0) {
        Prompt::app(kNotSelected);
        return;
    }
    CStudentEditScoreDlg form(this);
    // The form starts from the row's texts and counts as listed, not from a fresh read.
    form.m_strNumber = m_listScores->GetItemText(item, ColNumber);
    form.m_strName = m_listScores->GetItemText(item, ColName);
    const WeightedScore::Counts counts = countsAt(item);
    form.m_nYouxiu = counts.youxiu;
    form.m_nLiang = counts.liang;
    form.m_nYiban = counts.yiban;
    form.m_nKuangke = counts.kuangke;
    // Captured before the form opens; the accept check writes the counts under this number and the
    // current semester.
    const qint64 number = numberAt(item);
    // Stored at "确定": a failure keeps the dialog with the counts typed.
    form.setAcceptCheck([&] {
        return Stored(
            [&] {
                store().updateCounts(
                    classId(), number, form.m_nYouxiu, form.m_nLiang, form.m_nYiban, form.m_nKuangke);
            },
            QStringLiteral("编辑数据失败"));
    });
    // Only an accepted form, whose counts were stored, reloads the list; a cancel leaves it
    // untouched.
    if (form.exec() == QDialog::Accepted)
        ReloadScores();
}

void CStudentPellorScorePage::OnBnClickedSettings()
{
    ProgramSettings &settings = theApp().settings();
    CStudentPellorSetScoreDlg form(settings.weights(), this);
    if (form.exec() != QDialog::Accepted)
        return;
    // Only the weights the teacher changed are taken and written; they count for this run
    // whether or not they reached the file.
    const QString failure = settings.TakeWeights(form.edited());
    if (!failure.isEmpty())
        Prompt::app(failure);
    // Reloaded even when writing failed, since the taken weights already count for this run and
    // every score is computed again from them.
    ReloadScores();
}
