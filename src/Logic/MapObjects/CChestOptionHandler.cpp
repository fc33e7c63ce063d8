/*
 * Closes a chest's chooser when the player leaves and opens the chest when its option is chosen.
 * Opening shows an effect, plays a sound, asks the map generator for loot and finally kills the
 * chest.
 */
#include "Logic/MapObjects/CChestOptionHandler.h"

#include "Audio/CAudioManager.h"
#include "GUI/CInGameOptionChooser.h"
#include "Logic/Loots/CLoot.h"
#include "Logic/MapObjects/CObstacle.h"
#include "Map/CRandomMapGenerator.h"
#include "Rendering/Effects/CGraphicalEffects.h"

#include <cmath>

CChestOptionHandler::CChestOptionHandler(CObstacle* chest) : mChest(chest) {}

CObstacle* CChestOptionHandler::Chest() const { return static_cast<CObstacle*>(static_cast<CPhysical*>(mChest)); }

void CChestOptionHandler::Update(float)
{
    if (!mChooser)
        return;
    if (!mChest || !mPlayer) {
        mChooser->Hide();
        return;
    }
    // Straight-line distance: an offset of (0.9, 1.2) is exactly 1.5 in principle, the edge of the
    // range.
    const sf::Vector2f d = mChest->GetPosition() - mPlayer->GetPosition();
    if (std::sqrt(d.x * d.x + d.y * d.y) > MAX_DISTANCE)
        mChooser->Hide();
}

void CChestOptionHandler::OptionSelected(unsigned long option)
{
    // A chest already broken gives nothing more.
    CObstacle* chest = Chest();
    if (option != 0 || !chest || chest->IsDestroyed())
        return;
    // Copied first, so effect, sound and loot share one spot whatever happens to the chest.
    const sf::Vector2f position = chest->GetPosition();
    SEffectParamSet effect = CGraphicalEffects::GetSingleton()->Prepare("bullet-explosion");
    CGraphicalEffects::GetSingleton()->ShowEffect(effect, position, nullptr, nullptr);
    Audio::CAudioManager::GetSingleton()->PlaySound("data/sounds/chest/break.ogg", position);
    // The generator may return null; the chest is killed all the same.
    if (CLoot* loot = CRandomMapGenerator::GetSingleton()->GenerateNextLoot(WEAPON_BONUS, position))
        loot->SetPosition(position);
    chest->Kill();
}
