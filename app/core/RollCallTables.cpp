/*
 * Housekeeping and queries over the per-group arrays: clearing one group or all of them, asking
 * whether any group is loaded, sizing the summary, checking that an address reaches a student, and
 * reading the 64-bit scores held to a score's limits.
 */
#include "RollCallTables.h"

#include "Points.h"

#include <algorithm>

void RollCallTables::clearGroup(int g)
{
    if (g < 0 || g >= kMaxGroups)
        return;
    m_vecRawLines[g].clear();
    m_nGroupScore[g] = 0;
    m_nGroupCount[g] = 0;
    m_nLessonCount[g] = 0;
    m_vecNames[g].clear();
    m_vecLessonScore[g].clear();
    m_vecTotalScore[g].clear();
    m_nCreditedScore[g] = 0;
    m_vecKeptLines[g].clear();
    m_fileBytes[g].clear();
    // Unmarking the group makes hasStudents false for it and keeps it out of hasLoadedGroup.
    m_bLoaded[g] = false;
}

void RollCallTables::clearAll()
{
    for (int g = 0; g < kMaxGroups; ++g)
        clearGroup(g);
    m_nGroupsAsked = 0;
    // Resetting m_bGraded here means hasUnsavedGrades reports nothing after a full clear.
    m_bGraded = false;
}

bool RollCallTables::hasLoadedGroup() const
{
    return std::find(m_bLoaded.begin(), m_bLoaded.end(), true) != m_bLoaded.end();
}

int RollCallTables::summaryPlaces() const
{
    // The count starts from the groups asked for, held to 0..kMaxGroups, and then widens to the
    // highest loaded group beyond them. Asked for 3 with index 4 loaded gives 5.
    int places = std::clamp(m_nGroupsAsked, 0, kMaxGroups);
    for (int g = places; g < kMaxGroups; ++g) {
        if (m_bLoaded[g])
            places = g + 1;
    }
    return places;
}

bool RollCallTables::hasStudents(int group) const
{
    return group >= 0 && group < kMaxGroups && m_bLoaded[group] && m_nGroupCount[group] > 0;
}

bool RollCallTables::hasStudent(int group, int number) const
{
    // The lengths of all three lists are checked as well as the count, so a count larger than any
    // list never indexes past it.
    return group >= 0 && group < kMaxGroups && number >= 1 && number <= m_nGroupCount[group]
        && number <= m_vecNames[group].size() && number <= m_vecTotalScore[group].size()
        && number <= m_vecLessonScore[group].size();
}

int RollCallTables::groupScore(int group) const
{
    return group >= 0 && group < kMaxGroups ? Points::clamp(m_nGroupScore[group]) : 0;
}

int RollCallTables::totalScore(int group, int number) const
{
    if (group < 0 || group >= kMaxGroups || number < 1 || number > m_vecTotalScore[group].size())
        return 0;
    return Points::clamp(m_vecTotalScore[group].at(number - 1));
}
