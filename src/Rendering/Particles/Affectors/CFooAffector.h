// The affector that does nothing: the fallback of systems whose affector is unknown.
#pragma once

#include "Rendering/Particles/Affectors/IAffector.h"

namespace part {
namespace affector {

class CFooAffector : public IAffector
{
public:
    void Modify(CParticle&, float) override {}
    std::string AffectorName() const override { return "Foo"; }
};

}  // namespace affector
}  // namespace part
