// The particle systems. So far only the hook game objects call when they are
// deleted; emitters and their systems come with the visual effects.
#pragma once

#include "Utils/CSingleton.h"

class CPhysical;

namespace part {

class CParticleManager : public CSingleton<CParticleManager>
{
public:
    // Handle 0 lets go every system that follows the object; none exist yet.
    void RemoveFromPhysical(CPhysical*, unsigned handle) { (void)handle; }
};

}  // namespace part
