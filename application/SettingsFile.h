#pragma once

#include <QString>

// Where res/set.ini lies; its sections and keys are ProgramSettings'.
namespace SettingsFile {

// folder + "/res/set.ini"
QString pathIn(const QString &programFolder);

} // namespace SettingsFile
