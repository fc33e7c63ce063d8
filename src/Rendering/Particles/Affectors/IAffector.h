// An affector changes every live particle once per step, after its system
// has moved it. Shared by every system of a template; the manager's affector
// table owns it.
#pragma once

#include <string>

namespace part {

struct CParticle;

namespace affector {

class IAffector
{
public:
    virtual ~IAffector() {}
    virtual void Modify(CParticle& particle, float step) = 0;
    virtual std::string AffectorName() const = 0;
};

}  // namespace affector
}  // namespace part
