// The 28-byte header at the start of "data.vfs": seven little-endian 32-bit
// fields, the first holding the bytes "VFS" and 0.
#pragma once

#include "VFS/LittleEndian.h"

#include <cstddef>
#include <cstring>

namespace System {
namespace IO {

struct VFSHeader
{
    static constexpr size_t kSize = 28;
    static constexpr uint32_t kVersion = 256;

    unsigned char mMagic[4];
    uint32_t mVersion;
    uint32_t mHeaderSize;
    uint32_t mEntrySize;
    uint32_t mEntryCount;
    uint32_t mDirectoryOffset;
    // Base of every entry's data offset.
    uint32_t mDataOffset;

    // The header written for an archive of count entries.
    static VFSHeader ForEntries(uint32_t count, uint32_t entrySize)
    {
        return {{'V', 'F', 'S', 0}, kVersion, uint32_t(kSize), entrySize, count, uint32_t(kSize),
                uint32_t(kSize + size_t(entrySize) * count)};
    }

    bool HasSignature() const { return std::memcmp(mMagic, "VFS", 3) == 0; }

    static VFSHeader Decode(const unsigned char* bytes)
    {
        VFSHeader header;
        std::memcpy(header.mMagic, bytes, 4);
        uint32_t* fields[] = {&header.mVersion,    &header.mHeaderSize,      &header.mEntrySize,
                              &header.mEntryCount, &header.mDirectoryOffset, &header.mDataOffset};
        for (size_t i = 0; i < 6; ++i)
            *fields[i] = ReadU32(bytes + 4 + 4 * i);
        return header;
    }

    void Encode(unsigned char* bytes) const
    {
        std::memcpy(bytes, mMagic, 4);
        const uint32_t fields[] = {mVersion, mHeaderSize, mEntrySize, mEntryCount, mDirectoryOffset, mDataOffset};
        for (size_t i = 0; i < 6; ++i)
            WriteU32(bytes + 4 + 4 * i, fields[i]);
    }
};

}  // namespace IO
}  // namespace System
