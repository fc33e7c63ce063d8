/*
 * Flushes the directory only once the replacement has succeeded; true needs both.
 */
#include "Utils/AtomicFile.h"

#include "Utils/SafeFile.h"

namespace AtomicFile {

bool Replace(const std::string& path, const std::string& content)
{
    return SafeFile::Replace(path, content, true) && SafeFile::SyncDirectoryOf(path);
}

}  // namespace AtomicFile
