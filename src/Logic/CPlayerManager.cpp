/*
 * Keeps a plain list of pointers to the living players and finds them by the number each one
 * carries. Loading frees the number and the object id of the hero being replaced, lets the
 * template create the new one, then registers it and lets its HUD start over. The camera pulls the
 * players' positions through a callback set in the constructor and cleared in the destructor.
 * Placement, god mode and experience all walk the same list, whose order is the order of
 * registration, not of the numbers.
 */
#include "Logic/CPlayerManager.h"

#include "CGameOptions.h"
#include "GUI/CRoot.h"
#include "Logic/CActorController.h"
#include "Logic/CLogic.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Rendering/CCamera.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/Assert.h"

#include <algorithm>
#include <cstdio>

namespace {
const float kSpacingAtFirstPlayer = 0.1f;
const float kSpacingAtRegion = 0.5f;

// What the camera trails: the players by number, in map units.
std::vector<sf::Vector2f> PlayerPositions()
{
    // Numbers without a player are skipped, so an index in the result is not a player number:
    // player 1 alone stands at index 0.
    std::vector<sf::Vector2f> positions;
    const CPlayerManager* roster = CPlayerManager::GetSingleton();
    for (int number = 0; number < CGameOptions::PLAYERS; ++number) {
        if (const CPlayer* player = roster->GetPlayerByNumber(number))
            positions.push_back(player->GetPosition());
    }
    return positions;
}
}  // namespace

CPlayerManager::CPlayerManager()
{
    fprintf(stderr, "CPlayerManager::CPlayerManager()\n");
    CCamera::SetPlayerPositionsSource(&PlayerPositions);
}

CPlayerManager::~CPlayerManager()
{
    fprintf(stderr, "CPlayerManager::~CPlayerManager()\n");
    // The callback reads the singleton, so the camera must drop it before this object is gone.
    CCamera::SetPlayerPositionsSource(nullptr);
    // Players still alive must not find a roster that is gone.
    for (CPlayer* player : mPlayers)
        player->SetNumber(-1);
}

std::string CPlayerManager::TemplatePath(unsigned n)
{
    return "data/player/player" + std::to_string(n) + ".xml";
}

CPlayer* CPlayerManager::LoadPlayer(unsigned n)
{
    const std::string path = TemplatePath(n);
    const std::wstring id = L"player" + std::to_wstring(n);
    // The hero it replaces gives up the name at once, so scripts naming it find the new one.
    if (CPlayer* replaced = GetPlayerByNumber(static_cast<int>(n))) {
        // Unregistering comes before the creation below because the new hero is created under the
        // same id. If the template then fails, the replaced hero is already out of the list and
        // number n has no player.
        UnregisterPlayer(static_cast<int>(n));
        CPhysicalManager::GetSingleton()->ReleaseId(replaced);
    }
    CPhysicalTemplate* playerTemplate = System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(path);
    CPhysical* made = playerTemplate ? playerTemplate->Create(id) : nullptr;
    CPlayer* player = dynamic_cast<CPlayer*>(made);
    if (!player) {
        // A template may also create an object that is no player; it is only marked here, not
        // deleted directly, and the caller gets null.
        fprintf(stderr, "ERROR: cannot load player %u: %s gives no player\n", n, path.c_str());
        if (made)
            made->MarkForDelete();
        return nullptr;
    }
    RegisterPlayer(player, n);
    // The HUD is set up after registration, so that a lookup by number during Init finds the new
    // player. Without logic, HUD or GUI root the player is loaded all the same.
    if (CLogic::Exists() && CLogic::GetSingleton()->GetHud(n) && GUI::CRoot::Exists())
        CLogic::GetSingleton()->GetHud(n)->Init(n);
    return player;
}

void CPlayerManager::RegisterPlayer(CPlayer* player, unsigned n)
{
    QM_ASSERT(player!=__null, "src/Logic/CPlayerManager.cpp");
    // A first hero under n replaces nobody: that is no fault to warn about.
    if (GetPlayerByNumber(static_cast<int>(n)))
        UnregisterPlayer(static_cast<int>(n));
    // Set once the old holder has lost the number: the lookup returns the first match, so a second
    // holder would stay hidden behind it.
    player->SetNumber(static_cast<int>(n));
    mPlayers.push_back(player);
}

