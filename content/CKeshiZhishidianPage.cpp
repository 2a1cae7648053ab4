/*
 * Shows the knowledge points of the current lesson, loaded and held by m_navigator. The presenter
 * dialogs this page opens share that navigator. After its first load the page registers itself in
 * theApp().m_pZhishidianPage, which the questions page uses to call AddWentiToPoint, and the
 * destructor removes it again. Actions first compare the lesson the navigator holds with the
 * current one and reload when they differ. Adding and editing go through CAddZhishidianDlg, whose
 * accept checks StoreNewPoint and StoreEditedPoint write before the dialog closes. A click
 * publishes the point into theApp().m_nZhishidianID only when ContentSelection allows it as
 * current.
 */
#include "CKeshiZhishidianPage.h"

#include "CAddZhishidianDlg.h"
#include "CRichEditDlg.h"
#include "ContentSelection.h"
#include "core/PlainText.h"

#include "application/CPellorApp.h"
#include "controls/CListCtrlCl.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Prompt.h"

#include <QPushButton>

namespace {
// The starting width of the number column.
constexpr int kNumberWidth = 50;
} // namespace

CKeshiZhishidianPage::CKeshiZhishidianPage(QWidget *parent)
    : ContentPage(parent)
{
    setObjectName(QStringLiteral("page%1").arg(IDD));
}

// Nothing may reach a page that is gone.
CKeshiZhishidianPage::~CKeshiZhishidianPage()
{
    // The pointer is cleared only when it still names this page.
    if (theApp().m_pZhishidianPage == this)
        theApp().m_pZhishidianPage = nullptr;
}

bool CKeshiZhishidianPage::OnInitDialog()
{
    const DialogTemplate tmpl(this, QStringLiteral("MS Shell Dlg"), 8, 762, 388);
    m_listZhishidian = new CListCtrlCl(this);
    m_listZhishidian->setObjectName(QStringLiteral("list%1").arg(IDC_LIST));
    // List and buttons end inside the question browser's tab, which is lower than this
    // page's template.
    tmpl.place(m_listZhishidian, 4, 7, 741, 322);
    // Every button shares y 333 and height 14.
    auto button = [&](int id, const QString &caption, int x, int width, void (CKeshiZhishidianPage::*handler)()) {
        QPushButton *b = tmpl.addButton(this, id, caption, x, 333, width, 14);
        connect(b, &QPushButton::clicked, this, handler);
    };
    button(IDC_ADD, QStringLiteral("增加"), 246, 50, &CKeshiZhishidianPage::OnBnClickedAdd);
    button(IDC_EDIT, QStringLiteral("编辑"), 330, 50, &CKeshiZhishidianPage::OnBnClickedEdit);
    button(IDC_DELETE, QStringLiteral("删除"), 422, 74, &CKeshiZhishidianPage::OnBnClickedDelete);
    button(IDC_ADD_WENTI, QStringLiteral("添加问题"), 551, 74, &CKeshiZhishidianPage::OnBnClickedAddWenti);

    const int width = m_listZhishidian->GetClientRect().width();
    m_listZhishidian->InsertColumn(ColNumber, QStringLiteral("知识点ID"), ReportListView::LVCFMT_CENTER, kNumberWidth);
    // The title uses the lesson current at creation. LoadZhishidianList renames it whenever a
    // subject and lesson are set.
    m_listZhishidian->InsertColumn(ColText, PointsTitle(theApp().m_nKeshiID),
                                   ReportListView::LVCFMT_LEFT, width - kNumberWidth);
    // The key-point and difficult-point columns have width 0. They hold "1" or "0", which Edit
    // reads back.
    m_listZhishidian->InsertColumn(ColZhongdian, QStringLiteral("重点"), ReportListView::LVCFMT_CENTER, 0);
    m_listZhishidian->InsertColumn(ColNandian, QStringLiteral("难点"), ReportListView::LVCFMT_CENTER, 0);
    ContentListLook::textRows(QColor(153, 102, 204)).applyTo(*m_listZhishidian);
    connect(m_listZhishidian, &ReportListView::NMClick, this, &CKeshiZhishidianPage::OnNMClickList);
    // A single click only makes a point current, while a double-click also opens the presenter.
    connect(m_listZhishidian, &ReportListView::NMDblclk, this, &CKeshiZhishidianPage::OnNMDblclkList);

    LoadZhishidianList();
    // The page is registered only after the first load. Before OnInitDialog, the questions page's
    // Add finds no page.
    theApp().m_pZhishidianPage = this;
    return true;
}

