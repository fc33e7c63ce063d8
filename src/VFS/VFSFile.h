// The bytes of one file as the archive reader hands them out: the caller owns
// them. No data means the file was found nowhere.
#pragma once

#include <memory>

namespace System {
namespace IO {

struct VFSFile
{
    std::unique_ptr<char[]> mData;
    int mSize = 0;
};

}  // namespace IO
}  // namespace System
