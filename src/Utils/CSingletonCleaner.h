// The one exit-time list of singletons. A local object of main: created first,
// destroyed last, it calls Cleanup() on every singleton in reverse order of
// registration and deletes none of them.
#pragma once

#include <deque>
#include <vector>

class CCleanupable;

class CSingletonCleaner
{
public:
    CSingletonCleaner();
    virtual ~CSingletonCleaner();

    static CSingletonCleaner& GetSingleton();
    static bool Exists() { return msInstance != nullptr; }

    void Register(CCleanupable* singleton);
    // A singleton whose destructor runs leaves the list, so nothing cleans up freed memory.
    void Unregister(CCleanupable* singleton);
    // Deletes every registered singleton, newest first, without calling Cleanup.
    // The game never does this; tests do it so each one starts as a new process would.
    void DestroyAll();

    // Brackets one singleton construction. When the outermost one ends, the
    // OnCreated hooks of everything built meanwhile run, oldest first.
    void BeginConstruction() { ++mConstructionDepth; }
    void EndConstruction(CCleanupable* made);

private:
    std::vector<CCleanupable*> mSingletons;
    std::deque<CCleanupable*> mPendingStarts;
    int mConstructionDepth = 0;
    static CSingletonCleaner* msInstance;
};
