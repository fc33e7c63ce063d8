// Counting pointer to a CRefPoolable: every holder adds one to the object's
// count, and the holder that brings it to zero releases the object.
#pragma once

#include "Utils/Memory/CRefPoolable.h"

namespace Memory {

template <typename T>
class RefCntPtr
{
public:
    RefCntPtr(T* object = nullptr) : mObject(object) { Acquire(); }
    RefCntPtr(const RefCntPtr& other) : RefCntPtr(other.mObject) {}
    ~RefCntPtr() { Drop(mObject); }

    RefCntPtr& operator=(const RefCntPtr& other)
    {
        if (this == &other)
            return *this;
        // Counted before the old object goes, in case the old one owns other.
        T* old = mObject;
        mObject = other.mObject;
        Acquire();
        Drop(old);
        return *this;
    }

    T* Get() const { return mObject; }
    T& operator*() const { return *mObject; }
    T* operator->() const { return mObject; }
    explicit operator bool() const { return mObject != nullptr; }

private:
    void Acquire()
    {
        if (mObject)
            ++static_cast<CRefPoolable*>(mObject)->mRefCount;
    }

    static void Drop(T* object)
    {
        if (object && --static_cast<CRefPoolable*>(object)->mRefCount <= 0)
            object->Release();
    }

    T* mObject;
};

}  // namespace Memory
