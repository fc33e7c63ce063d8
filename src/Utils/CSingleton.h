// Base of every service object: one lazily created instance per type, registered
// with the singleton cleaner and never deleted. T derives from CSingleton<T> first.
#pragma once

#include "Utils/Assert.h"
#include "Utils/CCleanupable.h"
#include "Utils/CSingletonCleaner.h"

template <typename T>
class CSingleton : public CCleanupable
{
public:
    static T* GetSingleton()
    {
        if (!msSingleton)
            new T();
        return msSingleton;
    }

    static bool Exists() { return msSingleton != nullptr; }

protected:
    CSingleton()
    {
        QM_ASSERT(!msSingleton, "src/Utils/CSingleton");
        // Stored before T's constructor body runs, so a constructor that asks for
        // its own singleton again gets this half-built object, not a second one.
        // T is not a T yet here, so no checked downcast: CSingleton<T> is T's
        // first base and shares its address.
        msSingleton = reinterpret_cast<T*>(this);
        CSingletonCleaner::GetSingleton().Register(this);
    }

    virtual ~CSingleton()
    {
        QM_ASSERT(msSingleton, "src/Utils/CSingleton");
        msSingleton = nullptr;
    }

    static T* msSingleton;
};

template <typename T>
T* CSingleton<T>::msSingleton = nullptr;
