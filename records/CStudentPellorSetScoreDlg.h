#pragma once

#include "application/RollCallSettings.h"

#include "platform/gui/ExchangeDialog.h"

class DataExchange;
class QLineEdit;

// "分数设置": the six weights of the classroom score. Each is a number whose whole part
// lies in its setting's range (0 to 100, 旷课 -100 to 100); the fields are checked from the
// top left.
class CStudentPellorSetScoreDlg : public ExchangeDialog
{
    Q_OBJECT

public:
    enum ControlId {
        IDOK_BUTTON = 1,
        IDCANCEL_BUTTON = 2,
        IDC_BASIC = 1000,
        IDC_YOUXIU = 1001,
        IDC_LIANG = 1002,
        IDC_JIAYOU = 1003,
        IDC_KUANGKE = 1004,
        IDC_MAX = 1005,
    };

    // The fields show the weights given.
    explicit CStudentPellorSetScoreDlg(const ScoreWeights &shown, QWidget *parent = nullptr);
    ~CStudentPellorSetScoreDlg() override;

    // The weights as the fields hold them after OK.
    ScoreWeights edited() const;

    float m_fBasicScore;
    float m_fMaxScore;
    float m_fYouxiu;
    float m_fLiangScore;
    float m_fJiayouScore;
    float m_fKuangkeScore;

protected:
    void DoDataExchange(DataExchange &dx) override;

private:
    QLineEdit *m_editBasic = nullptr;
    QLineEdit *m_editMax = nullptr;
    QLineEdit *m_editYouxiu = nullptr;
    QLineEdit *m_editLiang = nullptr;
    QLineEdit *m_editJiayou = nullptr;
    QLineEdit *m_editKuangke = nullptr;
};
