// A lesson saved in a process of its own that is killed at a chosen replacement of a file,
// as a power cut stops the program: the test then starts the program again on the folder.
// Usage: save_cut_short <program folder> <replacement>. It grades student 2 of group 2
// "非常好" and saves; the process is killed right after the given replacement (counted from
// 1), or before the first for 0.
#include "app/core/RollCallLesson.h"
#include "application/ProgramSettings.h"
#include "application/SettingsFile.h"
#include "platform/base/AtomicTextFile.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>

#include <unistd.h>

namespace {

[[noreturn]] void cutShort()
{
    ::kill(::getpid(), SIGKILL);
    std::abort();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const int killAfter = std::atoi(argv[2]);
    ProgramSettings settings;
    settings.Load(SettingsFile::pathIn(QString::fromLocal8Bit(argv[1])));
    RollCallLesson lesson(settings);
    if (lesson.LoadGroupScores(lesson.settings().m_strScoreDir, lesson.settings().m_nNumOfClass).status
        != GroupScoreFile::LoadStatus::Loaded)
        return 3;
    if (!lesson.Choose(1, 2) || !lesson.Grade(lesson.settings().m_nQuiteRightScore))
        return 4;
    int replaced = 0;
    AtomicTextFile::setReplaceFault([killAfter](const QString &) {
        if (killAfter == 0)
            cutShort();
        return QString();
    });
    AtomicTextFile::setReplaceObserver([&replaced, killAfter](const QString &) {
        if (++replaced == killAfter)
            cutShort();
    });
    return lesson.Save().isEmpty() ? 0 : 5;
}
