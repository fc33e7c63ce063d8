/*
 * A drawable destroyed while registered unregisters itself if the manager still exists.
 */
#include "Rendering/IDrawable.h"

#include "Rendering/CDrawableManager.h"

IDrawable::~IDrawable()
{
    if (mSlot >= 0 && CDrawableManager::Exists())
        CDrawableManager::GetSingleton()->UnregisterDrawable(this);
}
