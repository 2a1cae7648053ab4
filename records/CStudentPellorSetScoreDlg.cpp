/*
 * Builds the score-settings dialog: six weight fields, each with a caption, placed on a dialog
 * template and seeded from the weights passed in, plus OK and cancel buttons. DoDataExchange pairs
 * each field with its member and that weight's setting range. OK is wired to ExchangeDialog::OnOK,
 * and edited() packs the members back into a ScoreWeights in the same order the constructor read
 * them.
 */
#include "CStudentPellorSetScoreDlg.h"

#include "core/WeightedScore.h"

#include "platform/gui/DataExchange.h"
#include "platform/gui/DialogTemplate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every weight field and caption shares these sizes, given to the template in its own units.
constexpr int kEditWidth = 67;
constexpr int kEditHeight = 14;
constexpr int kLabelWidth = 38;
constexpr int kLabelHeight = 8;

// A weight's field and its label three units lower, to the left.
QLineEdit *addWeight(QWidget *dialog, const DialogTemplate &tmpl, int id, const QString &label, int labelX, int x,
                     int y)
{
    auto caption = new QLabel(label, dialog);
    tmpl.place(caption, labelX, y + 3, kLabelWidth, kLabelHeight);
    return tmpl.addEdit(dialog, id, x, y, kEditWidth, kEditHeight);
}

// A number field whose whole part must lie in the setting's range; a number too large for an
// int has none that could.
void weight(DataExchange &dx, QLineEdit *edit, float &value, const NumberSetting &setting)
{
    dx.number(edit, value);
    // Only the truncated whole part is checked, so 100.9 passes a highest of 100 while 101 fails.
    dx.range(edit, WeightedScore::truncatedToInt(value), setting.range.lowest, setting.range.highest);
}

} // namespace

// The members hold the weights from here on; edited() reads them back exactly as they stand.
CStudentPellorSetScoreDlg::CStudentPellorSetScoreDlg(const ScoreWeights &shown, QWidget *parent)
    : ExchangeDialog(parent)
    , m_fBasicScore(shown.m_fBasicScore)
    , m_fMaxScore(shown.m_fMaxScore)
    , m_fYouxiu(shown.m_fYouxiu)
    , m_fLiangScore(shown.m_fLiangScore)
    , m_fJiayouScore(shown.m_fJiayouScore)
    , m_fKuangkeScore(shown.m_fKuangkeScore)
{
    setObjectName(QStringLiteral("CStudentPellorSetScoreDlg"));
    setWindowTitle(QStringLiteral("分数设置"));
    // Every position below is handed to tmpl, which places the widget within this 316 by 231
    // layout.
    const DialogTemplate tmpl(this, QStringLiteral("MS Shell Dlg"), 8, 316, 231);
    // Captions sit 40 units left of their fields: at x 8 for the left column and at 157 for the
    // maximum on the top row's right.
    m_editBasic = addWeight(this, tmpl, IDC_BASIC, QStringLiteral("基本分："), 8, 48, 8);
    m_editMax = addWeight(this, tmpl, IDC_MAX, QStringLiteral("最高分："), 157, 197, 8);
    m_editYouxiu = addWeight(this, tmpl, IDC_YOUXIU, QStringLiteral("优秀："), 8, 48, 66);
    m_editLiang = addWeight(this, tmpl, IDC_LIANG, QStringLiteral("良："), 8, 48, 94);
    m_editJiayou = addWeight(this, tmpl, IDC_JIAYOU, QStringLiteral("一般："), 8, 48, 119);
    m_editKuangke = addWeight(this, tmpl, IDC_KUANGKE, QStringLiteral("旷课："), 8, 48, 148);
    QPushButton *ok = tmpl.addButton(this, IDOK_BUTTON, QStringLiteral("确定"), 60, 210, 50, 14);
    ok->setDefault(true);
    QPushButton *cancel = tmpl.addButton(this, IDCANCEL_BUTTON, QStringLiteral("取消"), 164, 210, 50, 14);

    // Cancel goes straight to QDialog::reject, so only OK leads anywhere near the exchange.
    connect(ok, &QPushButton::clicked, this, &ExchangeDialog::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CStudentPellorSetScoreDlg::~CStudentPellorSetScoreDlg() = default;

ScoreWeights CStudentPellorSetScoreDlg::edited() const
{
    return {m_fBasicScore, m_fMaxScore, m_fYouxiu, m_fLiangScore, m_fJiayouScore, m_fKuangkeScore};
}

void CStudentPellorSetScoreDlg::DoDataExchange(DataExchange &dx)
{
    // The fields are checked in this order: the top row, left then right, then the column below it
    // from top to bottom.
    weight(dx, m_editBasic, m_fBasicScore, Setting::BasicScore);
    weight(dx, m_editMax, m_fMaxScore, Setting::MaxScore);
    weight(dx, m_editYouxiu, m_fYouxiu, Setting::Youxiu);
    weight(dx, m_editLiang, m_fLiangScore, Setting::LiangScore);
    weight(dx, m_editJiayou, m_fJiayouScore, Setting::JiayouScore);
    weight(dx, m_editKuangke, m_fKuangkeScore, Setting::KuangkeScore);
}
