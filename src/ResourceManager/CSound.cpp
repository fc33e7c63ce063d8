#include "ResourceManager/CSound.h"

#include "Utils/StringUtils.h"
#include "VFS/VFSReader.h"

namespace System {
namespace Resource {

bool CSound::Load(ResourceParams& params)
{
    const std::string& name = params["name"];
    IO::VFSFile file = IO::VFSReader::GetSingleton()->GetFile(name.c_str());
    if (!file.mData || !mBuffer.loadFromMemory(file.mData.get(), static_cast<std::size_t>(file.mSize)))
        return false;
    ResourceParams::const_iterator period = params.find("period");
    if (period != params.end() && !period->second.empty())
        StringUtils::FromString(period->second, mPeriod);
    mFileName = name;
    return true;
}

}  // namespace Resource
}  // namespace System
