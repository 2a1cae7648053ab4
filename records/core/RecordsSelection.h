#pragma once

#include <QObject>

// The group and semester the records window's pages show, and the one way they change: each
// page is handed it when it is built and follows what it tells, so that no page shows a
// count, a list or a photo another page has changed.
class RecordsSelection : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // 小组ID of the current group, the number of its 小组表; 0 for none.
    int groupId() const { return m_nGroupID; }
    // ClassInfo.ID of the current semester, the number of its 课堂成绩表; 0 for none.
    int classId() const { return m_nClassID; }

    // Makes them current; what changed is told.
    void setCurrent(int groupId, int classId);
    // The current group's students were added, edited, renumbered or deleted.
    void noteStudentsChanged();

signals:
    void groupChanged(int groupId);
    // Another semester, of the same group or with another group (after groupChanged).
    void semesterChanged(int classId);
    void studentsChanged(int groupId);

private:
    int m_nGroupID = 0;
    int m_nClassID = 0;
};
