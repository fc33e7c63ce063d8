#include "Utils/CSingletonCleaner.h"

#include "Utils/Assert.h"
#include "Utils/CCleanupable.h"

#include <algorithm>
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

void CSingletonCleaner::Unregister(CCleanupable* singleton)
{
    std::vector<CCleanupable*>::iterator found = std::find(mSingletons.begin(), mSingletons.end(), singleton);
    if (found != mSingletons.end())
        mSingletons.erase(found);
}

void CSingletonCleaner::EndConstruction(CCleanupable* made)
{
    --mConstructionDepth;
    mPendingStarts.push_back(made);
    if (mConstructionDepth > 0)
        return;
    // A hook that creates singletons runs this again and takes their hooks too.
    while (!mPendingStarts.empty()) {
        CCleanupable* next = mPendingStarts.front();
        mPendingStarts.pop_front();
        next->OnCreated();
    }
}

void CSingletonCleaner::DestroyAll()
{
    mPendingStarts.clear();
    // A destructor may reach a singleton that is already gone and so create it
    // again; the loop takes that one too.
    while (!mSingletons.empty()) {
        CCleanupable* last = mSingletons.back();
        mSingletons.pop_back();
        delete last;
    }
}
