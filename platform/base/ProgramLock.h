#pragma once

#include <QString>

class QLockFile;

// One copy of the program per program folder, through a lock file in the folder. A lock that
// cannot be taken is judged by who left it: a copy running on this computer keeps the folder;
// a lock whose program cannot be running here (another computer's, one whose process is
// gone, one never written to its end) is taken over; where this computer cannot tell, the
// teacher decides.
namespace ProgramLock {

enum class Holder {
    // The lock is ours now, or the folder cannot hold one and the program runs unlocked.
    Nobody,
    // A running copy holds the lock: one on this computer (or, on a network folder that shares
    // locks, on another).
    CopyRunningHere,
    // The lock names this computer, and whether its copy still runs cannot be told.
    CannotTell,
};

// Whether some process holds the lock file's own lock: known on this computer's file systems;
// unknown where the file system takes no locks.
enum class FileLock { Held, Free, Unknown };

// What the lock file says of the copy that wrote it.
struct Writer
{
    bool readable = false; // false for a file cut short (a power cut while it was written)
    qint64 pid = 0;
    QString computer;
    QString program;
};

struct Found
{
    Holder holder = Holder::Nobody;
    Writer writer; // when the lock was not taken
};

// The decision on a lock that could not be taken.
Holder judge(const Writer &writer, FileLock fileLock, const QString &thisComputer);

// Takes the lock, waiting up to waitMs for a copy that is just ending, and takes over a lock
// left by a program that cannot be running here.
Found take(QLockFile &lock, int waitMs);

// The teacher chose to start where this computer could not tell: the lock left behind goes.
// False when the folder still could not be locked (the program then runs unlocked).
bool takeAnyway(QLockFile &lock);

// The question asked where this computer cannot tell, naming the computer the lock names.
QString cannotTellQuestion(const Writer &writer);

} // namespace ProgramLock
