// The resource cache. For now only the bulk check and its error count.
#pragma once

#include "Utils/CSingleton.h"

namespace System {
namespace Resource {

class CResourceManager : public CSingleton<CResourceManager>
{
public:
    CResourceManager();
    void ForceLoadAll(bool verbose);
    int GetErrorCount() const { return mErrorCount; }

private:
    int mErrorCount;
};

}  // namespace Resource
}  // namespace System
