/*
 * Runs three affectors on the same particle in order, so each later one sees the changes of those
 * before it.
 */
#include "Rendering/Particles/Affectors/CMerge3.h"

#include "Utils/Assert.h"

namespace part {
namespace affector {

CMerge3::CMerge3(IAffector* a, IAffector* b, IAffector* c) : m_a(a), m_b(b), m_c(c), mReach(0)
{
    QM_ASSERT(m_a != __null, "src/Rendering/Particles/Affectors/CMerge3");
    QM_ASSERT(m_b != __null, "src/Rendering/Particles/Affectors/CMerge3");
    QM_ASSERT(m_c != __null, "src/Rendering/Particles/Affectors/CMerge3");
    // Nested merges count with all their parts: a merge of two plus two plain affectors gives 4.
    mReach = m_a->Reach() + m_b->Reach() + m_c->Reach();
}

void CMerge3::Modify(CParticle& particle, float step)
{
    m_a->Modify(particle, step);
    m_b->Modify(particle, step);
    m_c->Modify(particle, step);
}

}  // namespace affector
}  // namespace part
