/*
 * Keeps the values of set.ini in memory and writes back only the keys a dialog changed. Load
 * resets every value to its built-in default, then overlays what the file holds through helpers
 * that drop empty or out-of-range text, and emits changed(). Each Take method compares every
 * edited value with the one in effect, adopts the ones that differ and collects one entry per
 * changed key. written() hands those entries to a single file write. Picture paths are absolute in
 * memory and stored relative to the program folder when they lie inside it.
 */
#include "ProgramSettings.h"

#include "SettingsFile.h"

#include "platform/base/NumberText.h"
#include "platform/base/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Serves as both the section and the key of the background picture.
const QString kBackBrush = QStringLiteral("backBrush");

QString textOf(const ProfileFile::Contents &file, const NumberSetting &setting)
{
    return file.read(QLatin1String(setting.section), QLatin1String(setting.key));
}

// A whole number, read as _wtoi reads it.
void readWhole(const ProfileFile::Contents &file, const NumberSetting &setting, int &member)
{
    const QString text = textOf(file, setting);
    // The range is tested on the parsed number, so Voice "5" against the range 0 to 2 leaves the
    // member as it was, which Load has just set to the default.
    if (!text.isEmpty() && setting.range.holds(NumberText::toInt(text)))
        member = NumberText::toInt(text);
}

// Points may be stored with a fraction; the roll-call counts whole points.
void readPoints(const ProfileFile::Contents &file, const NumberSetting &setting, int &member)
{
    const QString text = textOf(file, setting);
    const double value = NumberText::toDouble(text);
    // holds truncates as well, so a grade of 100.7 truncates to 100, passes the range -100 to 100
    // and is stored as 100.
    if (!text.isEmpty() && setting.range.holds(value))
        member = static_cast<int>(std::trunc(value));
}

void readFloat(const ProfileFile::Contents &file, const NumberSetting &setting, float &member)
{
    const QString text = textOf(file, setting);
    const double value = NumberText::toDouble(text);
    if (!text.isEmpty() && setting.range.holds(value))
        member = static_cast<float>(value);
}

ProfileFile::Entry entry(const NumberSetting &setting, const QString &value)
{
    return {QLatin1String(setting.section), QLatin1String(setting.key), value};
}

// The edited value of a key that differs is taken, and its entry is to be written.
void take(int &member, int value, const NumberSetting &setting, QList<ProfileFile::Entry> &entries)
{
    // An equal value adds no entry, so an OK that changes nothing writes nothing.
    if (member == value)
        return;
    member = value;
    entries.append(entry(setting, NumberText::fromInt(value)));
}

void take(float &member, float value, const NumberSetting &setting, QList<ProfileFile::Entry> &entries)
{
    if (member == value)
        return;
    member = value;
    entries.append(entry(setting, NumberText::fromFloat(value)));
}

// set.ini lies in res/ of the program folder.
QString programFolderOf(const QString &settingsPath)
{
    // For a file at <folder>/res/set.ini, dir() names res and cdUp() moves to its parent, the
    // program folder.
    QDir folder = QFileInfo(settingsPath).dir();
    folder.cdUp();
    return QDir::cleanPath(folder.absolutePath());
}

// A path with a root, also one written on Windows with a drive letter.
bool isAbsolute(const QString &path)
{
    // The drive-letter test also counts a path such as C:/x as absolute where QDir alone would
    // not.
    return QDir::isAbsolutePath(path)
        || (path.size() >= 3 && path.at(0).isLetter() && path.at(1) == u':' && path.at(2) == u'/');
}

// A picture inside the program folder is stored relative to it, so that a class folder copied
// to another computer finds its own picture there.
QString storedPicture(const QString &picture, const QString &programFolder)
{
    const QString clean = QDir::cleanPath(ProgramFolder::normalised(picture));
    // The trailing slash keeps a sibling folder from matching: folder /app does not claim
    // /app2/pic.png, while /app/img/b.png is stored as img/b.png.
    const QString folder = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    // A relative picture, or one outside the folder, is stored exactly as given, not in its
    // cleaned form.
    return isAbsolute(clean) && clean.startsWith(folder) ? clean.mid(folder.size()) : picture;
}

