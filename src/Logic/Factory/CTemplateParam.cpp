#include "Logic/Factory/CTemplateParam.h"

CTemplateParam::~CTemplateParam()
{
    for (const auto& entry : mReleases)
        if (entry.second)
            entry.second(mPointers[entry.first]);
}

void CTemplateParam::SetPointer(const std::string& name, void* value, Release release)
{
    std::map<std::string, Release>::iterator old = mReleases.find(name);
    if (old != mReleases.end() && old->second)
        old->second(mPointers[name]);
    mPointers[name] = value;
    mReleases[name] = release;
}

void* CTemplateParam::GetPointer(const std::string& name) const
{
    std::map<std::string, void*>::const_iterator found = mPointers.find(name);
    return found == mPointers.end() ? nullptr : found->second;
}
