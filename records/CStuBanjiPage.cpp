/*
 * A page listing every semester of every group, each with a tick box. `RefreshGroupList` reads the
 * semesters from the store and lets `GroupSelection::list` pick the ticks, the marked row and the
 * current ids, which it hands to the shared `RecordsSelection`. A click goes through
 * `GroupSelection::click`, which may store a tick, move the current group and semester, and return
 * a head count for the side box. `m_nInfoGroup` records whose count is shown: a change of group
 * clears it, and a change of students re-reads it. The buttons hand their work to
 * `GroupPageActions` and refresh the list only when that reports success.
 */
#include "CStuBanjiPage.h"

#include "GroupPageActions.h"

#include "controls/CListCtrlEx.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Prompt.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int kRowHeight = 24;
constexpr quint32 kGridAndFullRow = 0x21;
enum Column { ColTick = 0, ColYear = 1, ColGroup = 2, ColSemester = 3 };

} // namespace

CStuBanjiPage::CStuBanjiPage(
    RecordsSelection &selection, const DatabaseConnection &connection, QWidget *parent)
    : RecordsPage(selection, connection, parent)
{
    setObjectName(QStringLiteral("pageBanji"));
    connect(&m_selection, &RecordsSelection::groupChanged, this, &CStuBanjiPage::OnGroupChanged);
    connect(&m_selection, &RecordsSelection::studentsChanged, this, &CStuBanjiPage::OnStudentsChanged);
}

bool CStuBanjiPage::OnInitDialog()
{
    const DialogTemplate tmpl(this, QStringLiteral("MS Shell Dlg"), 8, 735, 310);
    auto button = [&](int id, const QString &caption, int x, void (CStuBanjiPage::*handler)()) {
        auto b = new QPushButton(caption, this);
        // Each button's object name is built from its `ControlId`, for example "button4" for
        // adding a semester.
        b->setObjectName(QStringLiteral("button%1").arg(id));
        // A little higher than the template: the records window's tab ends above its foot.
        tmpl.place(b, x, 281, 50, 14);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    button(IDC_IMPORT, QStringLiteral("导入小组"), 51, &CStuBanjiPage::OnBnClickedImportGroup)->setDefault(true);
    button(IDC_ADD_SEMESTER, QStringLiteral("增加学期"), 123, &CStuBanjiPage::OnBnClickedAddSemester);
    button(IDC_EDIT, QStringLiteral("编辑"), 203, &CStuBanjiPage::OnBnClickedEdit);
    button(IDC_DELETE, QStringLiteral("删除"), 319, &CStuBanjiPage::OnBnClickedDelete);

    m_listGroups = new CListCtrlEx(this);
    m_listGroups->setObjectName(QStringLiteral("list1051"));
    m_listGroups->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tmpl.place(m_listGroups, 7, 7, 515, 271);
    m_editInfo = new QPlainTextEdit(this);
    m_editInfo->setObjectName(QStringLiteral("edit1000"));
    m_editInfo->setReadOnly(true);
    m_editInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    tmpl.place(m_editInfo, 530, 20, 186, 89);

    m_listGroups->AddColumn(ColTick, QString(), 0, 20);
    m_listGroups->AddColumn(ColYear, QStringLiteral("入学年"), 0, 90);
    m_listGroups->AddColumn(ColGroup, QStringLiteral("小组"), 0, 90);
    // The last column takes what is left of the client width after the first three (20 + 90 + 90 =
    // 200).
    m_listGroups->AddColumn(ColSemester, QStringLiteral("学期"), 0, m_listGroups->GetClientRect().width() - 200);
    m_listGroups->SetExtendedStyle(m_listGroups->GetExtendedStyle() | kGridAndFullRow);
    m_listGroups->SetRowHeight(kRowHeight);

    // A negative item is ignored here; a press below the rows reaches `OnNMClickList` through the
    // event filter instead.
    connect(m_listGroups, &CListCtrlEx::NMClick, this, [this](int item) {
        if (item >= 0)
            OnNMClickList(item);
    });
    connect(m_listGroups, &CListCtrlEx::checkAllChanged, this, &CStuBanjiPage::OnCheckAllChanged);
    // The list drops a press below its rows; the page still treats it as a click on the last row.
    m_listGroups->viewport()->installEventFilter(this);

    RefreshGroupList();
    return true;
}

bool CStuBanjiPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_listGroups->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto mouse = static_cast<QMouseEvent *>(event);
        // Only a left press that hits no row counts. The event is still passed on, so the list
        // handles it as usual.
        if (mouse->button() == Qt::LeftButton && m_listGroups->HitTest(mouse->position().toPoint()) < 0)
            OnNMClickList(-1);
    }
    return QWidget::eventFilter(watched, event);
}

