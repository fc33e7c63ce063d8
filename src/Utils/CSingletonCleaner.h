// The one exit-time list of singletons. A local object of main: created first,
// destroyed last, it calls Cleanup() on every singleton in reverse order of
// registration and deletes none of them.
#pragma once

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

private:
    std::vector<CCleanupable*> mSingletons;
    static CSingletonCleaner* msInstance;
};
