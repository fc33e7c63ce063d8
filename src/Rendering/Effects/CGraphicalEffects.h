// The graphical-effect presets. So far only the hook game objects call when
// they are deleted; the presets come with the visual effects.
#pragma once

#include "Utils/CSingleton.h"

class CPhysical;

class CGraphicalEffects : public CSingleton<CGraphicalEffects>
{
public:
    // Detaches every running effect from the object; none run yet.
    void NoticePhysicalDestroyed(CPhysical*) {}
};
