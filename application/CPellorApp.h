#pragma once

#include "ProgramSettings.h"

#include "platform/base/Database.h"

#include <QString>

class CKeshiZhishidianPage;

// The program's single process-wide object: the program folder, the two database
// connections, the current lesson-content selection and the settings.
// main() owns it, after the QApplication and so released before it: the connections must
// go while Qt's SQL registry still exists. While one lives, theApp() reaches it.
class CPellorApp
{
public:
    CPellorApp();
    ~CPellorApp();
    CPellorApp(const CPellorApp &) = delete;
    CPellorApp &operator=(const CPellorApp &) = delete;

    // Closes whichever connections are open.
    int ExitInstance();

    // The settings of res/set.ini, the one value of each key while the program runs; the
    // main window reads them from its program folder at start-up.
    ProgramSettings &settings() { return m_settings; }
    // The program folder: m_strAppDir, or the executable's folder before the main window has
    // set it.
    QString programFolder() const;

    QString m_strAppDir;
    DatabaseConnection m_pConnection;
    DatabaseConnection m_pStudentConnection;
    int m_nKemuID = 0;
    int m_nKeshiID = 0;
    int m_nZhishidianID = 0;
    CKeshiZhishidianPage *m_pZhishidianPage = nullptr;

private:
    ProgramSettings m_settings;
};

// The application object that lives now; there must be one.
CPellorApp &theApp();
