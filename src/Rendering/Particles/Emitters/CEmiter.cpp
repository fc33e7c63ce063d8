/*
 * Turns emission time into particle slots and fills the dead ones among them with fresh random
 * values from the template. Emit first settles where the emitter stands, then GrowSlots pays for
 * more slots out of mAccumulator, and Revive rewrites each active slot whose life has run out. An
 * unplaced emitter answers 0 before any time is added.
 */
#include "Rendering/Particles/Emitters/CEmiter.h"

#include "Logic/CPhysical.h"
#include "Rendering/MapUnits.h"
#include "Rendering/Particles/CParticle.h"
#include "Rendering/Particles/ParticleRandom.h"

#include <algorithm>
#include <cmath>

namespace part {
namespace emiter {

CEmiter::CEmiter(const SEmiterTemplate& parameters, const sf::Vector2f& position)
    : mTemplate(parameters), mPosition(position), mPhysical(nullptr), mPlacement(AT_POSITION), mAccumulator(0.0f)
{
}

CEmiter::CEmiter(const SEmiterTemplate& parameters, CPhysical* physical)
    : mTemplate(parameters), mPosition(0.0f, 0.0f), mPhysical(physical), mPlacement(FOLLOWING), mAccumulator(0.0f)
{
}

CEmiter::CEmiter(const SEmiterTemplate& parameters)
    : mTemplate(parameters), mPosition(0.0f, 0.0f), mPhysical(nullptr), mPlacement(UNPLACED), mAccumulator(0.0f)
{
}

void CEmiter::SetSpeed(float speed)
{
    if (speed > 0.0f)
        mTemplate.speed = speed;
}

bool CEmiter::IsPlaced() const
{
    // Following counts only while the weak pointer still holds its object, so this can turn false
    // before Emit has marked the emitter unplaced.
    return mPlacement == AT_POSITION || (mPlacement == FOLLOWING && mPhysical);
}

void CEmiter::PlaceAt(const sf::Vector2f& position)
{
    mPosition = position;
    mPlacement = AT_POSITION;
}

void CEmiter::Follow(CPhysical* physical)
{
    mPhysical = physical;
    mPlacement = FOLLOWING;
}

void CEmiter::Unplace()
{
    mPhysical = nullptr;
    mPlacement = UNPLACED;
}

bool CEmiter::Follows(const CPhysical* physical) const
{
    // PlaceAt leaves mPhysical set, so the placement has to be checked along with the pointer.
    return mPlacement == FOLLOWING && physical && static_cast<const CPhysical*>(mPhysical) == physical;
}

unsigned CEmiter::Emit(CParticle* particles, unsigned active, unsigned count, float step)
{
    if (mPlacement == UNPLACED)
        return 0;
    if (mPlacement == FOLLOWING) {
        if (!mPhysical) {
            mPlacement = UNPLACED;
            return 0;
        }
        mPosition = mPhysical->GetPosition();
    }
    active = GrowSlots(active, count, step);
    // Drawn once per call: with a circle template, the particles revived together all lie at the
    // same distance from the centre.
    const float radius = RangeDraw(mTemplate.radiusMin, mTemplate.radiusMax);
    for (unsigned i = 0; i < active; ++i) {
        if (particles[i].life <= 0.0f)
            Revive(particles[i], radius);
    }
    return active;
}

// Each further slot in one call costs four times the one before, so the loop
// ends after a few rounds for any positive speed (a float cost overflows to
// infinity at the latest).
unsigned CEmiter::GrowSlots(unsigned active, unsigned count, float step)
{
    const float speed = mTemplate.speed;
    mAccumulator += step;
    // Written negated so that a NaN speed also stops the growth. Clearing the accumulator keeps no
    // time in store for a later SetSpeed.
    if (!(speed > 0.0f)) {
        mAccumulator = 0.0f;
        return std::min(active, count);
    }
    // With speed 0.01 and 0.1 s stored, the first slot costs 0.08 and leaves 0.02; the second
    // costs 0.32 and the debt is cut to 0: two slots.
    if (mAccumulator > speed) {
        float cost = 2.0f;
        do {
            cost *= 4.0f;
            active = std::min(active + 1, count);
            mAccumulator -= cost * speed;
        } while (mAccumulator > speed);
        if (mAccumulator < 0.0f)
            mAccumulator = 0.0f;
    }
    return std::min(active, count);
}

namespace {

uint8_t ChannelDraw(uint8_t minimum, uint8_t maximum)
{
    // The maximum is exclusive unless both are equal: 10 and 20 give 10 to 19.
    return static_cast<uint8_t>(OffsetDraw(minimum, maximum) & 0xff);
}

}  // namespace

void CEmiter::Revive(CParticle& particle, float radius)
{
    const SEmiterTemplate& t = mTemplate;
    if (t.circle) {
        // Angle 0 points along positive y, since the sine goes to x and the cosine to y.
        const float angle = RangeDraw(t.angleMin, t.angleMax);
        particle.x = (mPosition.x + std::sin(angle) * radius) * kPixelsPerUnit;
        particle.y = (mPosition.y + std::cos(angle) * radius) * kPixelsPerUnit;
    } else {
        particle.x = mPosition.x * kPixelsPerUnit;
        particle.y = mPosition.y * kPixelsPerUnit;
    }
    particle.size = RangeDraw(t.sizeMin, t.sizeMax);
    particle.rotation = RangeDraw(t.rotationMin, t.rotationMax);
    particle.life = RangeDraw(t.lifeMin, t.lifeMax);
    const uint8_t alpha = AlphaOfLife(particle.life);
    // One statement per channel fixes the order of the random draws; as arguments of one call
    // their order would be unspecified.
    const uint8_t blue = ChannelDraw(t.colorMin.b, t.colorMax.b);
    const uint8_t green = ChannelDraw(t.colorMin.g, t.colorMax.g);
    const uint8_t red = ChannelDraw(t.colorMin.r, t.colorMax.r);
    particle.color = sf::Color(red, green, blue, alpha);
    particle.texture = static_cast<int32_t>(
        OffsetDraw(static_cast<uint32_t>(t.textureStart), static_cast<uint32_t>(t.textureEnd)));
    particle.vy = RangeDraw(t.modsMin.forceY, t.modsMax.forceY);
    particle.vx = RangeDraw(t.modsMin.forceX, t.modsMax.forceX);
    particle.lifeRate = RangeDraw(t.modsMin.lifeRate, t.modsMax.lifeRate);
    particle.rotationRate = RangeDraw(t.modsMin.rotationRate, t.modsMax.rotationRate);
    particle.sizeRate = RangeDraw(t.modsMin.sizeRate, t.modsMax.sizeRate);
}

}  // namespace emiter
}  // namespace part
