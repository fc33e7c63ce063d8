/*
 * Runs one particle effect from its first emission to its end. Recreate sizes the array; each
 * Update then lets the emitter revive slots while EMITTING and moves the live ones, and Draw
 * passes the whole array to the renderer. Passing the duration or losing the emitter's place turns
 * the state to FADING, and a step that finds no live particle then turns it to DEAD, on which the
 * particle manager erases the system.
 */
#include "Rendering/Particles/CParticleSystem.h"

#include "Rendering/Particles/Affectors/CPointMass.h"
#include "Rendering/Particles/CParticlePool.h"
#include "Rendering/Particles/CSpriteRenderer.h"
#include "Rendering/Particles/Emitters/IEmiter.h"

namespace part {

CParticleSystem::CParticleSystem(const SParticleSystemTemplate& parameters)
    : mParam(parameters), mHasArray(false), mOwnsAffector(false), mState(State::EMITTING), mActive(0), mDuration(0.0f), mAge(0.0f)
{
}

CParticleSystem::~CParticleSystem()
{
    Clean();
}

void CParticleSystem::SetEmiter(emiter::IEmiter* emiter)
{
    mEmiter.reset(emiter);
}

void CParticleSystem::SetAffector(affector::IAffector* affector, bool owns)
{
    mParam.mAffector = affector;
    mOwnsAffector = owns;
}

void CParticleSystem::AssignPhysical(const CPhysical* physical)
{
    // The name serves as the type test for the static_cast, so only a CPointMass may answer to
    // "PointMass".
    if (mParam.mAffector && mParam.mAffector->AffectorName() == "PointMass")
        static_cast<affector::CPointMass*>(mParam.mAffector)->AddPhysical(physical);
}

void CParticleSystem::Recreate(unsigned count)
{
    // The old array goes first, while its size can still be reported to the pool.
    Release();
    mParticles.assign(count, CParticle());
    mParticles.shrink_to_fit();
    mHasArray = true;
    CParticlePool::GetSingleton()->OnAllocated(count);
    mActive = 0;
    mParam.mCount = count;
}

void CParticleSystem::Clean()
{
    Release();
    if (mOwnsAffector)
        delete mParam.mAffector;
    // Both are reset so that the destructor's own Clean, after an explicit one, deletes nothing
    // twice.
    mOwnsAffector = false;
    mParam.mAffector = nullptr;
}

void CParticleSystem::Release()
{
    if (!mHasArray)
        return;
    CParticlePool::GetSingleton()->OnReleased(static_cast<uint32_t>(mParticles.size()));
    // Swapping with an empty temporary frees the memory, which clear() would keep as capacity.
    std::vector<CParticle>().swap(mParticles);
    mHasArray = false;
}

void CParticleSystem::Emit(float step)
{
    mAge += step;
    // There is no return here, so the step that passes the duration still emits: with duration 1
    // and steps of 0.4, the third step (age 1.2) emits a last time.
    if (mAge > mDuration)
        mState = State::FADING;
    // An emitter that lost its place (its object is gone) emits no more; the
    // system then ends as soon as its particles have faded.
    if (!mEmiter || !mEmiter->IsPlaced()) {
        mState = State::FADING;
        return;
    }
    mActive = mEmiter->Emit(mParticles.data(), mActive, static_cast<unsigned>(mParticles.size()), step);
}

bool CParticleSystem::StepParticles(float step)
{
    bool allDead = true;
    for (CParticle& particle : mParticles) {
        if (particle.life <= 0.0f)
            continue;
        // Set before life is lowered, so a particle dying in this step still counts and the system
        // ends a step later at the earliest.
        allDead = false;
        particle.life -= particle.lifeRate * step;
        particle.x += particle.vx * step;
        particle.y += particle.vy * step;
        particle.rotation += particle.rotationRate * step;
        particle.size += particle.sizeRate * step;
        particle.color.a = AlphaOfLife(particle.life);
        // The affector runs last, so its changes to colour or position are not overwritten by this
        // step's own.
        if (mParam.mAffector)
            mParam.mAffector->Modify(particle, step);
    }
    return allDead;
}

void CParticleSystem::Update(float step)
{
    // Emit may switch to FADING, and the particles are still stepped below. In other states, such
    // as HIDDEN, the system stands still and does not age.
    if (mState == State::EMITTING)
        Emit(step);
    else if (mState != State::FADING)
        return;
    const bool allDead = StepParticles(step);
    // A system that never emitted waits for its emitter while emitting; once
    // emission is over nothing can revive it.
    if (allDead && (mActive != 0 || mState == State::FADING))
        mState = State::DEAD;
}

void CParticleSystem::Draw()
{
    if (mState == State::HIDDEN)
        return;
    renderer::CSpriteRenderer* renderer = renderer::CSpriteRenderer::GetSingleton();
    renderer->SetBlendMode(mParam.mBlendMode);
    renderer->Render(mParticles.data(), static_cast<unsigned>(mParticles.size()));
}

}  // namespace part
