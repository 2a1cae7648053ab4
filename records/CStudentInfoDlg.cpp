/*
 * Builds the records window: a tab sheet of three pages over one selection, one photo cache and
 * one database connection, all made here and handed to each page. The constructor lays out the
 * window and ends in OnInitDialog, which opens the connection and builds the pages. Each later
 * change of tab first runs EnsureConnection, which reuses the published connection or opens one
 * again and hands it to every page and to the photo cache. Only then is the page of the new tab
 * loaded.
 */
#include "CStudentInfoDlg.h"

#include "CStuBanjiPage.h"
#include "CStuEditStuDlg.h"
#include "CStuLianxi.h"
#include "CStudentPellorScorePage.h"
#include "PhotoCache.h"
#include "core/RecordsSelection.h"
#include "core/StudentDatabase.h"

#include "application/CPellorApp.h"
#include "controls/CTabSheet.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Prompt.h"
#include "platform/gui/WindowPlacement.h"

namespace {
enum TemplateId { IDD_SCORE = 169, IDD_ROSTER = 172, IDD_BANJI = 175 };
// The tabs' indexes, in the order OnInitDialog adds the pages.
enum Tab { TabGroups = 0, TabRoster = 1, TabScores = 2 };
} // namespace

CStudentInfoDlg::CStudentInfoDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CStudentInfoDlg"));
    setWindowTitle(QStringLiteral("学生信息"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const DialogTemplate tmpl(this, QStringLiteral("MS Shell Dlg"), 8, 752, 330);
    // Made smaller than its template, the window scrolls to the rest.
    WindowPlacement::keepOnScreen(this);
    m_tabSheet = new CTabSheet(WindowPlacement::scrollingPage(this));
    m_tabSheet->setObjectName(QStringLiteral("tab1037"));
    tmpl.place(m_tabSheet, 7, 7, 738, 316);
    m_selection = new RecordsSelection(this);
    m_photos = new PhotoCache(this);
    connect(m_tabSheet, &CTabSheet::selChange, this, &CStudentInfoDlg::OnTcnSelchangeTab);
    OnInitDialog();
}

// The pages go before the selection and the photos they were handed.
CStudentInfoDlg::~CStudentInfoDlg()
{
    // Deleted by hand because Qt deletes children in the order they were added, and the selection
    // and photos were made before the pages.
    delete m_pageScore;
    delete m_pageRoster;
    delete m_pageBanji;
}

bool CStudentInfoDlg::OnInitDialog()
{
    // Its result is not checked: after a failure the pages still get the window's connection as it
    // then stands. EnsureConnection tries again at the next tab change.
    OpenConnection();
    m_pageBanji = new CStuBanjiPage(*m_selection, m_pConnection, this);
    m_pageRoster = new CStuLianxi(*m_selection, m_pConnection, *m_photos, this);
    m_pageScore = new CStudentPellorScorePage(*m_selection, m_pConnection, *m_photos, this);
    m_pageBanji->m_ensureConnection = [this] { return EnsureConnection(); };
    connect(m_pageBanji, &CStuBanjiPage::groupImported, this, &CStudentInfoDlg::OnGroupImported);
    // A photo read through a connection of its own found the file damaged: so is this one's.
    connect(m_photos, &PhotoCache::damageFound, this, [this](const QString &text) {
        if (m_pConnection)
            m_pConnection->markDamaged(text);
    });
    // Without a connection the cache is given an empty path.
    m_photos->setDatabaseFile(m_pConnection ? m_pConnection->filePath() : QString());
    m_photos->reserveRoom(CStuEditStuDlg::photoRoom(*this));
    m_tabSheet->AddPage(QStringLiteral("选择小组"), m_pageBanji, IDD_BANJI);
    m_tabSheet->AddPage(QStringLiteral("学生信息"), m_pageRoster, IDD_ROSTER);
    m_tabSheet->AddPage(QStringLiteral("课堂成绩"), m_pageScore, IDD_SCORE);
    m_tabSheet->CreatePages();
    return true;
}

bool CStudentInfoDlg::OpenConnection()
{
    // The connection is kept even when opening failed, so the pages are handed whatever the
    // opening returned.
    const StudentDatabase::Opening opening = StudentDatabase::open(theApp().m_pStudentConnection);
    m_pConnection = opening.connection;
    if (!opening.failure.isEmpty()) {
        Prompt::box(this, opening.failure);
        return false;
    }
    if (!opening.notice.isEmpty())
        Prompt::box(this, opening.notice);
    return true;
}

void CStudentInfoDlg::GiveConnectionToPages()
{
    m_pageBanji->m_pConnection = m_pConnection;
    m_pageRoster->m_pConnection = m_pConnection;
    m_pageScore->m_pConnection = m_pConnection;
    m_photos->setDatabaseFile(m_pConnection ? m_pConnection->filePath() : QString());
}

bool CStudentInfoDlg::EnsureConnection()
{
    // Still the published connection: the groups are read again only when they have not been read
    // and the connection is open. The answer is then whether that reading succeeded.
    if (m_pConnection && m_pConnection == theApp().m_pStudentConnection) {
        // Taken over while another program held the file, the groups could not be read:
        // they are read now, and no page loads for a group the list does not show.
        if (m_pageBanji->m_bListRead || !m_pConnection->isOpen())
            return true;
        m_pageBanji->RefreshGroupList();
        return m_pageBanji->m_bListRead;
    }
    // Otherwise a new opening is made and handed to the pages and photos whether or not it
    // succeeded; the groups are listed only after a success.
    const bool opened = OpenConnection();
    GiveConnectionToPages();
    if (opened)
        m_pageBanji->RefreshGroupList();
    return opened;
}

void CStudentInfoDlg::OnGroupImported()
{
    m_tabSheet->SelectSecondPage();
    OnTcnSelchangeTab(TabRoster);
}

void CStudentInfoDlg::OnTcnSelchangeTab(int tab)
{
    if (!EnsureConnection())
        return;
    if (tab == TabScores)
        m_pageScore->ReloadScores();
    else if (tab == TabRoster)
        m_pageRoster->LoadIfStale();
}