QString CKeshiZhishidianPage::PointsTitle(int keshiID)
{
    // For lesson 4 this gives "第4课时的知识点".
    return QStringLiteral("第%1课时的知识点").arg(keshiID);
}

qint64 CKeshiZhishidianPage::PointNumber(int row) const
{
    // Each row's key is the point number that ShowPoints gave it.
    return RowKey(*m_listZhishidian, row);
}

void CKeshiZhishidianPage::MakePointCurrent(int row)
{
    const qint64 number = PointNumber(row);
    // A number that cannot be current leaves m_nZhishidianID unchanged, with no prompt here.
    if (ContentSelection::canBeCurrent(number))
        theApp().m_nZhishidianID = static_cast<int>(number);
}

void CKeshiZhishidianPage::LoadZhishidianList()
{
    ++m_nLoadCount;
    const int kemuID = theApp().m_nKemuID;
    const int keshiID = theApp().m_nKeshiID;
    // The title names the lesson the rows belong to, whichever lesson was current at creation.
    if (kemuID >= 0 && keshiID >= 0)
        m_listZhishidian->SetColumnTitle(ColText, PointsTitle(keshiID));
    try {
        // Load is called even when the subject or lesson is -1. After a DbError, ShowPoints still
        // shows whatever the navigator then holds.
        m_navigator.Load(m_pConnection, kemuID, keshiID);
    } catch (const DbError &error) {
        ShowError(error.message(), QStringLiteral("更新数据失败！"));
    }
    ShowPoints();
}

void CKeshiZhishidianPage::ShowPoints()
{
    // Flags are written as "1" or "0". Edit's isSet treats anything but "0" as set.
    auto flag = [](bool set) { return set ? QStringLiteral("1") : QStringLiteral("0"); };
    const QList<PointRecord> &points = m_navigator.points();
    QList<ReportListModel::Row> rows;
    rows.reserve(points.size());
    for (int row = 0; row < points.size(); ++row) {
        const PointRecord &point = points.at(row);
        // The row key is the point number, and the text comes from the navigator by the same row
        // index.
        rows.append({{QString::number(point.number), m_navigator.PointText(row), flag(point.key), flag(point.difficult)},
                     point.number});
    }
    m_listZhishidian->SetRows(std::move(rows));
    m_listZhishidian->FitNumberColumn(ColNumber, ColText, kNumberWidth);
}

bool CKeshiZhishidianPage::ShowsCurrentLesson() const
{
    return m_navigator.IsFor(theApp().m_nKemuID, theApp().m_nKeshiID);
}

bool CKeshiZhishidianPage::ListIsCurrent()
{
    // Reports whether the reload made the list current.
    if (!ShowsCurrentLesson())
        LoadZhishidianList();
    return ShowsCurrentLesson();
}

bool CKeshiZhishidianPage::ListWasCurrent()
{
    if (ShowsCurrentLesson())
        return true;
    // Returns false even when the reload succeeded, so a click index that referred to the old rows
    // is dropped.
    LoadZhishidianList();
    return false;
}

bool CKeshiZhishidianPage::LessonChosen() const
{
    if (theApp().m_nKemuID >= 0 && theApp().m_nKeshiID >= 0)
        return true;
    Prompt::app(NoLessonText());
    return false;
}

