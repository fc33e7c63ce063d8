/*
 * Assigning a name only stores it and forgets the earlier result; the first Get afterwards asks
 * the manager once and keeps the answer, even a null one.
 */
#include "Rendering/Animations/CAnimationRef.h"

#include "Rendering/Animations/CAnimationManager.h"

CAnimationRef& CAnimationRef::operator=(const std::string& name)
{
    mName = name;
    mAnimation = nullptr;
    mResolved = false;
    return *this;
}

SAnimation* CAnimationRef::Get() const
{
    if (!mResolved && !mName.empty())
        mAnimation = CAnimationManager::GetSingleton()->GetAnimation(mName);
    mResolved = true;
    return mAnimation;
}
