#pragma once

#include "RollCallSettings.h"

#include "platform/base/ProfileFile.h"

#include <QObject>

// The settings of res/set.ini while the program runs: one value for each key, which every
// reader reads here and hears of through changed(). Start-up reads the file once; a value
// outside its range reads as its default (the number of groups alone is kept as it is, for
// the group files' loader to refuse). A dialog's OK hands back the values it shows: the keys
// whose values differ from those in effect take them and are written, and no other.
class ProgramSettings : public QObject
{
    Q_OBJECT

public:
    explicit ProgramSettings(QObject *parent = nullptr);

    // Every key from the file as read, or its default when it is missing, empty or out of
    // range. The file's folder is where later changes are written, and its program folder's
    // 成绩/ the default score folder.
    void Load(const ProfileFile::Contents &file);
    void Load(const QString &path);
    QString path() const { return m_strPath; }

    const RollCallSettings &rollCall() const { return m_rollCall; }
    ScoreWeights weights() const;
    int showScore() const { return m_bShowScore; }

    // Puts the roll-call's values in effect as they are: nothing is checked or written.
    void UseRollCall(const RollCallSettings &values);

    // Each returns an empty string when the changed keys were written (or none changed),
    // otherwise why the file was not; the values are in effect either way.

    // The settings dialog's OK. The score folder is set in the file alone.
    QString TakeRollCall(const RollCallSettings &edited);
    // The tool bar's three switches.
    QString TakeToolBarSwitches(int voice, int showDonghua, int showScore);
    // The weights dialog's OK.
    QString TakeWeights(const ScoreWeights &edited);

signals:
    void changed();

private:
    QString written(const QList<ProfileFile::Entry> &entries);

    QString m_strPath;
    RollCallSettings m_rollCall;
    float m_fMaxScore = Setting::MaxScore.byDefault;
    float m_fYouxiu = Setting::Youxiu.byDefault;
    float m_fLiangScore = Setting::LiangScore.byDefault;
    float m_fJiayouScore = Setting::JiayouScore.byDefault;
    float m_fKuangkeScore = Setting::KuangkeScore.byDefault;
    int m_bShowScore = Setting::ShowScore.wholeDefault();
};
