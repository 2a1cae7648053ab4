#pragma once

#include <QString>

#include <cmath>

// The whole numbers a setting may hold: the dialogs refuse any other, and the settings reader
// takes the setting's default for a value outside them.
struct SettingRange
{
    int lowest;
    int highest;

    // A number taken as whole points, truncated toward zero; no infinity and no NaN.
    bool holds(double value) const
    {
        const double whole = std::trunc(value);
        return whole >= lowest && whole <= highest;
    }
    int clamped(double value) const
    {
        const double whole = std::trunc(value);
        if (!(whole > lowest)) // NaN too
            return lowest;
        return whole >= highest ? highest : static_cast<int>(whole);
    }
};

// One number of res/set.ini: where it is kept, the values it may hold and its built-in default.
struct NumberSetting
{
    const char *section;
    const char *key;
    SettingRange range;
    float byDefault;

    int wholeDefault() const { return static_cast<int>(byDefault); }
};

// Every number of res/set.ini, declared once.
namespace Setting {

inline constexpr NumberSetting NumOfClass{"NumOfClass", "NumOfClass", {1, 8}, 1};
// Beats of one drum run, 200 ms each: at least one draw, at most 40 seconds.
inline constexpr NumberSetting NumOfJiGu{"JiGu", "NumOfJiGu", {1, 200}, 20};
// 0 a sound and eight quick draws, 1 the drum game, 2 one silent draw.
inline constexpr NumberSetting Voice{"Voice", "Voice", {0, 2}, 0};
// Read as ShowDonghua too: keys match without regard to case.
inline constexpr NumberSetting ShowDonghua{"DongHua", "ShowDongHua", {0, 1}, 1};
inline constexpr NumberSetting SelectClass{"SelectClass", "SelectClass", {0, 1}, 0};
// One entry for both readers: the roll-call credits its whole points at each read of the group
// files, the classroom score page adds it as it is.
inline constexpr NumberSetting BasicScore{"Score", "BasicScore", {0, 100}, 2};
// The grades: points a teacher gives in one lesson. Within these, no sum of a lesson comes near
// the limits of a score.
inline constexpr NumberSetting WrongScore{"Score", "WrongScore", {-100, 100}, 1};
inline constexpr NumberSetting ZhuDongFen{"Score", "ZhuDongFen", {-100, 100}, 0};
inline constexpr NumberSetting RightScore{"Score", "RightScore", {-100, 100}, 2};
inline constexpr NumberSetting QuiteRightScore{"Score", "QuiteRightScore", {-100, 100}, 3};
// The weights of the classroom score page.
inline constexpr NumberSetting MaxScore{"Score", "MaxScore", {0, 100}, 100};
inline constexpr NumberSetting Youxiu{"Score", "Youxiu", {0, 100}, 2};
inline constexpr NumberSetting LiangScore{"Score", "LiangScore", {0, 100}, 1};
inline constexpr NumberSetting JiayouScore{"Score", "JiayouScore", {0, 100}, 0.5f};
inline constexpr NumberSetting KuangkeScore{"Score", "kuangkeScore", {-100, 100}, -2};
// The tool bar's score display.
inline constexpr NumberSetting ShowScore{"Score", "ShowScore", {0, 1}, 1};

} // namespace Setting

// The roll-call's settings as a value.
struct RollCallSettings
{
    // The groups the roll-call holds.
    static constexpr SettingRange kGroupsRange = Setting::NumOfClass.range;

    QString m_strScoreDir;
    QString m_strBackBrush;
    int m_nNumOfClass = Setting::NumOfClass.wholeDefault();
    // The one entry the classroom score page reads as its 基本分; the roll-call credits
    // BasicScore().
    float m_fBasicScore = Setting::BasicScore.byDefault;
    int m_nZhuDongFen = Setting::ZhuDongFen.wholeDefault();
    int m_nWrongScore = Setting::WrongScore.wholeDefault();
    int m_nRightScore = Setting::RightScore.wholeDefault();
    int m_nQuiteRightScore = Setting::QuiteRightScore.wholeDefault();
    int m_nNumOfJiGu = Setting::NumOfJiGu.wholeDefault();
    int m_nVoice = Setting::Voice.wholeDefault();
    int m_nShowDonghua = Setting::ShowDonghua.wholeDefault();
    int m_nSelectClass = Setting::SelectClass.wholeDefault();

    // The base score in whole points, truncated toward zero, as the roll-call credits it.
    int BasicScore() const { return Setting::BasicScore.range.clamped(m_fBasicScore); }
};

// The six weights of the classroom score page as a value.
struct ScoreWeights
{
    float m_fBasicScore = Setting::BasicScore.byDefault;
    float m_fMaxScore = Setting::MaxScore.byDefault;
    float m_fYouxiu = Setting::Youxiu.byDefault;
    float m_fLiangScore = Setting::LiangScore.byDefault;
    float m_fJiayouScore = Setting::JiayouScore.byDefault;
    float m_fKuangkeScore = Setting::KuangkeScore.byDefault;
};