void CStuBanjiPage::RefreshGroupList()
{
    // Header, rows, item data and items are all cleared before reading. `m_bListRead` stays false
    // until a read succeeds, so an empty list after a failure can be told from an empty file.
    m_listGroups->m_Header.OnReset();
    m_listGroups->m_vecRows.clear();
    m_listGroups->FreeItemData();
    m_listGroups->DeleteAllItems();
    m_bListRead = false;
    // Without an open file the window has said why; the list stays empty without a word.
    if (!m_pConnection || !m_pConnection->isOpen())
        return;
    QList<SemesterRecord> semesters;
    try {
        // A read error is shown under the read-failed caption; the list stays empty and the
        // current ids are left unchanged.
        semesters = store().semesters();
    } catch (const DbError &error) {
        ShowError(error.message(), readFailedCaption());
        return;
    }
    m_bListRead = true;
    const GroupSelection::Listing listing
        = GroupSelection::list(semesters, m_selection.groupId(), m_selection.classId());
    for (int i = 0; i < listing.rows.size(); ++i) {
        const GroupSelection::Row &row = listing.rows.at(i);
        m_listGroups->InsertCheckRow(i, 0, row.ticked);
        // The row id kept as item data is what `rowAt` returns and what `markCurrentRow` compares
        // with the current class id.
        m_listGroups->SetItemData(i, row.id);
        setRowTexts(i, row);
    }
    if (listing.selectedRow >= 0)
        m_listGroups->SetItemSelected(listing.selectedRow, true);
    // When the current semester is gone the last row's takes its place, and the roster tab
    // then shows that semester's group: its buttons act on the current group.
    m_selection.setCurrent(listing.groupId, listing.classId);
}

void CStuBanjiPage::OnGroupChanged(int groupId)
{
    // A head count is shown only of the current group.
    if (m_nInfoGroup == groupId)
        return;
    // Another group became current: its count is not read here, only when one of its rows is
    // clicked.
    m_nInfoGroup = 0;
    m_strInfo.clear();
    showInfo();
}

void CStuBanjiPage::OnStudentsChanged(int groupId)
{
    // Only a count already shown is read again, and only for its own group.
    if (m_nInfoGroup == 0 || m_nInfoGroup != groupId)
        return;
    try {
        m_strInfo = store().headCount(groupId).text();
    } catch (const DbError &) {
        // No count that may be wrong; a click on the group reads it again and says why not.
        m_nInfoGroup = 0;
        m_strInfo.clear();
    }
    showInfo();
}

void CStuBanjiPage::setRowTexts(int item, const GroupSelection::Row &row)
{
    m_listGroups->SetItemText(item, ColYear, row.year);
    m_listGroups->SetItemText(item, ColGroup, row.group);
    m_listGroups->SetItemText(item, ColSemester, row.semester);
}

std::optional<GroupSelection::Row> CStuBanjiPage::rowAt(int item) const
{
    // No selection (-1) or an index past the end gives no row; the `GroupPageActions` calls
    // receive that as an empty optional.
    if (item < 0 || item >= m_listGroups->GetItemCount())
        return std::nullopt;
    GroupSelection::Row row;
    row.ticked = m_listGroups->IsRowChecked(item);
    row.year = m_listGroups->GetItemText(item, ColYear);
    row.group = m_listGroups->GetItemText(item, ColGroup);
    row.semester = m_listGroups->GetItemText(item, ColSemester);
    row.id = static_cast<int>(m_listGroups->GetItemData(item));
    return row;
}

std::optional<GroupSelection::Row> CStuBanjiPage::firstSelectedRow() const
{
    return rowAt(m_listGroups->GetNextSelectedItem(-1));
}

