/*
 * Holds the current group and semester IDs, stores both before emitting, and signals the group
 * change first, then the semester change.
 */
#include "RecordsSelection.h"

void RecordsSelection::setCurrent(int groupId, int classId)
{
    const bool groupMoved = groupId != m_nGroupID;
    const bool semesterMoved = classId != m_nClassID;
    m_nGroupID = groupId;
    m_nClassID = classId;
    if (groupMoved)
        emit groupChanged(groupId);
    if (semesterMoved)
        emit semesterChanged(classId);
}

void RecordsSelection::noteStudentsChanged() { emit studentsChanged(m_nGroupID); }
