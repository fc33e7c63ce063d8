#include "Logic/Stats/CBleeder.h"

#include "GUI/Messages/CMessageSystem.h"
#include "Logic/Stats/IBleedTarget.h"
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
    CMessageSystem::GetSingleton()->AddMessageTof(mAttached->GetBleedPosition(), sf::Color(255, 0, 0), L"%.0f",
                                                  amount);
    size_t sounds = mAttached->GetDamagedSoundCount();
    if (sounds == 0)
        return;
    CRand::GetSingleton();
    mAttached->PlayDamagedSound(static_cast<uint32_t>(rand()) % static_cast<uint32_t>(sounds));
}
