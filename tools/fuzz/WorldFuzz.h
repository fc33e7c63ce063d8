// What the fuzz targets of the world's readers share: the game's singletons
// without a window and without decoding images, run from the source tree so
// that the shipped data resolves, and one scratch file the input goes into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace WorldFuzz {

// Once per process; the fuzzer's -close_fd_mask keeps the readers' lines out of its log.
void Start();
// Writes the bytes to this process's scratch file with the suffix; its path.
std::string WriteInput(const uint8_t* data, size_t size, const std::string& suffix);

}  // namespace WorldFuzz
