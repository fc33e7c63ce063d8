#include "ResourceManager/CResourceManager.h"

#include <cstdio>

namespace System {
namespace Resource {

CResourceManager::CResourceManager() : mErrorCount(0)
{
    fprintf(stderr, "CResourceManager::CResourceManager()\n");
}

void CResourceManager::ForceLoadAll(bool) {}

}  // namespace Resource
}  // namespace System
