/*
 * Keeps one application object reachable through a file-level pointer. The constructor aborts on a
 * second object and theApp() aborts when none lives. Destruction closes both connections, releases
 * them and clears the pointer.
 */
#include "CPellorApp.h"

#include "platform/base/ProgramFolder.h"

#include <cstdio>
#include <cstdlib>

namespace {
CPellorApp *g_app = nullptr;
}

CPellorApp::CPellorApp()
{
    if (g_app) {
        std::fputs("CPellorApp: a second application object\n", stderr);
        std::abort();
    }
    g_app = this;
}

CPellorApp::~CPellorApp()
{
    ExitInstance();
    // The pages' copies are gone with their windows; these are the last owners.
    m_pConnection.reset();
    m_pStudentConnection.reset();
    g_app = nullptr;
}

QString CPellorApp::programFolder() const
{
    return m_strAppDir.isEmpty() ? ProgramFolder::executableFolder() : m_strAppDir;
}

int CPellorApp::ExitInstance()
{
    // Empty and already closed connections are skipped, so calling this again closes nothing more.
    for (DatabaseConnection *connection : {&m_pConnection, &m_pStudentConnection}) {
        if (*connection && (*connection)->isOpen())
            (*connection)->close();
    }
    return 0;
}

CPellorApp &theApp()
{
    if (!g_app) {
        std::fputs("theApp(): no application object lives\n", stderr);
        std::abort();
    }
    return *g_app;
}
