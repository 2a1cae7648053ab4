/*
 * The shared side of the question browser's pages: fixed prompt texts, the store on the page's
 * connection, error boxes around writes, click handling for the report lists and the next number
 * to offer, plus the two list looks. A write goes through Stored, which turns any DbError into a
 * box under the operation's caption and notes a RowGoneError through rowGone. A press or
 * double-click below a list's rows is caught by the page's filter on the list's viewport and sent
 * on as the list's click on row -1, which TakeClickedRow turns into the last row.
 */
#include "ContentPage.h"

#include "controls/CListCtrlCl.h"
#include "platform/gui/Prompt.h"

#include <QMouseEvent>

#include <limits>

QString ContentPage::NotEnteredText()
{
    return QStringLiteral("还未录入，请重新编辑此项");
}

QString ContentPage::NoLessonText()
{
    return QStringLiteral("请先在“选择课时”中选择课时");
}

QString ContentPage::NoPointText()
{
    return QStringLiteral("请先在“本课知识点”中选择知识点");
}

bool ContentPage::HasDatabase() const
{
    // Both a connection object and an open one are needed; a connection that exists but failed to
    // open counts as none.
    return m_pConnection && m_pConnection->isOpen();
}

ContentStore ContentPage::store() const
{
    // Throwing here rather than returning lets a caller inside Stored report it like any other
    // database failure.
    if (!m_pConnection)
        throw DbError(ContentStore::notOpenText());
    return ContentStore(*m_pConnection);
}

void ContentPage::ShowError(const QString &text, const QString &caption)
{
    Prompt::box(this, text, caption, Prompt::OkOnly, Prompt::NoIcon);
}

bool ContentPage::Stored(const std::function<void()> &write, const QString &caption, bool *rowGone)
{
    try {
        write();
    } catch (const DbError &error) {
        ShowError(error.message(), caption);
        // Only a row found gone sets the flag; other failures leave *rowGone as the caller set it,
        // never reset to false.
        if (rowGone && dynamic_cast<const RowGoneError *>(&error))
            *rowGone = true;
        return false;
    }
    return true;
}

int ContentPage::TakeClickedRow(ReportListView &list, int item)
{
    // A row index 0 or above is a real row; -1 comes from the filter below.
    if (item >= 0)
        return item;
    const int count = list.GetItemCount();
    // With no rows there is nothing to take, and the selection is left alone.
    if (count == 0)
        return -1;
    list.clearSelection();
    // Example: with 3 rows, a click below them clears the selection, selects row 2 and returns 2.
    list.SetItemSelected(count - 1, true);
    return count - 1;
}

void ContentPage::TakeClicksBelowRows(ReportListView &list)
{
    list.viewport()->installEventFilter(this);
}

bool ContentPage::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // The filter is on the viewport, whose parent is the list view; for any other watched
        // object the cast yields null and the event passes on.
        auto list = qobject_cast<ReportListView *>(watched->parent());
        auto mouse = static_cast<QMouseEvent *>(event);
        // Only a left-button press or double-click on no row is taken; clicks on rows and other
        // buttons reach the view as usual.
        if (list && mouse->button() == Qt::LeftButton && list->HitTest(mouse->position().toPoint()) < 0) {
            if (type == QEvent::MouseButtonPress)
                emit list->NMClick(-1);
            else
                emit list->NMDblclk(-1);
            // The event is consumed, so the view never sees the press.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

qint64 ContentPage::RowKey(const ReportListView &list, int item)
{
    return list.GetItemData(item);
}

qint64 ContentPage::NextNumber(const ReportListView &list)
{
    const int rows = list.GetItemCount();
    const qint64 last = rows == 0 ? 0 : RowKey(list, rows - 1);
    // Example: rows keyed 1, 2, 5 offer 6, an empty list offers 1; at the largest qint64 the last
    // key is offered again rather than overflowing.
    return last < std::numeric_limits<qint64>::max() ? last + 1 : last;
}

void ContentListLook::applyTo(CListCtrlCl &list) const
{
    // The two flags are added to the list's current extended style, not put in its place.
    list.SetExtendedStyle(list.GetExtendedStyle() | ReportListView::LVS_EX_GRIDLINES
                          | ReportListView::LVS_EX_FULLROWSELECT);
    for (const auto &[column, color] : columnBackColors)
        list.SetColumnBackColor(column, color);
    list.SetBkColor(background);
    list.m_nRowHeight = rowHeight;
    list.m_Header.m_fHeightFactor = headerHeightFactor;
    list.m_Header.m_nFontHeight = headerFontHeight;
    list.m_Header.m_nFontWidth = headerFontWidth;
    list.m_Header.m_crText = headerText;
    list.m_Header.m_nR = gradientR;
    list.m_Header.m_nG = gradientG;
    list.m_Header.m_nB = gradientB;
    list.m_Header.m_nGradient = gradientStep;
    list.m_crText = text;
    list.m_nFontHeight = fontHeight;
    list.m_nFontWidth = fontWidth;
    // Called after every value above is set, so that the new heights and fonts are laid out
    // together.
    list.RefreshLayout();
}

ContentListLook ContentListLook::subjectsAndLessons()
{
    ContentListLook look;
    look.columnBackColors = {{0, QColor(10, 150, 20)}};
    look.background = QColor(50, 10, 10);
    // Rows of 25 pixels, against the 100 of textRows, since these lists hold short names.
    look.rowHeight = 25;
    look.headerHeightFactor = 1.5f;
    look.headerFontHeight = 16;
    look.headerText = QColor(255, 200, 100);
    look.gradientR = 100;
    look.gradientG = 255;
    look.gradientB = 100;
    look.gradientStep = 8;
    look.text = QColor(0, 255, 255);
    look.fontHeight = 15;
    return look;
}

ContentListLook ContentListLook::textRows(const QColor &firstColumn)
{
    ContentListLook look;
    // Column 0 takes the caller's colour; column 1, the texts' column, is always the same brown.
    look.columnBackColors = {{0, firstColumn}, {1, QColor(204, 153, 102)}};
    look.background = QColor(144, 144, 144);
    look.rowHeight = 100;
    look.headerHeightFactor = 1.5f;
    look.headerFontHeight = 16;
    look.headerText = QColor(255, 200, 100);
    look.gradientR = 100;
    look.gradientG = 255;
    look.gradientB = 100;
    look.gradientStep = 5;
    look.text = QColor(10, 10, 10);
    look.fontHeight = 20;
    return look;
}
