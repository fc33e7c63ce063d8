/*
 * Builds the table of named AI schemes and steps them with the frames. The constructor registers
 * the built-in schemes, initialises them and only then starts listening, so none of them is
 * updated before its Init. GetScheme hands out plain pointers that stay owned by the table, so
 * users must not delete them.
 */
#include "Logic/AI/CAISchemeManager.h"

#include "Logic/AI/CBoidChaserScheme.h"
#include "Logic/AI/CGenericCombatScheme.h"
#include "Logic/AI/CIdleMovementScheme.h"
#include "Logic/AI/CLairGuardianScheme.h"
#include "Logic/AI/CMeleeChaserScheme.h"
#include "Logic/AI/CQuickChaserScheme.h"
#include "Logic/AI/CRangedCasterScheme.h"
#include "Logic/AI/CStupidChaserScheme.h"
#include "Logic/AI/CTurningScheme.h"
#include "Logic/AI/CWandererScheme.h"
#include "Utils/Assert.h"

#include <cstdio>

namespace {

const char* const kSchemesPath = "src/Logic/AI/CAISchemeManager";

}  // namespace

CAISchemeManager::CAISchemeManager()
{
    fprintf(stderr, "CAISchemeManager::CAISchemeManager()\n");
    RegisterScheme(L"wanderer", new CWandererScheme);
    RegisterScheme(L"stupidchaser", new CStupidChaserScheme);
    RegisterScheme(L"quickchaser", new CQuickChaserScheme);
    RegisterScheme(L"lair-guardian", new CLairGuardianScheme);
    RegisterScheme(L"ranged-caster", new CRangedCasterScheme);
    RegisterScheme(L"melee-chaser", new CMeleeChaserScheme);
    RegisterScheme(L"boid-chaser", new CBoidChaserScheme);
    RegisterScheme(L"generic-combat", new CGenericCombatScheme);
    RegisterScheme(L"idle-movement", new CIdleMovementScheme);
    RegisterScheme(L"turning-only", new CTurningScheme);
    // Runs in name order, so boid-chaser comes first; with registration complete, its Init can
    // already look up wanderer.
    for (auto& entry : schemes)
        entry.second->Init(*this);
    mListening.ListenToFrames(this);
}

CAISchemeManager::~CAISchemeManager()
{
    fprintf(stderr, "CAISchemeManager::~CAISchemeManager()\n");
    // Only reached at the end of the run or when a test starts afresh.
    for (auto& entry : schemes)
        delete entry.second;
    schemes.clear();
}

void CAISchemeManager::FrameStarted(float dt)
{
    for (auto& entry : schemes)
        entry.second->Update(dt);
}

bool CAISchemeManager::FramesDuringPause(EPauseVariant variant) { return variant == EPV_FROZEN; }

// Takes over the scheme, which the destructor deletes. Init is not called here, so a scheme added
// later must be initialised by its caller. The name must be new, because the assignment would
// replace the earlier pointer without deleting it.
void CAISchemeManager::RegisterScheme(const std::wstring& name, CAIScheme* scheme)
{
    QM_ASSERT(schemes.count(name) == 0, kSchemesPath);
    schemes[name] = scheme;
}

void CAISchemeManager::UnregisterScheme(const std::wstring& name)
{
    QM_ASSERT(schemes.count(name) > 0, kSchemesPath);
    schemes.erase(name);
}

CAIScheme* CAISchemeManager::GetScheme(const std::wstring& name) const
{
    std::map<std::wstring, CAIScheme*>::const_iterator found = schemes.find(name);
    return found == schemes.end() ? nullptr : found->second;
}

void CAISchemeManager::SetBoidDebug(bool on)
{
    // dynamic_cast passes null through, so a missing scheme or one of another type is ignored.
    if (CBoidChaserScheme* boid = dynamic_cast<CBoidChaserScheme*>(GetScheme(L"boid-chaser")))
        boid->SetDebug(on);
}
