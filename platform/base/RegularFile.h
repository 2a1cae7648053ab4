#pragma once

#include <QString>

// Every path the program opens from a setting, a chooser or its folder is looked at first:
// only a regular file (or a link to one) is opened. Opening a pipe for reading waits for a
// writer for ever, a device may never end, and a folder holds no content.
namespace RegularFile {

bool exists(const QString &path);

} // namespace RegularFile
