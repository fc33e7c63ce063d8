/*
 * Turns one damage amount into two effects, a floating number and, if the target has any, a
 * randomly picked sound. Positions and sounds are asked of the target during the call, so it must
 * outlive the bleeder's use.
 */
#include "Logic/Stats/CBleeder.h"

#include "GUI/Messages/CMessageSystem.h"
#include "Logic/Stats/IBleedTarget.h"
#include "Rendering/Effects/CGraphicalEffects.h"
#include "Utils/Assert.h"
#include "Utils/CRand.h"

#include <cstdint>
#include <cstdlib>

CBleeder::CBleeder(IBleedTarget* attached) : mAttached(attached)
{
    QM_ASSERT(mAttached!=__null, "src/Logic/Stats/CBleeder");
}

void CBleeder::Bleed(float amount)
{
    CGraphicalEffects* effects = CGraphicalEffects::GetSingleton();
    SEffectParamSet splatter = effects->Prepare("bloodsplatter");
    if (CPhysical* physical = mAttached->GetBleedPhysical())
        effects->ShowEffect(splatter, physical, nullptr);
    else
        effects->ShowEffect(splatter, mAttached->GetBleedPosition(), nullptr, nullptr);
    SEffectParamSet splat = effects->Prepare("blood-splat");
    // Only this effect is sized by the damage; the splatter keeps the size it was prepared with.
    splat.mSize = amount;
    effects->ShowEffect(splat, mAttached->GetBleedPosition(), nullptr, nullptr);
    CMessageSystem::GetSingleton()->AddMessageTof(mAttached->GetBleedPosition(), sf::Color(255, 0, 0), L"%.0f",
                                                  amount);
    size_t sounds = mAttached->GetDamagedSoundCount();
    // Leaving here also keeps the remainder below from dividing by zero.
    if (sounds == 0)
        return;
    CRand::GetSingleton();
    // The remainder stays within 0 and sounds - 1: a draw of 7 with 3 sounds picks sound 1.
    mAttached->PlayDamagedSound(static_cast<uint32_t>(rand()) % static_cast<uint32_t>(sounds));
}
