// Byte-order helpers for the archive format: every integer in "data.vfs" is
// little-endian, whatever the build's word size.
#pragma once

#include <cstdint>

namespace System {
namespace IO {

inline uint32_t ReadU32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

inline uint64_t ReadU64(const unsigned char* bytes)
{
    return uint64_t(ReadU32(bytes)) | uint64_t(ReadU32(bytes + 4)) << 32;
}

inline void WriteU32(unsigned char* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

inline void WriteU64(unsigned char* bytes, uint64_t value)
{
    WriteU32(bytes, static_cast<uint32_t>(value));
    WriteU32(bytes + 4, static_cast<uint32_t>(value >> 32));
}

}  // namespace IO
}  // namespace System