void CKeshiZhishidianPage::OnNMClickList(int item)
{
    // A negative item clears the current point.
    if (item < 0) {
        theApp().m_nZhishidianID = -1;
        return;
    }
    if (!ListWasCurrent())
        return;
    m_navigator.TakeRow(item);
    // Such a point stays selected, to be edited, deleted or presented, while the current point
    // stays the one it was.
    const qint64 number = PointNumber(item);
    if (!ContentSelection::canBeCurrent(number)) {
        Prompt::app(ContentSelection::pointCannotBeCurrentText(number));
        return;
    }
    MakePointCurrent(item);
}

void CKeshiZhishidianPage::OnNMDblclkList(int item)
{
    if (item < 0) {
        theApp().m_nZhishidianID = -1;
        return;
    }
    if (!ListWasCurrent())
        return;
    m_navigator.TakeRow(item);
    m_strPointText = m_listZhishidian->GetItemText(item, ColText);
    const qint64 number = PointNumber(item);
    // Unlike a single click, a point that cannot be current is opened without a prompt, and the
    // current point stays as it was.
    MakePointCurrent(item);
    CRichEditDlg dlg(this, CRichEditDlg::Presentation);
    dlg.m_pNavigator = &m_navigator;
    dlg.m_strPoint = m_strPointText;
    // CountWenti gives 0 after a failure.
    dlg.m_nCount = CountWenti(number);
    dlg.DoModal();
    // A point found deleted by another program: the list shows what is left.
    if (m_navigator.FoundPointGone()) {
        LoadZhishidianList();
        return;
    }
    // Texts stored from the presenter, in place: the rows keep their selection.
    for (int row = 0; row < m_listZhishidian->GetItemCount(); ++row) {
        const QString text = m_navigator.PointText(row);
        if (m_listZhishidian->GetItemText(row, ColText) != text)
            m_listZhishidian->SetItemText(row, ColText, text);
    }
}

void CKeshiZhishidianPage::OnBnClickedAdd()
{
    // ListIsCurrent runs first and may reload; LessonChosen then prompts when no lesson is
    // current.
    if (!ListIsCurrent() || !LessonChosen())
        return;
    CAddZhishidianDlg dlg(this);
    // The suggested number comes from NextNumber over the listed rows.
    dlg.m_nPointID = NextNumber(*m_listZhishidian);
    dlg.setAcceptCheck([&] { return StoreNewPoint(dlg); });
    // After a failure the list stays as it was: a held file would read as no points at all.
    if (dlg.exec() == QDialog::Accepted)
        LoadZhishidianList();
}

bool CKeshiZhishidianPage::StoreNewPoint(const CAddZhishidianDlg &dlg)
{
    const qint64 number = dlg.m_nPointID;
    // Numbers below 1 are refused and the dialog stays open.
    if (number < 1) {
        Prompt::app(QStringLiteral("知识点编码不能小于1"));
        return false;
    }
    // An empty text becomes a default, for example "第7个知识点" for number 7.
    const QString text = dlg.m_strPoint.isEmpty() ? QStringLiteral("第%1个知识点").arg(number) : dlg.m_strPoint;
    const PointRecord point{0, theApp().m_nKeshiID, number, text, dlg.m_bZhongdian, dlg.m_bNandian};
    ContentStore::Outcome outcome = ContentStore::Outcome::Done;
    if (!Stored([&] { outcome = store().addPoint(theApp().m_nKemuID, point); }, QStringLiteral("添加数据失败")))
        return false;
    if (outcome == ContentStore::Outcome::Duplicate) {
        // The dialog stays with what was typed, for another number.
        Prompt::app(QStringLiteral("已存在知识点%1").arg(number));
        return false;
    }
    return true;
}