QString readPicture(const QString &stored, const QString &programFolder)
{
    // The reverse of storedPicture: a relative stored path is joined onto the program folder, and
    // an empty or absolute one comes back normalised.
    const QString path = ProgramFolder::normalised(stored);
    return path.isEmpty() || isAbsolute(path) ? path : ProgramFolder::join(programFolder, path);
}

} // namespace

ProgramSettings::ProgramSettings(QObject *parent)
    : QObject(parent)
{
}

void ProgramSettings::Load(const QString &path)
{
    Load(ProfileFile(path).contents());
}

void ProgramSettings::Load(const ProfileFile::Contents &file)
{
    m_strPath = file.path();
    const QString programFolder = programFolderOf(m_strPath);
    // Everything is reset before reading, so a key missing from this file never keeps a value from
    // an earlier Load.
    m_rollCall = RollCallSettings();
    m_rollCall.m_strScoreDir = ProgramFolder::join(programFolder, QStringLiteral("成绩")) + u'/';
    // A default ScoreWeights supplies the five weights kept outside the roll-call; its base score
    // goes unused here because RollCallSettings() has already reset that one.
    const ScoreWeights weights;
    m_fMaxScore = weights.m_fMaxScore;
    m_fYouxiu = weights.m_fYouxiu;
    m_fLiangScore = weights.m_fLiangScore;
    m_fJiayouScore = weights.m_fJiayouScore;
    m_fKuangkeScore = weights.m_fKuangkeScore;
    m_bShowScore = Setting::ShowScore.wholeDefault();

    // Without a file every default stays in place, and changed() is still emitted.
    if (file.exists()) {
        RollCallSettings &s = m_rollCall;
        s.m_strBackBrush = readPicture(file.read(kBackBrush, kBackBrush), programFolder);
        // A number of groups the roll-call cannot take is kept as it is: the group files' loader
        // then reads and writes none and says so, rather than count the lesson in a guessed
        // number of groups.
        const QString groups = textOf(file, Setting::NumOfClass);
        if (!groups.isEmpty())
            s.m_nNumOfClass = NumberText::toInt(groups);
        readWhole(file, Setting::NumOfJiGu, s.m_nNumOfJiGu);
        readWhole(file, Setting::Voice, s.m_nVoice);
        readWhole(file, Setting::ShowDonghua, s.m_nShowDonghua);
        readWhole(file, Setting::SelectClass, s.m_nSelectClass);
        readFloat(file, Setting::BasicScore, s.m_fBasicScore);
        readPoints(file, Setting::WrongScore, s.m_nWrongScore);
        readPoints(file, Setting::ZhuDongFen, s.m_nZhuDongFen);
        readPoints(file, Setting::RightScore, s.m_nRightScore);
        readPoints(file, Setting::QuiteRightScore, s.m_nQuiteRightScore);
        // The value names a folder whether or not it ends with a separator.
        const QString scoreDir = file.read(QStringLiteral("ScoreDir"), QStringLiteral("studentDirectory"));
        if (!scoreDir.isEmpty())
            s.m_strScoreDir = ProgramFolder::asFolder(scoreDir);
        readFloat(file, Setting::MaxScore, m_fMaxScore);
        readFloat(file, Setting::Youxiu, m_fYouxiu);
        readFloat(file, Setting::LiangScore, m_fLiangScore);
        readFloat(file, Setting::JiayouScore, m_fJiayouScore);
        readFloat(file, Setting::KuangkeScore, m_fKuangkeScore);
        readWhole(file, Setting::ShowScore, m_bShowScore);
    }
    emit changed();
}

