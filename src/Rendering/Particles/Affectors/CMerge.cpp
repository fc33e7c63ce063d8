/*
 * Runs two affectors on the same particle in order, so the second sees what the first changed.
 */
#include "Rendering/Particles/Affectors/CMerge.h"

#include "Utils/Assert.h"

namespace part {
namespace affector {

CMerge::CMerge(IAffector* a, IAffector* b) : m_a(a), m_b(b), mReach(0)
{
    QM_ASSERT(m_a != __null, "src/Rendering/Particles/Affectors/CMerge");
    QM_ASSERT(m_b != __null, "src/Rendering/Particles/Affectors/CMerge");
    // Added up after the checks, since it reads through both pointers.
    mReach = m_a->Reach() + m_b->Reach();
}

void CMerge::Modify(CParticle& particle, float step)
{
    m_a->Modify(particle, step);
    m_b->Modify(particle, step);
}

}  // namespace affector
}  // namespace part
