#pragma once

#include "platform/base/Database.h"

#include <QDialog>

class CStuBanjiPage;
class CStuLianxi;
class CStudentPellorScorePage;
class CTabSheet;
class PhotoCache;
class RecordsSelection;

// The records window: groups and semesters, the roster and the classroom scores over the
// student records database. Its pages share the current group and semester through its one
// selection, each handed it when built with the connection and the photos; they follow what
// it tells.
class CStudentInfoDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CStudentInfoDlg(QWidget *parent = nullptr);
    ~CStudentInfoDlg() override;

    bool OnInitDialog();
    // A group just imported, current with its first semester: its roster is shown.
    void OnGroupImported();
    // The window's connection: the published one, or a newly opened one that is then
    // published. False after a reported failure; the next records window tries again.
    bool OpenConnection();
    // After an opening that failed, or a list of groups that could not be read (the file
    // held by another program), each change of tab and "导入小组" try again, saying once why
    // they still cannot; on success the groups are listed again. A file found replaced
    // meanwhile is taken up only by the next window, as its message says. True with the
    // window's connection in place and its groups read.
    bool EnsureConnection();
    // The page of the tab the teacher switched to shows what is current.
    void OnTcnSelchangeTab(int tab);

    CTabSheet *m_tabSheet = nullptr;
    CStudentPellorScorePage *m_pageScore = nullptr;
    CStuLianxi *m_pageRoster = nullptr;
    CStuBanjiPage *m_pageBanji = nullptr;
    DatabaseConnection m_pConnection;
    // The current group and semester, the one entry through which they change.
    RecordsSelection *m_selection = nullptr;
    // The photos its pages and forms show, kept for the window's life.
    PhotoCache *m_photos = nullptr;

private:
    void GiveConnectionToPages();
};
