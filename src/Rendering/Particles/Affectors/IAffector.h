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
    // How many affectors one Modify runs: 1, or a merge's parts together.
    virtual unsigned long Reach() const { return 1; }
};

}  // namespace affector
}  // namespace part
