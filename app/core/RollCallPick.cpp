/*
 * Random draws for the roll-call: a student within one group, a group among those with students,
 * and a pick sound's file name, each taken as RandomSource::next() modulo the number of choices.
 */
#include "RollCallPick.h"

#include "platform/base/RandomSource.h"

#include <QList>

namespace RollCallPick {

Draw drawStudent(const RollCallTables &tables, int group)
{
    Draw d;
    if (group < 0 || group >= RollCallTables::kMaxGroups)
        return d;
    const int count = tables.m_nGroupCount[group];
    if (count <= 0)
        return d;
    // With a count of 3 and next() giving 7, the number is 7 % 3 + 1 = 2. The name and total are
    // filled only when every list reaches that number.
    d.number = RandomSource::next() % count + 1;
    d.groupScore = tables.groupScore(group);
    if (tables.hasStudent(group, d.number)) {
        d.name = tables.m_vecNames[group].at(d.number - 1);
        d.total = tables.totalScore(group, d.number);
    }
    return d;
}

int randomGroupWithStudents(const RollCallTables &tables)
{
    QList<int> groups;
    for (int g = 0; g < RollCallTables::kMaxGroups; ++g) {
        if (tables.hasStudents(g))
            groups.append(g);
    }
    if (groups.isEmpty())
        return -1;
    return groups.at(RandomSource::next() % groups.size());
}

QString pickSoundName()
{
    return QStringLiteral("%1.wav").arg(RandomSource::next() % kPickSounds + 1);
}

} // namespace RollCallPick
