/*
 * Maps each grading result to its score, sounds and feedback, and applies grades and absences as
 * deltas. Each delta goes through addToStudent, which moves the lesson score, total and group
 * score together.
 */
#include "RollCallScoring.h"

#include "Points.h"

namespace RollCallScoring {

std::optional<GradeRule> gradeRule(int result, const RollCallSettings &settings)
{
    switch (result) {
    case kGradeQuiteRight:
        return GradeRule{settings.m_nQuiteRightScore, {}, QStringLiteral("guzhang2.wav"), Feedback::ManFen};
    case kGradeRight:
        return GradeRule{settings.m_nRightScore, {}, QStringLiteral("guzhang1.wav"), Feedback::GuLi};
    case kGradeWrong:
        return GradeRule{settings.m_nWrongScore, QStringLiteral("cuowu1.wav"), QStringLiteral("guzhang1.wav"),
                         Feedback::YongQi};
    default:
        return std::nullopt;
    }
}

bool addToStudent(RollCallTables &tables, int group, int number, qint64 delta)
{
    if (!tables.hasStudent(group, number))
        return false;
    // Student k is held at index k - 1 in each list.
    const qsizetype i = number - 1;
    int &lesson = tables.m_vecLessonScore[group][i];
    lesson = Points::add(lesson, delta);
    // Totals start within a score's limits and a grade moves them by less than 2^33: no 64-bit
    // sum comes near its own limits.
    tables.m_vecTotalScore[group][i] += delta;
    tables.m_nGroupScore[group] += delta;
    tables.m_bGraded = true;
    return true;
}

bool applyGrade(RollCallTables &tables, int group, int number, int gradeScore, int basicScore)
{
    // The difference is taken in 64 bits, so no pair of ints can overflow it. A grade of 5 with
    // base 3 adds 2.
    return addToStudent(tables, group, number, static_cast<qint64>(gradeScore) - basicScore);
}

bool applyAbsence(RollCallTables &tables, int group, int number, int basicScore)
{
    // Only an exact 0 stops it. With base 3, a lesson score of 3 goes to 0, and a further absence
    // returns false and changes nothing.
    if (!tables.hasStudent(group, number) || tables.m_vecLessonScore[group].at(number - 1) == 0)
        return false;
    return addToStudent(tables, group, number, -static_cast<qint64>(basicScore));
}

} // namespace RollCallScoring
