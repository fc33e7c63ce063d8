// Writes one generated asset under the data directory, in the format its extension names.
#pragma once

#include <filesystem>
#include <string>

#include "Asset.h"

namespace assetgen {

// Returns false with a message on standard error when the file cannot be written.
bool writeAsset(const std::filesystem::path& dataDir, const std::string& relativePath,
                const Asset& asset);

}  // namespace assetgen
