/*
 * Lists the subjects from the store and lets the teacher add, rename and delete them, each through
 * a CKemuPage_Add dialog whose accept check writes to the store before the dialog closes. Every
 * change that succeeds ends in LoadKemuList, which rebuilds the rows, selects the last one and
 * publishes its ID through ContentSelection::setSubject. A load with no database, a failed read or
 * no subjects leaves subject -1 current instead. OnInitDialog creates m_listKemu, so it must run
 * before any other member is called.
 */
#include "CKemuPage.h"

#include "CKemuPage_Add.h"
#include "ContentSelection.h"
#include "core/PlainText.h"

#include "controls/CListCtrlCl.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Prompt.h"

#include <QPushButton>

CKemuPage::CKemuPage(QWidget *parent)
    : ContentPage(parent)
{
    // The object name is "page" followed by IDD, for example "page191".
    setObjectName(QStringLiteral("page%1").arg(IDD));
}

bool CKemuPage::OnInitDialog()
{
    const DialogTemplate tmpl(this, QStringLiteral("MS Shell Dlg"), 8, 760, 367);
    m_listKemu = new CListCtrlCl(this);
    m_listKemu->setObjectName(QStringLiteral("list%1").arg(IDC_LIST));
    // List and buttons end inside the question browser's tab, which is lower than this
    // page's template.
    tmpl.place(m_listKemu, 7, 7, 475, 322);
    // Every button sits on the same row, at y 333 and height 14; only the ID, caption, x, width
    // and handler differ from one call to the next.
    auto button = [&](int id, const QString &caption, int x, int width, void (CKemuPage::*handler)()) {
        QPushButton *b = tmpl.addButton(this, id, caption, x, 333, width, 14);
        connect(b, &QPushButton::clicked, this, handler);
    };
    button(IDC_ADD, QStringLiteral("增加课目"), 112, 50, &CKemuPage::OnBnClickedAdd);
    button(IDC_EDIT, QStringLiteral("编辑课目"), 195, 50, &CKemuPage::OnBnClickedEdit);
    button(IDC_DELETE, QStringLiteral("删除选定课目"), 280, 74, &CKemuPage::OnBnClickedDelete);

    // The name column takes the whole client width, and the ID column's width of 0 keeps the ID in
    // each row without showing it.
    m_listKemu->InsertColumn(ColName, QStringLiteral("课目"), ReportListView::LVCFMT_CENTER,
                             m_listKemu->GetClientRect().width());
    m_listKemu->InsertColumn(ColId, QStringLiteral("ID"), ReportListView::LVCFMT_LEFT, 0);
    ContentListLook::subjectsAndLessons().applyTo(*m_listKemu);
    connect(m_listKemu, &ReportListView::NMClick, this, &CKemuPage::OnNMClickList);
    connect(m_listKemu, &ReportListView::NMDblclk, this, &CKemuPage::OnNMClickList);
    TakeClicksBelowRows(*m_listKemu);

    LoadKemuList();
    return true;
}

void CKemuPage::LoadKemuList()
{
    // Counts every call, including those that end early.
    ++m_nLoadCount;
    // The rows are cleared before any check, so a load that fails or finds nothing leaves no rows
    // from an earlier load.
    m_listKemu->DeleteAllItems();
    if (!HasDatabase()) {
        ContentSelection::setSubject(-1);
        return;
    }
    QList<SubjectRecord> subjects;
    try {
        subjects = store().subjects();
    } catch (const DbError &error) {
        ShowError(error.message(), QStringLiteral("更新数据失败！"));
        ContentSelection::setSubject(-1);
        return;
    }
    if (subjects.isEmpty()) {
        Prompt::app(QStringLiteral("数据库为空"));
        ContentSelection::setSubject(-1);
        return;
    }
    for (int n = 0; n < subjects.size(); ++n) {
        const SubjectRecord &subject = subjects.at(n);
        // An unnamed subject shows NotEnteredText(). The ID goes into the hidden column and also
        // into the item data that SubjectId reads.
        m_listKemu->InsertItem(n, subject.name.value_or(NotEnteredText()));
        m_listKemu->SetItemText(n, ColId, QString::number(subject.id));
        m_listKemu->SetItemData(n, subject.id);
    }
    // The highest subject is current after every load.
    const int last = static_cast<int>(subjects.size()) - 1;
    m_listKemu->SetItemSelected(last, true);
    ContentSelection::setSubject(subjects.last().id);
}

void CKemuPage::OnBnClickedAdd()
{
    // An empty m_ensureConnection skips this check.
    if (m_ensureConnection && !m_ensureConnection())
        return;
    CKemuPage_Add dlg(this);
    // Stored at "确定", so that a failure keeps the dialog with the name typed.
    dlg.setAcceptCheck([&] {
        return Stored([&] { store().addSubject(dlg.m_strKemu); }, QStringLiteral("更新数据失败！"));
    });
    // The list is reloaded only on acceptance, so the new subject is listed and, as the last row,
    // becomes current.
    if (dlg.exec() == QDialog::Accepted)
        LoadKemuList();
}

void CKemuPage::OnBnClickedEdit()
{
    // Passing -1 gives the first selected row, or -1 when none is selected.
    const int item = m_listKemu->GetNextSelectedItem(-1);
    if (item < 0) {
        Prompt::app(QStringLiteral("请选择要编辑的条目！"));
        return;
    }
    // The ID is read before the dialog opens, so the rename goes to the row that was selected at
    // the click.
    const int kemuID = SubjectId(item);
    const QString shown = m_listKemu->GetItemText(item, ColName);
    CKemuPage_Add dlg(this);
    dlg.m_strKemu = shown;
    bool rowGone = false;
    dlg.setAcceptCheck([&] {
        // A name left as it was shown is not written, so a subject never named keeps no name.
        if (PlainText::same(dlg.m_strKemu, shown))
            return true;
        return Stored([&] { store().renameSubject(kemuID, dlg.m_strKemu); }, QStringLiteral("编辑数据失败"),
                      &rowGone);
    });
    // When Stored reports that the row is gone, the list is reloaded even though the dialog was
    // canceled.
    if (dlg.exec() == QDialog::Accepted || rowGone)
        LoadKemuList();
}

void CKemuPage::OnBnClickedDelete()
{
    const int item = m_listKemu->GetNextSelectedItem(-1);
    if (item < 0) {
        Prompt::app(QStringLiteral("请选择要删除的课目！"));
        return;
    }
    const int kemuID = SubjectId(item);
    try {
        // InUse means lessons remain. The prompt names the subject's lesson table and nothing is
        // reloaded.
        if (store().deleteSubject(kemuID) == ContentStore::Outcome::InUse) {
            Prompt::app(QStringLiteral("请先删除%1中的课时").arg(ContentStore::lessonTable(kemuID)));
            return;
        }
    } catch (const DbError &error) {
        ShowError(error.message(), QStringLiteral("删除数据失败"));
        return;
    }
    LoadKemuList();
}

int CKemuPage::SubjectId(int row) const
{
    // The row key is narrowed from qint64 to int.
    return static_cast<int>(RowKey(*m_listKemu, row));
}

void CKemuPage::OnNMClickList(int item)
{
    const int row = TakeClickedRow(*m_listKemu, item);
    // A row below zero clears the current subject.
    ContentSelection::setSubject(row < 0 ? -1 : SubjectId(row));
}
