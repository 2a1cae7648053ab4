/*
 * Runs one lesson of the roll-call: it loads the group tables from the score folder, keeps which
 * group is chosen and which student is on call, and records grades and absences in the shared
 * m_tables. Settings pass through to ProgramSettings. Loading, saving and recovery go to
 * GroupScoreFile, and drawing and scoring go to RollCallPick and RollCallScoring.
 * FinishInterruptedSave belongs before LoadGroupScores, since a load refuses while a save's record
 * is pending. Each change of the student on call emits studentOnCallChanged, and each change of a
 * score emits scoresChanged.
 */
#include "RollCallLesson.h"

#include "RollCallScoring.h"

#include "platform/base/AtomicTextFile.h"
#include "platform/base/RandomSource.h"

#include <QFileInfo>

RollCallLesson::RollCallLesson(ProgramSettings &settings, QObject *parent)
    : QObject(parent)
    , m_programSettings(settings)
    , m_settings(settings.rollCall())
{
    connect(&m_programSettings, &ProgramSettings::changed, this, &RollCallLesson::settingsChanged);
}

void RollCallLesson::LoadSettings(const ProfileFile::Contents &file)
{
    m_programSettings.Load(file);
}

void RollCallLesson::UseSettings(const RollCallSettings &settings)
{
    m_programSettings.UseRollCall(settings);
}

RollCallLesson::SettingsTaken RollCallLesson::TakeSettings(const RollCallSettings &edited)
{
    // WantsReload is asked before the edited settings are taken, so it compares them with the
    // settings in use until now.
    SettingsTaken taken;
    taken.reloadWanted = WantsReload(edited);
    taken.writeError = m_programSettings.TakeRollCall(edited);
    return taken;
}

bool RollCallLesson::WantsReload(const RollCallSettings &edited) const
{
    // The score folder is set in the file alone, so only these two change what a load reads.
    if (edited.m_nNumOfClass != m_settings.m_nNumOfClass)
        return true;
    const int base = edited.BasicScore();
    if (base == m_settings.BasicScore())
        return false;
    // A base score set back to the one the groups read were credited with (after the weights
    // dialog changed it) needs no new read; one load credits every group alike.
    for (int g = 0; g < RollCallTables::kMaxGroups; ++g) {
        if (m_tables.m_bLoaded[g])
            return m_tables.m_nCreditedScore[g] != base;
    }
    // With no group loaded, any change of the base score asks for a read.
    return true;
}

GroupScoreFile::LoadResult RollCallLesson::LoadGroupScores(const QString &scoreDir, int numOfClass)
{
    auto result = GroupScoreFile::load(scoreDir, numOfClass, m_settings.BasicScore(), m_tables);
    // A bad group count returns before any of the lesson's state changes.
    if (result.status == GroupScoreFile::LoadStatus::BadGroupCount)
        return result;
    if (result.status == GroupScoreFile::LoadStatus::SaveUnfinished) {
        // The tables stay; with none read, a save says why.
        if (!m_tables.hasLoadedGroup()) {
            m_unrecognised.clear();
            m_strLoadFailure = result.message;
        }
        return result;
    }
    const bool whole = result.status == GroupScoreFile::LoadStatus::Loaded;
    // After a failed open, groupsLoaded counts the groups before the failing one, so the failing
    // group is listed too. For example, with 5 groups and group 3 unreadable, groupsLoaded is 2
    // and 3 groups are listed.
    m_nGroupsListed = whole ? numOfClass : qMin(numOfClass, result.groupsLoaded + 1);
    m_unrecognised = result.unrecognised;
    m_strLoadFailure = whole ? QString() : result.message;
    m_bSaved = false;
    // New tables: the number on call addresses nobody in them.
    m_nGroup = whole ? 0 : -1;
    m_nStudentOnCall = 0;
    emit studentOnCallChanged();
    return result;
}

QString RollCallLesson::NothingReadMessage() const
{
    QStringList reasons;
    if (!m_unrecognised.isEmpty())
        reasons << GroupScoreFile::unrecognisedMessage(m_unrecognised);
    if (!m_strLoadFailure.isEmpty())
        reasons << m_strLoadFailure;
    // With no reason kept, the text falls back to the bad group count message.
    return reasons.isEmpty() ? GroupScoreFile::badGroupCountMessage() : reasons.join(u'\n');
}

QStringList RollCallLesson::Save(GroupScoreFile::PartlySaved *partly)
{
    const QStringList failures = GroupScoreFile::save(m_settings.m_strScoreDir, m_tables, partly);
    // Only a save with no failure clears the graded flag and marks the lesson saved; a partial
    // save leaves both as they were.
    if (failures.isEmpty()) {
        m_tables.m_bGraded = false;
        m_bSaved = true;
    }
    return failures;
}

