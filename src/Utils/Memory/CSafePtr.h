// Weak pointer that reads as null once its target is destroyed. The safe
// pointers to one object and a head node inside it form a circular ring, which
// the target's destructor clears; a null safe pointer is a ring of its own.
#pragma once

namespace Memory {

template <typename T>
class CSafePtrable;

template <typename T>
class CSafePtr
{
public:
    // A null pointer needs no complete T, so members of incomplete types can be declared.
    CSafePtr() : mTarget(nullptr), mNext(this), mPrev(this) {}
    CSafePtr(T* target) : CSafePtr() { LinkTo(target); }
    CSafePtr(const CSafePtr& other) : CSafePtr(other.mTarget) {}
    ~CSafePtr() { Unlink(); }

    CSafePtr& operator=(const CSafePtr& other)
    {
        T* target = other.mTarget;
        Unlink();
        LinkTo(target);
        return *this;
    }

    // Straight from a raw pointer, without a temporary ring member.
    CSafePtr& operator=(T* target)
    {
        Unlink();
        LinkTo(target);
        return *this;
    }

    operator T*() const { return mTarget; }
    T* operator->() const { return mTarget; }

private:
    friend class CSafePtrable<T>;

    struct SHeadTag
    {
    };
    // The head node inside a target anchors the ring and is never read, so it
    // needs no target (the target is still being built when its head is).
    explicit CSafePtr(SHeadTag) : mTarget(nullptr), mNext(this), mPrev(this) {}

    void LinkTo(T* target)
    {
        mTarget = target;
        if (!target)
            return;
        CSafePtr& head = static_cast<CSafePtrable<T>*>(target)->mSafePtrHead;
        mNext = head.mNext;
        mPrev = &head;
        head.mNext->mPrev = this;
        head.mNext = this;
    }

    void Unlink()
    {
        mPrev->mNext = mNext;
        mNext->mPrev = mPrev;
        Detach();
    }

    void Detach()
    {
        mTarget = nullptr;
        mNext = this;
        mPrev = this;
    }

    T* mTarget;
    CSafePtr* mNext;
    CSafePtr* mPrev;
};

}  // namespace Memory
