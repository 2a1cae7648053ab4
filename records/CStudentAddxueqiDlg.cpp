/*
 * Asks for the name of a new semester beside a year and a group that the dialog only shows. Both
 * of those fields are read-only, so their text comes from whoever fills m_strYear and m_strGroup
 * before opening it. DoDataExchange moves the three texts between fields and members. OK accepts
 * only after that exchange, the required-name check and the accept check have all passed.
 */
#include "CStudentAddxueqiDlg.h"

#include "RequiredName.h"

#include "platform/gui/DataExchange.h"
#include "platform/gui/DialogTemplate.h"

#include <QLineEdit>
#include <QPushButton>

CStudentAddxueqiDlg::CStudentAddxueqiDlg(QWidget *parent)
    : ExchangeDialog(parent)
{
    setWindowTitle(QStringLiteral("增加新学期"));
    const DialogTemplate tmpl(this, QStringLiteral("MS Shell Dlg"), 8, 454, 68);
    m_editYear = tmpl.addEdit(this, IDC_YEAR, 7, 20, 102, 14);
    m_editYear->setReadOnly(true);
    m_editGroup = tmpl.addEdit(this, IDC_GROUP, 117, 20, 116, 14);
    m_editGroup->setReadOnly(true);
    m_editSemester = tmpl.addEdit(this, IDC_SEMESTER, 245, 20, 202, 14);
    QPushButton *ok = tmpl.addButton(this, IDOK_BUTTON, QStringLiteral("确定"), 105, 47, 50, 14);
    ok->setDefault(true);
    QPushButton *cancel = tmpl.addButton(this, IDCANCEL_BUTTON, QStringLiteral("取消"), 331, 47, 50, 14);

    connect(ok, &QPushButton::clicked, this, &CStudentAddxueqiDlg::OnBnClickedOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CStudentAddxueqiDlg::~CStudentAddxueqiDlg() = default;

void CStudentAddxueqiDlg::DoDataExchange(DataExchange &dx)
{
    dx.text(m_editYear, m_strYear);
    dx.text(m_editGroup, m_strGroup);
    dx.text(m_editSemester, m_strSemester);
}

void CStudentAddxueqiDlg::OnBnClickedOk()
{
    // A failed exchange or a semester name that RequiredName refuses keeps the dialog open, and
    // the accept check does not run.
    if (!UpdateData(true) || RequiredName::refused(m_editSemester, m_strSemester, RequiredName::semesterMessage()))
        return;
    if (acceptCheckPasses())
        accept();
}
