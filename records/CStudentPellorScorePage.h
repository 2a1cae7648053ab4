#pragma once

#include "RecordsPage.h"
#include "core/WeightedScore.h"

#include "controls/CPicture.h"

class CListCtrlCl;
class PhotoCache;
class PhotoFrame;
class QPlainTextEdit;

// The classroom score page of the records window: the answer counts of the current semester
// with each student's weighted score, the photo and a summary of the student clicked, and
// the editing of a student's counts and of the six weights. Shown, it follows the current
// semester at once; hidden, it reads the list each time it is shown.
class CStudentPellorScorePage : public RecordsPage {
    Q_OBJECT

public:
    enum ControlId {
        IDC_ROLL_CALL = 1,
        IDC_CANCEL = 2,
        IDC_EDIT = 3,
        IDC_SETTINGS = 4,
        IDC_INFO = 1000,
        IDC_LIST = 1053,
        IDC_PHOTO = 1057,
    };
    enum Column { ColNumber = 0, ColName, ColScore, ColYouxiu, ColLiang, ColYiban, ColKuangke };

    CStudentPellorScorePage(RecordsSelection &selection, const DatabaseConnection &connection,
        PhotoCache &photos, QWidget *parent = nullptr);

    // Sets up the list and loads it.
    bool OnInitDialog() override;
    // Shows the counts of the records window's current semester, each with its score.
    void ReloadScores();

    // "点名": with a row selected and the semester still there, the list is read again.
    void OnBnClickedRollCall();
    // Shows the photo and the counts of the row's student; a click below the rows does nothing.
    // A photo that cannot be read leaves the frame empty beside the counts: never another's.
    void OnNMClickList(int item);
    void ShowPhoto(const StudentRecord &student);
    // The photo and counts shown follow the student's row through each reload, and go with it.
    void ForgetShownStudent();
    // "编辑": the selected student's four counts.
    void OnBnClickedEdit();
    // "设置": the six weights of the program's settings, which this page reads at each load.
    void OnBnClickedSettings();

    WeightedScore::Weights weights() const;

    CListCtrlCl *m_listScores = nullptr;
    // The records window's photos, handed over with the connection.
    PhotoCache *m_photos = nullptr;
    CPicture m_picture;
    PhotoFrame *m_staticPhoto = nullptr;
    QString m_strInfo;
    // How often the list was loaded, for the window's reload rules.
    int m_nReloadCount = 0;

private:
    int groupId() const { return m_selection.groupId(); }
    int classId() const { return m_selection.classId(); }
    void OnSemesterChanged();
    // A semester is current; otherwise the teacher is told to choose or import a group first.
    qint64 numberAt(int item) const;
    WeightedScore::Counts countsAt(int item) const;
    void showInfo();

    QPlainTextEdit *m_editInfo = nullptr;
    // Whose photo and counts are shown: the group and number, 0 for nobody.
    int m_nShownGroup = 0;
    qint64 m_nShownNumber = 0;
};
