/*
 * Shared helpers for the records pages. store() wraps the page's connection, and Stored runs a
 * store operation, showing any DbError in a box with the given caption. chosen guards actions that
 * need a group. The list helpers map rows to the student numbers kept as item data, and
 * applyListLook sets the lists' shared colours and sizes.
 */
#include "RecordsPage.h"

#include "core/StudentDatabase.h"

#include "controls/CListCtrlCl.h"
#include "platform/gui/Prompt.h"

namespace {
constexpr int kRowHeight = 24;
const QColor kListBack(104, 155, 104);
} // namespace

RecordsPage::RecordsPage(RecordsSelection &selection, const DatabaseConnection &connection, QWidget *parent)
    : QWidget(parent)
    , m_pConnection(connection)
    , m_selection(selection)
{
}

QString RecordsPage::readFailedCaption() { return QStringLiteral("更新数据失败！"); }

StudentStore RecordsPage::store() const
{
    // Throwing DbError here means Stored reports a missing connection like any other store
    // failure.
    if (!m_pConnection)
        throw DbError(Database::notOpenText(StudentDatabase::fileName()));
    return StudentStore(*m_pConnection);
}

void RecordsPage::ShowError(const QString &text, const QString &caption)
{
    Prompt::box(this, text, caption, Prompt::OkOnly, Prompt::NoIcon);
}

bool RecordsPage::Stored(const std::function<void()> &operation, const QString &caption)
{
    try {
        // Only DbError is caught here; any other exception leaves this method.
        operation();
    } catch (const DbError &error) {
        ShowError(error.message(), caption);
        return false;
    }
    return true;
}

bool RecordsPage::chosen(int id)
{
    // Only an ID above zero counts as chosen.
    if (id > 0)
        return true;
    Prompt::app(QStringLiteral("请先在“选择小组”中选择或导入一个小组"));
    return false;
}

int RecordsPage::rowOfNumber(const CListCtrlCl &list, qint64 number)
{
    // A linear scan that returns the first row with that number, or -1 when no row has it.
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (list.GetItemData(row) == number)
            return row;
    }
    return -1;
}

qint64 RecordsPage::numberAt(const CListCtrlCl &list, int item) { return list.GetItemData(item); }

void RecordsPage::applyListLook(CListCtrlCl &list)
{
    // These styles are added to the list's existing ones rather than replacing them.
    list.SetExtendedStyle(
        list.GetExtendedStyle() | ReportListView::LVS_EX_GRIDLINES | ReportListView::LVS_EX_FULLROWSELECT);
    list.SetBkColor(kListBack);
    list.SetColumnBackColor(0, QColor(100, 150, 20));
    list.SetColumnBackColor(1, kListBack);
    list.SetColumnBackColor(2, kListBack);
    list.SetColumnTextColor(2, QColor(255, 255, 100));
    list.m_crText = QColor(0, 255, 255);
    list.m_nFontHeight = 15;
    list.m_nFontWidth = 0;
    CHeaderCtrlCl &header = list.m_Header;
    header.m_nR = 100;
    header.m_nG = 255;
    header.m_nB = 100;
    header.m_nGradient = 8;
    header.m_fHeightFactor = 1.5f;
    header.m_nFontHeight = 16;
    header.m_nFontWidth = 0;
    header.m_crText = QColor(255, 200, 100);
    list.SetRowHeight(kRowHeight);
}
