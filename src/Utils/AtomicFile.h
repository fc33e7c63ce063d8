// Replaces a file's content as a whole: the text goes to a temporary file
// beside it, every write is checked and flushed to disk, and only then does a
// rename put it in place, its directory flushed too. A failure leaves the
// previous file untouched.
#pragma once

#include <string>

namespace AtomicFile {

// False, with a line on standard error, when the text could not be put in place.
bool Replace(const std::string& path, const std::string& content);

}  // namespace AtomicFile