ScoreWeights ProgramSettings::weights() const
{
    // The base score comes from the roll-call settings, so an edit from either dialog changes this
    // same value.
    return {m_rollCall.m_fBasicScore, m_fMaxScore, m_fYouxiu, m_fLiangScore, m_fJiayouScore, m_fKuangkeScore};
}

void ProgramSettings::UseRollCall(const RollCallSettings &values)
{
    // Replaces every roll-call value, the score folder and picture included, so what is in effect
    // may then differ from the file.
    m_rollCall = values;
    emit changed();
}

QString ProgramSettings::TakeRollCall(const RollCallSettings &edited)
{
    QList<ProfileFile::Entry> entries;
    RollCallSettings &s = m_rollCall;
    // The picture is compared in its in-memory form but written in its stored form.
    if (edited.m_strBackBrush != s.m_strBackBrush) {
        s.m_strBackBrush = edited.m_strBackBrush;
        entries.append({kBackBrush, kBackBrush, storedPicture(s.m_strBackBrush, programFolderOf(m_strPath))});
    }
    // The score folder is not compared, so an edited folder is neither taken nor written.
    take(s.m_nNumOfClass, edited.m_nNumOfClass, Setting::NumOfClass, entries);
    take(s.m_nNumOfJiGu, edited.m_nNumOfJiGu, Setting::NumOfJiGu, entries);
    take(s.m_nVoice, edited.m_nVoice, Setting::Voice, entries);
    take(s.m_fBasicScore, edited.m_fBasicScore, Setting::BasicScore, entries);
    take(s.m_nWrongScore, edited.m_nWrongScore, Setting::WrongScore, entries);
    take(s.m_nZhuDongFen, edited.m_nZhuDongFen, Setting::ZhuDongFen, entries);
    take(s.m_nRightScore, edited.m_nRightScore, Setting::RightScore, entries);
    take(s.m_nQuiteRightScore, edited.m_nQuiteRightScore, Setting::QuiteRightScore, entries);
    take(s.m_nShowDonghua, edited.m_nShowDonghua, Setting::ShowDonghua, entries);
    take(s.m_nSelectClass, edited.m_nSelectClass, Setting::SelectClass, entries);
    return written(entries);
}

QString ProgramSettings::TakeToolBarSwitches(int voice, int showDonghua, int showScore)
{
    QList<ProfileFile::Entry> entries;
    take(m_rollCall.m_nVoice, voice, Setting::Voice, entries);
    take(m_rollCall.m_nShowDonghua, showDonghua, Setting::ShowDonghua, entries);
    // m_bShowScore is an int, so the int overload of take writes it as a whole number.
    take(m_bShowScore, showScore, Setting::ShowScore, entries);
    return written(entries);
}

QString ProgramSettings::TakeWeights(const ScoreWeights &edited)
{
    QList<ProfileFile::Entry> entries;
    // This shares its member with the roll-call settings, so it also changes what
    // rollCall().BasicScore() credits.
    take(m_rollCall.m_fBasicScore, edited.m_fBasicScore, Setting::BasicScore, entries);
    take(m_fMaxScore, edited.m_fMaxScore, Setting::MaxScore, entries);
    take(m_fYouxiu, edited.m_fYouxiu, Setting::Youxiu, entries);
    take(m_fLiangScore, edited.m_fLiangScore, Setting::LiangScore, entries);
    take(m_fJiayouScore, edited.m_fJiayouScore, Setting::JiayouScore, entries);
    take(m_fKuangkeScore, edited.m_fKuangkeScore, Setting::KuangkeScore, entries);
    return written(entries);
}

QString ProgramSettings::written(const QList<ProfileFile::Entry> &entries)
{
    // No entries means no file access and no changed() signal.
    if (entries.isEmpty())
        return {};
    // One replacement of the file: every changed key or, with the reason returned, none.
    const QString error = ProfileFile(m_strPath).write(entries);
    // changed() is emitted even when the write fails, because the values were already taken in
    // memory.
    emit changed();
    return error;
}
