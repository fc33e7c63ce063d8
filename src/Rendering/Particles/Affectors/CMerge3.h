// Three affectors in a row; all stay owned by the manager's table.
#pragma once

#include "Rendering/Particles/Affectors/IAffector.h"

namespace part {
namespace affector {

class CMerge3 : public IAffector
{
public:
    CMerge3(IAffector* a, IAffector* b, IAffector* c);
    void Modify(CParticle& particle, float step) override;
    std::string AffectorName() const override { return "Merge3"; }
    unsigned long Reach() const override { return mReach; }

private:
    IAffector* m_a;
    IAffector* m_b;
    IAffector* m_c;
    unsigned long mReach;
};

}  // namespace affector
}  // namespace part
