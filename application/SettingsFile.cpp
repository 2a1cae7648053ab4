/*
 * Builds the settings file's path by joining res/set.ini onto a program folder.
 */
#include "SettingsFile.h"

#include "platform/base/ProgramFolder.h"

namespace SettingsFile {

QString pathIn(const QString &programFolder)
{
    return ProgramFolder::join(programFolder, QStringLiteral("res/set.ini"));
}

} // namespace SettingsFile