void CPlayerManager::UnregisterPlayer(int n)
{
    for (size_t i = 0; i < mPlayers.size(); ++i) {
        CPlayer* player = mPlayers[i];
        if (player->GetNumber() != n)
            continue;
        // Replaced or removed, not killed.
        player->MarkForClearing();
        // The replaced object can outlive its place in the list, so it must not go on answering to
        // a number that is given to another.
        player->SetNumber(-1);
        mPlayers.erase(mPlayers.begin() + static_cast<long>(i));
        return;
    }
    fprintf(stderr, "warning: CPlayerManager::UnregisterPlayer(CPlayer*) - player not found in mPlayer\n");
}

void CPlayerManager::UnregisterPlayer(CPlayer* player)
{
    QM_ASSERT(player!=__null, "src/Logic/CPlayerManager.cpp");
    UnregisterPlayer(player->GetNumber());
}

CPlayer* CPlayerManager::GetPlayerByNumber(int n) const
{
    for (CPlayer* player : mPlayers) {
        if (player->GetNumber() == n)
            return player;
    }
    return nullptr;
}

bool CPlayerManager::VerifyKnownPhysical(const CPhysical* object) const
{
    // The argument is only compared, never dereferenced, so a pointer of unknown state may be
    // asked about.
    for (const CPlayer* player : mPlayers) {
        if (player == object)
            return true;
    }
    return false;
}

void CPlayerManager::MovePlayersToFirstPlayer()
{
    const CPlayer* first = GetPlayerByNumber(0);
    if (!first)
        return;
    const sf::Vector2f origin = first->GetPosition();
    // The offset follows the list index: the player at index 1 lands 0.1 to the right of player 0,
    // who stays where he is.
    for (size_t i = 0; i < mPlayers.size(); ++i) {
        if (mPlayers[i]->GetNumber() != 0)
            mPlayers[i]->SetPosition(origin + sf::Vector2f(kSpacingAtFirstPlayer * static_cast<float>(i), 0.0f), false);
    }
}

int CPlayerManager::GetNumberBound() const
{
    // With no players the bound is 0, so a loop below it does not run.
    int bound = 0;
    for (const CPlayer* player : mPlayers)
        bound = std::max(bound, player->GetNumber() + 1);
    return bound;
}

void CPlayerManager::MovePlayersToRegion(const std::string& regionId)
{
    const std::wstring id(regionId.begin(), regionId.end());
    CDynamicRegion* region = dynamic_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(id));
    // An unknown id, or one that belongs to something other than a region, leaves every player in
    // place.
    if (!region)
        return;
    const sf::Vector2f origin = region->GetPosition();
    for (size_t i = 0; i < mPlayers.size(); ++i) {
        CPlayer* player = mPlayers[i];
        player->SetPosition(origin + sf::Vector2f(kSpacingAtRegion * static_cast<float>(i), 0.0f), false);
        // The player takes the rotation cut to a whole number, while the controller gets the uncut
        // value.
        player->SetRotation(static_cast<int>(region->GetEntryRotation()));
        if (CActorController* controller = player->GetController())
            controller->SetTrueRot(region->GetEntryRotation());
    }
}

void CPlayerManager::SetGodMode(bool on)
{
    for (CPlayer* player : mPlayers)
        player->SetGodMode(on);
}

void CPlayerManager::XPGained(float xp, bool ignoreSkillPoints, bool silent)
{
    if (mPlayers.empty())
        return;
    // An award of 100 gives each of two players 50; with ignoreSkillPoints set, both get the full
    // 100.
    if (!ignoreSkillPoints)
        xp /= static_cast<float>(mPlayers.size());
    // A level-up may add or drop no player, but walk a copy all the same.
    const std::vector<CPlayer*> players = mPlayers;
    for (CPlayer* player : players)
        player->XPGained(xp, ignoreSkillPoints, silent);
}
