/*
 * An empty path is never a file; otherwise QFileInfo decides.
 */
#include "RegularFile.h"

#include <QFileInfo>

namespace RegularFile {

bool exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace RegularFile