QString RollCallLesson::FinishInterruptedSave(const std::function<bool(const QStringList &)> &overwrite)
{
    // Leftovers that a cut-short write of the settings file left in its folder are removed before
    // the score save is finished.
    const QFileInfo settings(settingsPath());
    AtomicTextFile::removeLeftovers(settings.path(), {settings.fileName()});
    return GroupScoreFile::finishInterruptedSave(m_settings.m_strScoreDir, overwrite);
}

QStringList RollCallLesson::ChangedFiles() const
{
    return GroupScoreFile::changedSinceRead(m_settings.m_strScoreDir, m_tables);
}

int RollCallLesson::StudentOnCall() const
{
    // 0 means no student is on call; a number that no longer names a student of the group reads as
    // 0 too.
    return m_tables.hasStudent(m_nGroup, m_nStudentOnCall) ? m_nStudentOnCall : 0;
}

void RollCallLesson::ChooseGroup(int group)
{
    // A group outside the listed ones means no group is chosen.
    m_nGroup = group >= 0 && group < m_nGroupsListed ? group : -1;
    m_nStudentOnCall = 0;
    emit studentOnCallChanged();
}

RollCallLesson::PickStart RollCallLesson::StartPick()
{
    RandomSource::seedFromClock();
    PickStart start;
    // A nonzero m_nSelectClass draws the group at random; otherwise the chosen group is used.
    if (m_settings.m_nSelectClass != 0) {
        if (m_settings.m_nNumOfClass < 1) {
            start.refusal = PickRefusal::BadGroupCount;
            return start;
        }
        start.group = DrawGroup();
        if (start.group < 0)
            start.refusal = PickRefusal::NoGroupWithStudents;
        return start;
    }
    if (m_nGroup < 0) {
        start.refusal = PickRefusal::NoGroupChosen;
        return start;
    }
    start.group = m_nGroup;
    if (!HasStudents(start.group))
        start.refusal = PickRefusal::EmptyGroup;
    return start;
}

QString RollCallLesson::refusalText(PickRefusal refusal)
{
    switch (refusal) {
    case PickRefusal::BadGroupCount:
        return GroupScoreFile::badGroupCountMessage();
    case PickRefusal::NoGroupChosen:
        return QStringLiteral("还未选择小组");
    case PickRefusal::EmptyGroup:
        return QStringLiteral("小组人数为0，请查看所选小组是否正确");
    case PickRefusal::NoGroupWithStudents:
        return QStringLiteral("读入的小组都没有学生，无法抽选小组");
    case PickRefusal::None:
        break;
    }
    return {};
}

bool RollCallLesson::HasStudents(int group) const
{
    return m_tables.hasStudents(group);
}

bool RollCallLesson::HasGroupWithStudents() const
{
    for (int g = 0; g < RollCallTables::kMaxGroups; ++g) {
        if (HasStudents(g))
            return true;
    }
    return false;
}

int RollCallLesson::DrawGroup() const
{
    return RollCallPick::randomGroupWithStudents(m_tables);
}

RollCallPick::Draw RollCallLesson::Draw(int group)
{
    const RollCallPick::Draw draw = RollCallPick::drawStudent(m_tables, group);
    // A number of 0 means nobody was drawn, and whoever was on call stays.
    if (draw.number != 0)
        putOnCall(group, draw.number);
    return draw;
}

bool RollCallLesson::Choose(int group, int number)
{
    if (!m_tables.hasStudent(group, number))
        return false;
    putOnCall(group, number);
    return true;
}

void RollCallLesson::putOnCall(int group, int number)
{
    m_nGroup = group;
    m_nStudentOnCall = number;
    emit studentOnCallChanged();
}

bool RollCallLesson::Grade(int gradeScore)
{
    const int g = m_nGroup;
    const int k = StudentOnCall();
    // The grade is taken with the base score the group was credited with at load, not the current
    // setting.
    if (k == 0 || !RollCallScoring::applyGrade(m_tables, g, k, gradeScore, m_tables.m_nCreditedScore[g]))
        return false;
    emit scoresChanged();
    return true;
}

bool RollCallLesson::Absent()
{
    const int g = m_nGroup;
    const int k = StudentOnCall();
    if (k == 0 || !RollCallScoring::applyAbsence(m_tables, g, k, m_tables.m_nCreditedScore[g]))
        return false;
    emit scoresChanged();
    return true;
}
