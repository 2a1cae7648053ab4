#pragma once

#include "core/RecordsSelection.h"
#include "core/StudentStore.h"

#include "controls/CTabSheet.h"
#include "platform/base/Database.h"

#include <QWidget>

#include <functional>

class CListCtrlCl;

// What the records window's pages share: the window's selection they follow, its student
// connection, the store on it, and how they report its failures.
class RecordsPage : public QWidget, public CTabPage {
    Q_OBJECT

public:
    RecordsPage(RecordsSelection &selection, const DatabaseConnection &connection, QWidget *parent);

    // The records window's connection; handed over again when the window opens the file anew.
    DatabaseConnection m_pConnection;

    // Whether a group or semester is current (its ID above 0). While none is (every semester
    // deleted, or none imported yet) the roster and score pages' buttons say so and do nothing.
    static bool chosen(int id);
    // The row of the list whose student has that number; -1 when none has.
    static int rowOfNumber(const CListCtrlCl &list, qint64 number);
    // The number of the student a row stands for.
    static qint64 numberAt(const CListCtrlCl &list, int item);
    // Green rows with cyan text, the first column darker, the third in yellow, and a tall
    // green header with orange titles: set after the list's columns exist.
    static void applyListLook(CListCtrlCl &list);

    // The caption of a failure to read what a page shows.
    static QString readFailedCaption(); // "更新数据失败！"

    // The store on the page's connection. A page given no connection fails as one on an
    // unopened database does, with a message instead of a crash.
    StudentStore store() const;
    // How every failure of the store is told: a box owned by the page, with the failure's
    // text and the caption of the operation tried.
    void ShowError(const QString &text, const QString &caption);
    // Runs an operation on the store; false, after its failure was shown under the caption.
    bool Stored(const std::function<void()> &operation, const QString &caption);

protected:
    RecordsSelection &m_selection;
};
