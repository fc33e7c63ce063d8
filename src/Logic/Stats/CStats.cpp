/*
 * Keeps health and mana in step with the maxima among the current aspects, and tells the owner of
 * changes that show in the world. A base value goes in through SetBaseAspect, then through the
 * owner's modifiers, or straight to SetCurrAspect when there is no owner. Load and LerpContent
 * fill whole blocks by that same path.
 */
#include "Logic/Stats/CStats.h"

#include "Logic/Stats/IStatsOwner.h"
#include "Utils/Assert.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

#include <cmath>

namespace {
// Knock-back forces divide by the mass.
const float kSmallestMass = 1e-7f;

// A raised maximum adds what it gained to the amount; a lowered one caps it.
void FollowMaximum(float& amount, float oldMaximum, float newMaximum)
{
    // With 30 of 100 left, a maximum of 120 gives 50; lowering it to 40 then cuts that to 40.
    if (newMaximum > oldMaximum)
        amount += newMaximum - oldMaximum;
    if (amount > newMaximum)
        amount = newMaximum;
}
}  // namespace

CStats::CStats(IStatsOwner* owner) : mOwner(owner), mHP(100.0f), mMana(100.0f) {}

void CStats::SetHP(float hp)
{
    mHP = hp;
    if (hp > mCurrAspects[aMaxHP]) {
        mHP = mCurrAspects[aMaxHP];
        return;
    }
    if (mHP < 0.0f) {
        // Health is already 0 when Kill is called, so an owner that reads it there sees no
        // negative value.
        mHP = 0.0f;
        if (mOwner)
            mOwner->Kill();
    }
}

bool CStats::TryDrainHealth(float amount)
{
    // Written as a negation so that a NaN on either side refuses the drain.
    if (!(mHP > amount))
        return false;
    SetHP(mHP - amount);
    return true;
}

void CStats::SetMana(float mana)
{
    mMana = mana;
    if (mMana > mCurrAspects[aMaxMana])
        mMana = mCurrAspects[aMaxMana];
}

void CStats::DrainMana(float amount)
{
    mMana -= amount;
    if (mMana < 0.0f)
        mMana = 0.0f;
}

bool CStats::TryDrainMana(float amount)
{
    if (!(mMana > amount))
        return false;
    mMana -= amount;
    return true;
}

void CStats::RestoreMana(float amount)
{
    mMana += amount;
    if (mMana > mCurrAspects[aMaxMana])
        mMana = mCurrAspects[aMaxMana];
}

void CStats::CapVelocity(float speed)
{
    sf::Vector2f velocity = mOwner->GetOwnerVelocity();
    float length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    // Only the length is cut and the direction stays: velocity (3, 4) with speed 2.5 becomes (1.5,
    // 2).
    if (length > speed)
        mOwner->SetOwnerVelocity(velocity * (speed / length));
}

void CStats::SetCurrAspect(EAspect aspect, float value)
{
    switch (aspect) {
    case aScale:
        if (mOwner)
            mOwner->ScaleSprites(value);
        break;
    case aRadius:
        if (mOwner)
            mOwner->SetBoundingCircle(value);
        break;
    case aMass:
        if (value <= 0.0f)
            value = kSmallestMass;
        break;
    case aSpeed:
        if (mOwner)
            CapVelocity(value);
        break;
    case aMaxHP:
        // Needs the old maximum, so it must come before the Set at the end replaces it.
        FollowMaximum(mHP, mCurrAspects[aMaxHP], value);
        break;
    case aMaxMana:
        FollowMaximum(mMana, mCurrAspects[aMaxMana], value);
        break;
    default:
        break;
    }
    mCurrAspects.Set(aspect, value);
}

void CStats::SetBaseAspect(EAspect aspect, float value)
{
    mBaseAspects.Set(aspect, value);
    if (mOwner)
        mOwner->RecalculateModifier(*this, aspect);
    else
        SetCurrAspect(aspect, value);
}

void CStats::LerpContent(const CStats* min, const CStats* max, float f)
{
    QM_ASSERT(min!=__null, "src/Logic/Stats/CStats");
    QM_ASSERT(max!=__null, "src/Logic/Stats/CStats");
    QM_ASSERT((f<=1.0f)&&(f>=0.0f), "src/Logic/Stats/CStats");
    for (int aspect = aLevel; aspect <= aPoisonResist; aspect <<= 1) {
        EAspect a = static_cast<EAspect>(aspect);
        SetBaseAspect(a, min->mBaseAspects[a] * (1.0f - f) + max->mBaseAspects[a] * f);
    }
    // Set after the loop, because storing maxhp and maxmana there shifts both amounts. With f
    // 0.25, health of 40 and 80 gives 50.
    mHP = min->mHP * (1.0f - f) + max->mHP * f;
    mMana = min->mMana * (1.0f - f) + max->mMana * f;
}

void CStats::Load(const CXml& xml, const std::string& attribute)
{
    // Absent elements overwrite the constructor's defaults too: without a speed element the base
    // speed is 0, not 5.
    for (int i = 1; i < Aspects::aspectCount; ++i) {
        std::string element = StringUtils::ConvertToString(Aspects::aspectNames[i]);
        // <maxhp min="40" max="60"/>: one element per aspect, 0 when absent.
        SetBaseAspect(static_cast<EAspect>(1 << (i - 1)), xml.GetFloat(element, attribute, 0.0f));
    }
    // Comes after the loop, when the current maxima are known. A maximum of 0 leaves health at 0
    // without killing the owner.
    SetHP(mCurrAspects[aMaxHP]);
    mMana = mCurrAspects[aMaxMana];
}