void CKeshiZhishidianPage::OnBnClickedEdit()
{
    if (!ListIsCurrent())
        return;
    const int item = m_listZhishidian->GetNextSelectedItem(-1);
    if (item < 0) {
        Prompt::app(QStringLiteral("请选择要编辑的条目！"));
        return;
    }
    auto isSet = [&](int column) {
        // The comparison ignores case, and any text other than "0" counts as set.
        return m_listZhishidian->GetItemText(item, column).compare(QLatin1String("0"), Qt::CaseInsensitive) != 0;
    };
    // A point keeps its number: a number changed in the dialog is not used.
    const qint64 number = PointNumber(item);
    const QString shown = m_listZhishidian->GetItemText(item, ColText);
    CAddZhishidianDlg dlg(this);
    dlg.m_nPointID = number;
    dlg.m_strPoint = shown;
    dlg.m_bZhongdian = isSet(ColZhongdian);
    dlg.m_bNandian = isSet(ColNandian);
    bool rowGone = false;
    // StoreEditedPoint passes rowGone on to Stored, so a vanished row still triggers the reload
    // below.
    dlg.setAcceptCheck([&] { return StoreEditedPoint(dlg, number, shown, rowGone); });
    if (dlg.exec() == QDialog::Accepted || rowGone)
        LoadZhishidianList();
}

bool CKeshiZhishidianPage::StoreEditedPoint(const CAddZhishidianDlg &dlg, qint64 number, const QString &shown,
                                            bool &rowGone)
{
    // A text left as it was shown is not written, so a point never entered stays so.
    const std::optional<QString> text
        = PlainText::same(dlg.m_strPoint, shown) ? std::nullopt : std::optional(dlg.m_strPoint);
    // The text is sent as nullopt when unchanged, but both flags are always written.
    return Stored([&] {
        store().updatePoint(theApp().m_nKemuID, theApp().m_nKeshiID, number, text, dlg.m_bZhongdian, dlg.m_bNandian);
    }, QStringLiteral("编辑数据失败"), &rowGone);
}

void CKeshiZhishidianPage::OnBnClickedDelete()
{
    if (!ListIsCurrent())
        return;
    const int item = m_listZhishidian->GetNextSelectedItem(-1);
    if (item < 0) {
        Prompt::app(QStringLiteral("请选择要删除的条目！"));
        return;
    }
    try {
        // InUse means questions remain under this point. The list is then left as it was.
        if (store().deletePoint(theApp().m_nKemuID, theApp().m_nKeshiID, PointNumber(item))
            == ContentStore::Outcome::InUse) {
            Prompt::app(QStringLiteral("请先删除此知识点中相关问题"));
            return;
        }
    } catch (const DbError &error) {
        ShowError(error.message(), QStringLiteral("删除数据失败"));
        return;
    }
    LoadZhishidianList();
}

void CKeshiZhishidianPage::OnBnClickedAddWenti()
{
    if (!ListIsCurrent() || !LessonChosen())
        return;
    // With nothing selected the last row is used, and an empty list opens nothing.
    const int rows = m_listZhishidian->GetItemCount();
    int row = m_listZhishidian->GetNextSelectedItem(-1);
    if (row < 0) {
        if (rows == 0)
            return;
        row = rows - 1;
    }
    OpenNewQuestion(row);
}

void CKeshiZhishidianPage::AddWentiToPoint(int number)
{
    if (!ListIsCurrent() || !LessonChosen())
        return;
    // RowOfPoint gives -1 when the number is not listed, for example when no point is current
    // (-1).
    const int row = m_navigator.RowOfPoint(number);
    if (row < 0) {
        Prompt::app(NoPointText());
        return;
    }
    OpenNewQuestion(row);
}

void CKeshiZhishidianPage::OpenNewQuestion(int row)
{
    // Making the row current, when allowed, keeps the questions page's point in step with the new
    // question.
    m_navigator.TakeRow(row);
    const qint64 number = PointNumber(row);
    MakePointCurrent(row);
    CRichEditDlg dlg(this, CRichEditDlg::NewQuestion);
    dlg.m_pNavigator = &m_navigator;
    dlg.m_strPoint = m_navigator.PointText(row);
    dlg.m_nCount = CountWenti(number);
    dlg.DoModal();
}

int CKeshiZhishidianPage::CountWenti(qint64 n)
{
    try {
        // Failures are reported here and counted as 0, so the presenter still opens.
        return m_navigator.CountWenti(n);
    } catch (const DbError &error) {
        ShowError(error.message(), QStringLiteral("获取答案失败"));
        return 0;
    }
}