QList<GroupSelection::Row> CStuBanjiPage::allRows() const
{
    QList<GroupSelection::Row> rows;
    for (int i = 0; i < m_listGroups->GetItemCount(); ++i)
        rows << *rowAt(i);
    return rows;
}

void CStuBanjiPage::OnNMClickList(int item)
{
    if (item < 0) {
        const int count = m_listGroups->GetItemCount();
        if (count == 0)
            return;
        // A press below the rows acts on the last row: with 5 rows, item 4 is selected and handled
        // as clicked. An empty list ignores the press.
        item = count - 1;
        m_listGroups->SetItemSelected(item, true);
    }
    const GroupSelection::Row row = *rowAt(item);
    GroupSelection::Click click;
    if (!Stored(
            [&] {
                click = GroupSelection::click(store(), row, m_selection.groupId(), m_selection.classId());
            },
            readFailedCaption())) {
        // The click could not be read, so the marking returns to the semester that is still
        // current.
        markCurrentRow();
        return;
    }
    // A tick the database stored replaces the state the check box was left in.
    if (click.storedTick)
        m_listGroups->SetRowChecked(item, *click.storedTick);
    m_selection.setCurrent(click.groupId, click.classId);
    // A row the file did not let become current is not left marked as if it were.
    if (click.classId != row.id)
        markCurrentRow();
    if (click.info) {
        // The count is kept together with its group, so the selection signals above know when it
        // applies.
        m_nInfoGroup = click.groupId;
        m_strInfo = *click.info;
        showInfo();
    }
    if (!click.error.isEmpty())
        ShowError(click.error, readFailedCaption());
}

void CStuBanjiPage::markCurrentRow()
{
    // Only the first row whose id equals the current class id is marked; if no row has it, nothing
    // stays marked.
    m_listGroups->clearSelection();
    for (int item = 0; item < m_listGroups->GetItemCount(); ++item) {
        if (m_listGroups->GetItemData(item) == m_selection.classId()) {
            m_listGroups->SetItemSelected(item, true);
            return;
        }
    }
}

void CStuBanjiPage::showInfo()
{
    // CRLF line ends become '\n' for the text box.
    m_editInfo->setPlainText(QString(m_strInfo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CStuBanjiPage::OnCheckAllChanged()
{
    // Every row's tick is stored together; if that fails, the boxes return to how they were before
    // check-all.
    if (!GroupPageActions::StoreTicks(*this, allRows()))
        m_listGroups->RestoreChecksBeforeAll();
}

void CStuBanjiPage::OnBnClickedEdit()
{
    const int item = m_listGroups->GetNextSelectedItem(-1);
    // Only the edited row's texts change; the list is not read again.
    if (const auto renamed = GroupPageActions::EditSemester(*this, rowAt(item)))
        setRowTexts(item, *renamed);
}

void CStuBanjiPage::OnBnClickedDelete()
{
    // The list is read again only when the delete went through.
    if (GroupPageActions::DeleteSemester(*this, firstSelectedRow()))
        RefreshGroupList();
}

void CStuBanjiPage::OnBnClickedImportGroup()
{
    // With no callback set, the import goes ahead without reopening.
    if (m_ensureConnection && !m_ensureConnection())
        return;
    const std::optional<int> group = GroupPageActions::ImportGroup(*this);
    if (!group)
        return;
    // Current first, so that the list then marks its row; its number is also its first
    // semester's ID.
    m_selection.setCurrent(*group, *group);
    // The refresh runs after `setCurrent` because `GroupSelection::list` marks the row from the
    // current ids.
    RefreshGroupList();
    emit groupImported();
}

void CStuBanjiPage::OnBnClickedAddSemester()
{
    const int selected = m_listGroups->GetNextSelectedItem(-1);
    const auto added = GroupPageActions::AddSemester(*this, rowAt(selected), m_selection.groupId());
    if (!added)
        return;
    m_selection.setCurrent(added->groupId, added->classId);
    RefreshGroupList();
    // Selects the row just below the one selected before, if the refreshed list has it. For
    // example, a selection at 2 moves to 3; with no selection (-1), the first row is chosen.
    if (selected + 1 < m_listGroups->GetItemCount())
        m_listGroups->SetItemSelected(selected + 1, true);
}
