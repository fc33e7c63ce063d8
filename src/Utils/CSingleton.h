// Base of every service object: one lazily created instance per type, registered
// with the singleton cleaner and never deleted. T derives from CSingleton<T> first.
// The instance is handed out only once T's constructor has finished; a lookup
// from inside that constructor stops the program. Start-up work that needs
// singletons which look T up again belongs in OnCreated.
#pragma once

#include "Utils/Assert.h"
#include "Utils/CCleanupable.h"
#include "Utils/CSingletonCleaner.h"

#include <cstdio>
#include <typeinfo>

template <typename T>
class CSingleton : public CCleanupable
{
public:
    static T* GetSingleton()
    {
        if (!msSingleton)
            CreateInstance();
        return msSingleton;
    }

    static bool Exists() { return msSingleton != nullptr; }

protected:
    CSingleton()
    {
        QM_ASSERT(!msSingleton, "src/Utils/CSingleton");
        // Registered before T's constructor body runs, so the singletons it
        // creates are cleaned up before it, as the order of first use says.
        CSingletonCleaner::GetSingleton().Register(this);
    }

    virtual ~CSingleton()
    {
        QM_ASSERT(msSingleton || msBeingBuilt, "src/Utils/CSingleton");
        if (msSingleton && static_cast<CSingleton*>(msSingleton) == this)
            msSingleton = nullptr;
        if (CSingletonCleaner::Exists())
            CSingletonCleaner::GetSingleton().Unregister(this);
    }

private:
    static void CreateInstance()
    {
        if (msBeingBuilt)
            fprintf(stderr, "%s::GetSingleton() called while its constructor runs\n", typeid(T).name());
        QM_ASSERT(!msBeingBuilt && "a singleton must not be looked up while it is being built",
                  "src/Utils/CSingleton");
        CSingletonCleaner& cleaner = CSingletonCleaner::GetSingleton();
        cleaner.BeginConstruction();
        msBeingBuilt = true;
        T* made = new T();
        msBeingBuilt = false;
        msSingleton = made;
        cleaner.EndConstruction(made);
    }

    static T* msSingleton;
    static bool msBeingBuilt;
};

template <typename T>
T* CSingleton<T>::msSingleton = nullptr;
template <typename T>
bool CSingleton<T>::msBeingBuilt = false;
