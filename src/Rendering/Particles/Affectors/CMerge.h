// Two affectors in a row; both stay owned by the manager's table.
#pragma once

#include "Rendering/Particles/Affectors/IAffector.h"

namespace part {
namespace affector {

class CMerge : public IAffector
{
public:
    CMerge(IAffector* a, IAffector* b);
    void Modify(CParticle& particle, float step) override;
    std::string AffectorName() const override { return "Merge"; }
    unsigned long Reach() const override { return mReach; }

private:
    IAffector* m_a;
    IAffector* m_b;
    unsigned long mReach;
};

}  // namespace affector
}  // namespace part
