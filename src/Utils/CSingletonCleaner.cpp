#include "Utils/CSingletonCleaner.h"

#include "Utils/Assert.h"
#include "Utils/CCleanupable.h"

#include <cstdio>

CSingletonCleaner* CSingletonCleaner::msInstance = nullptr;

CSingletonCleaner::CSingletonCleaner()
{
    fprintf(stderr, "CSingletonCleaner::CSingletonCleaner()\n");
    msInstance = this;
}

CSingletonCleaner::~CSingletonCleaner()
{
    fprintf(stderr, "CSingletonCleaner::~CSingletonCleaner()\n");
    QM_ASSERT(msInstance, "src/Utils/CSingletonCleaner");
    while (!mSingletons.empty()) {
        // Cleanup() may register new singletons; take the last entry each time.
        CCleanupable* last = mSingletons.back();
        last->Cleanup();
        mSingletons.pop_back();
    }
    msInstance = nullptr;
}

CSingletonCleaner& CSingletonCleaner::GetSingleton()
{
    QM_ASSERT(msInstance && "CSingletonCleaner should be created in main and not accesed otherwise",
              "src/Utils/CSingletonCleaner");
    return *msInstance;
}

void CSingletonCleaner::Register(CCleanupable* singleton)
{
    mSingletons.push_back(singleton);
}
