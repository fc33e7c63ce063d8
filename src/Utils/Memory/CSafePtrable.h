// Base of objects that CSafePtr may point to (T derives from CSafePtrable<T>).
// Destroying the object turns every safe pointer to it into null.
#pragma once

#include "Utils/Memory/CSafePtr.h"

namespace Memory {

template <typename T>
class CSafePtrable
{
public:
    CSafePtrable() : mSafePtrHead(typename CSafePtr<T>::SHeadTag()) {}
    // A copy is another object: the pointers to the original stay with it.
    CSafePtrable(const CSafePtrable&) : CSafePtrable() {}
    CSafePtrable& operator=(const CSafePtrable&) { return *this; }

    virtual ~CSafePtrable()
    {
        CSafePtr<T>* node = mSafePtrHead.mNext;
        while (node != &mSafePtrHead) {
            CSafePtr<T>* next = node->mNext;
            node->Detach();
            node = next;
        }
        mSafePtrHead.Detach();
    }

private:
    friend class CSafePtr<T>;

    CSafePtr<T> mSafePtrHead;
};

}  // namespace Memory
