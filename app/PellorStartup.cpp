#include "PellorStartup.h"

#include "CPellorDlg.h"

#include "application/CPellorApp.h"
#include "application/SettingsFile.h"

#include "platform/base/ProgramFolder.h"
#include "platform/base/ProgramLock.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Picture.h"
#include "platform/gui/Prompt.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLockFile>
#include <QPixmap>
#include <QTranslator>

namespace PellorStartup {

namespace {
// Long enough for a copy that is just ending to let go of the lock.
constexpr int kLockWaitMs = 500;
}

void prepareApplication()
{
    QApplication::setApplicationName(kProductName);
    QApplication::setApplicationVersion(QStringLiteral("3.1"));
    DialogTemplate::installFontSubstitutions();
    installQtTranslation();
    Picture::prepareDecoding();
}

bool installQtTranslation()
{
    // Qt's own buttons and dialogs (确定, 取消, the file dialog) speak the program's language,
    // whatever the system's locale. Without the translation file they stay in English.
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    auto candidate = new QTranslator(qApp);
    if (!candidate->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete candidate;
        return false;
    }
    QCoreApplication::installTranslator(candidate);
    translator = candidate;
    return true;
}

QIcon programIcon()
{
    QImageReader reader(QStringLiteral(":/icons/pellor.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

bool InitInstance([[maybe_unused]] CPellorApp &app)
{
    // The settings file is read once, from the program folder wherever the program was
    // started: the main window puts it into the application object's settings as it is
    // built, and every window reads them there.
    CPellorDlg dlg(ProfileFile(SettingsFile::pathIn(ProgramFolder::executableFolder())).contents());
    dlg.exec();
    return false;
}

namespace {

// Takes the program folder's lock; false when the program must end without touching a file:
// a copy runs here, or the teacher chose not to start where this computer cannot tell.
bool takeProgramFolder(QLockFile &lock)
{
    const ProgramLock::Found found = ProgramLock::take(lock, kLockWaitMs);
    switch (found.holder) {
    case ProgramLock::Holder::Nobody:
        return true;
    case ProgramLock::Holder::CopyRunningHere:
        Prompt::app(QStringLiteral("程序已经在运行"));
        return false;
    case ProgramLock::Holder::CannotTell:
        if (Prompt::box(
                nullptr, ProgramLock::cannotTellQuestion(found.writer), {}, Prompt::YesNo, Prompt::Question)
            != Prompt::Yes)
            return false;
        ProgramLock::takeAnyway(lock);
        return true;
    }
    return false;
}

} // namespace

int run(int argc, char *argv[])
{
    QApplication qtApplication(argc, argv);
    prepareApplication();
    // One program per program folder, taken before any of its files is read: a second copy
    // would save over the first one's lesson. A folder that cannot hold the lock runs unlocked.
    QLockFile lock(ProgramFolder::join(ProgramFolder::executableFolder(), QStringLiteral("Pellor.lock")));
    if (!takeProgramFolder(lock))
        return 1;
    CPellorApp app;
    InitInstance(app);
    return app.ExitInstance();
}

} // namespace PellorStartup
