// Base of reference-counted objects held by RefCntPtr. When the last holder
// lets go, the object goes back to the pool that made it, or is deleted when
// it was made with new.
#pragma once

#include "Utils/Memory/CPoolable.h"

#include <cstdint>

namespace Memory {

template <typename T>
class RefCntPtr;

class CRefPoolable : public CPoolable
{
public:
    CRefPoolable() = default;
    // A copy is a new object: nobody holds it yet and no pool made it.
    CRefPoolable(const CRefPoolable&) : CPoolable() {}
    CRefPoolable& operator=(const CRefPoolable&) { return *this; }
    ~CRefPoolable() override = default;

    void Bind(CPoolBase* pool) override { mPool = pool; }
    // The number of counting pointers holding the object.
    int32_t GetRefCount() const { return mRefCount; }
    virtual void Release();

private:
    template <typename T>
    friend class RefCntPtr;

    int32_t mRefCount = 0;
    CPoolBase* mPool = nullptr;
};

}  // namespace Memory
