#pragma once

#include "RecordsPage.h"
#include "core/GroupSelection.h"

#include <functional>
#include <optional>

class CListCtrlEx;
class QPlainTextEdit;

// The groups page: every semester of every group with its roll-call tick. A click makes a
// row's group and semester the records window's current ones; the head count it shows is of
// the current group, counted again whenever its students change.
class CStuBanjiPage : public RecordsPage {
    Q_OBJECT

public:
    enum ControlId { IDC_IMPORT = 1, IDC_ADD_SEMESTER = 4, IDC_EDIT = 2, IDC_DELETE = 3, IDC_LIST = 1051, IDC_INFO = 1000 };

    CStuBanjiPage(
        RecordsSelection &selection, const DatabaseConnection &connection, QWidget *parent = nullptr);

    bool OnInitDialog() override;
    void RefreshGroupList();

    void OnNMClickList(int item);
    void OnCheckAllChanged();
    void OnBnClickedEdit();
    void OnBnClickedDelete();
    void OnBnClickedImportGroup();
    void OnBnClickedAddSemester();

    CListCtrlEx *m_listGroups = nullptr;
    QString m_strInfo;
    // The list shows the semesters of the file: its last reading came through.
    bool m_bListRead = false;
    // Given by the records window: after an opening that failed, opens again before a group
    // is imported (saying why, when it still cannot). True with a connection.
    std::function<bool()> m_ensureConnection;

signals:
    // A group was imported and is current, with its first semester.
    void groupImported();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<GroupSelection::Row> rowAt(int item) const;
    std::optional<GroupSelection::Row> firstSelectedRow() const;
    QList<GroupSelection::Row> allRows() const;
    void setRowTexts(int item, const GroupSelection::Row &row);
    void showInfo();
    // Marks the current semester's row alone: the one whose students the other tabs show.
    void markCurrentRow();
    void OnGroupChanged(int groupId);
    void OnStudentsChanged(int groupId);

    QPlainTextEdit *m_editInfo = nullptr;
    // The group whose head count m_strInfo holds, 0 for none.
    int m_nInfoGroup = 0;
};
