// One 24-byte directory entry of "data.vfs": the name's 64-bit hash, the flags
// (bit 0: zlib stream), the stored and uncompressed sizes, and the data's
// offset from the header's data offset.
#pragma once

#include "VFS/LittleEndian.h"

#include <cstddef>

namespace System {
namespace IO {

struct VFSEntry
{
    static constexpr size_t kSize = 24;
    static constexpr uint32_t kCompressed = 1;

    uint64_t mNameHash;
    uint32_t mFlags;
    uint32_t mStoredSize;
    uint32_t mSize;
    uint32_t mDataOffset;

    bool IsCompressed() const { return (mFlags & kCompressed) != 0; }

    static VFSEntry Decode(const unsigned char* bytes)
    {
        return {ReadU64(bytes), ReadU32(bytes + 8), ReadU32(bytes + 12), ReadU32(bytes + 16), ReadU32(bytes + 20)};
    }

    void Encode(unsigned char* bytes) const
    {
        WriteU64(bytes, mNameHash);
        WriteU32(bytes + 8, mFlags);
        WriteU32(bytes + 12, mStoredSize);
        WriteU32(bytes + 16, mSize);
        WriteU32(bytes + 20, mDataOffset);
    }
};

}  // namespace IO
}  // namespace System
