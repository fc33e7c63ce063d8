/*
 * Spawns monsters in timed groups and keeps count of those still alive. Update steps a timer,
 * opens a group once the timer passes the group's interval, then makes at most one monster a call
 * while the spawn point is free and the limits allow it. Names collected by AddEnemyType are drawn
 * at random in Spawn, which builds the monster from its template. Death callbacks lead back to
 * RemoveSpawnee, which frees the place. These callbacks carry the lair as a raw address, so the
 * destructor has to unregister them.
 */
#include "Logic/CLair.h"

#include "Audio/CAudioManager.h"
#include "Logic/CDetector.h"
#include "Logic/CEnemy.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Factory/CLairTemplate.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Map/CMap.h"
#include "Map/CMapManager.h"
#include "Rendering/Effects/CGraphicalEffects.h"
#include "Rendering/Animations/CAnimSet.h"
#include "Rendering/Animations/SAnimation.h"
#include "ResourceManager/CResourceManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/CRand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const int kDefaultMaxLivingMonsters = 99999;
// The particle burst where a monster comes out.
const char* const kSpawnDust = "lair-dust";

int MaxLivingMonsters()
{
    // With no current map the default stands in, so the map limit hardly ever holds a spawn back.
    Map::CMap* map = Map::CMapManager::GetSingleton()->GetCurrentMap();
    return map ? map->GetMaxLivingMonsters() : kDefaultMaxLivingMonsters;
}

int LivingMonsters()
{
    return Map::CMapManager::GetSingleton()->GetSceneManager()->GetPhysicalCount(PHYSICAL_MONSTER);
}

// A draw of the C generator in [0, 1).
float Uniform()
{
    CRand::GetSingleton();
    return static_cast<float>(rand()) * (1.0f / 2147483648.0f);
}

}  // namespace

// A rate of 0.2 is one monster per 5 seconds. The group size starts at 0, and Update spawns
// nothing until SetGroupSize gives a positive one: a group of 0 opens with no members left to
// make.
CLair::CLair(const std::wstring& uniqueId)
    : CActor(uniqueId),
      mSpawnLimit(15),
      mLivingCount(0),
      mSpawnRate(0.2f),
      mSpawnTimer(0.0f),
      mSpawnOffset(0.0f, 0.0f),
      mLargestRadius(0.0f),
      mMonsterCount(-1),
      mGroupSize(0),
      mGroupRemaining(0)
{
    SetZIndex(LAIR_Z_INDEX);
    CDetector* detector = CPhysicalManager::GetSingleton()->CreateDetector(L"");
    detector->SetCategory(PHYSICAL_DETECTOR);
    detector->SetCollidingPhysicals(PHYSICAL_PLAYER | PHYSICAL_MONSTER);
    detector->SetBehaviour(CDetector::bhRememberTouch);
    detector->GetDeathCallbacks().RegisterEventDeath(&CLair::DetectorDestroyed, this, nullptr);
    mDetector = detector;
}

CLair::~CLair()
{
    // The spawnees' links to the lair clear themselves; their death callbacks
    // name the lair as a plain address, so those go by hand.
    for (CEnemy* enemy : GetSpawnees())
        enemy->GetDeathCallbacks().UnregisterCallee(this);
    // The detector may already be gone, and the link then reads null. Otherwise the callback must
    // be removed here, or the detector's later deletion would call DetectorDestroyed on a
    // destroyed lair.
    if (CDetector* detector = GetDetector()) {
        detector->MarkForDelete();
        detector->GetDeathCallbacks().UnregisterCallee(this);
    }
}

CDetector* CLair::GetDetector() const { return static_cast<CDetector*>(static_cast<CPhysical*>(mDetector)); }

std::vector<CEnemy*> CLair::GetSpawnees() const
{
    std::vector<CEnemy*> living;
    for (CActor* spawnee : mSpawnees)
        if (spawnee)
            living.push_back(static_cast<CEnemy*>(spawnee));
    return living;
}

void CLair::AddEnemyType(const std::string& templateName)
{
    CPhysicalTemplate* tmpl = System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(templateName);
    if (!tmpl)
        return;
    // Lairs spawning lairs would multiply without end: they never count as monsters.
    if (dynamic_cast<CLairTemplate*>(tmpl)) {
        fprintf(stderr, "ERROR: lair %ls: %s is a lair, not a monster; it is not spawned\n", mUniqueId.c_str(),
                templateName.c_str());
        return;
    }
    // Duplicates are kept and weigh the draw in Spawn: after A, A, B, two draws in three on
    // average give A.
    mEnemyTypes.push_back(templateName);
    // The detector takes the radius of the largest type, since the type is drawn only after the
    // spawn point was found free.
    mLargestRadius = std::max(mLargestRadius, tmpl->GetRadiusMax());
}

void CLair::Ready()
{
    const float r = Uniform();
    // The phase spreads the timer evenly around zero by half a monster's interval each way. At
    // rate 0.2 this is 2.5 - 5r, from 2.5 down to about -2.5 seconds. The rate must not be zero.
    mSpawnTimer = 0.5f / mSpawnRate - r / mSpawnRate;
}

sf::Vector2f CLair::SpawnPoint() const
{
    // The rotation is in degrees and is negated before the turn: an offset of (10, 0) at rotation
    // 90 lands at (0, -10) from the lair.
    const float a = -static_cast<float>(mRotation) * 2.0f * 3.1415927f / 360.0f;
    const float x = mSpawnOffset.x, y = mSpawnOffset.y;
    return mPosition + sf::Vector2f(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a));
}

void CLair::Update(float dt)
{
    mOldPosition = mPosition;
    StepTimer(dt);
    CDetector* detector = GetDetector();
    if (detector && mActorState == asActive) {
        PlaceDetector(detector);
        if (!detector->WasTouchedLastStep()) {
            // The interval grows with the group, so the average rate holds: 3 monsters at rate 0.2
            // wait for the timer to pass 15 seconds. A touched detector delays the group, but the
            // timer runs on meanwhile.
            if (mGroupRemaining == 0 && mSpawnTimer > static_cast<float>(mGroupSize) / mSpawnRate)
                mGroupRemaining = mGroupSize;
            if (MaySpawn()) {
                SpawnGroupMember();
                // The group's last member: the timer starts towards the next group.
                if (mGroupRemaining == 0)
                    Ready();
            }
        }
    }
    CActor::Update(dt);
}

void CLair::StepTimer(float dt)
{
    // The timer stands still while a group is coming out, so time spent waiting for room does not
    // count towards the next group.
    if (mGroupRemaining != 0)
        return;
    // A full lair keeps its timer just short of the next group.
    const bool full = mLivingCount == mSpawnLimit;
    if (full && mSpawnTimer > static_cast<float>(mGroupSize) / mSpawnRate - 0.5f)
        return;
    mSpawnTimer += dt;
}

void CLair::PlaceDetector(CDetector* detector)
{
    detector->SetPosition(SpawnPoint(), false);
    detector->SetBoundingCircle(mLargestRadius);
}

bool CLair::MaySpawn() const
{
    // A monster count of 0 means the supply is used up, while a negative one passes as unlimited.
    // A group stopped halfway by a limit keeps its remainder and goes on as soon as a place is
    // free.
    return mGroupRemaining > 0 && mMonsterCount != 0 && mLivingCount < mSpawnLimit &&
           LivingMonsters() < MaxLivingMonsters();
}

void CLair::SpawnGroupMember()
{
    ++mLivingCount;
    CEnemy* enemy = Spawn();
    if (!enemy) {
        // Nothing was made, so nothing will be deleted to give the place back.
        --mLivingCount;
        return;
    }
    mSpawnees.push_back(enemy);
    enemy->GetDeathCallbacks().RegisterEventDeath(&CLair::SpawneeDeath, this, nullptr);
}

CEnemy* CLair::Spawn()
{
    if (mEnemyTypes.empty())
        return nullptr;
    // The place in the group is used up even if the template fails below, so a bad name cannot
    // stall the group. The monster count drops only once a monster exists.
    if (mGroupRemaining > 0)
        --mGroupRemaining;
    CRand::GetSingleton();
    const std::string& name = mEnemyTypes[static_cast<uint32_t>(rand()) % mEnemyTypes.size()];
    CPhysicalTemplate* tmpl = System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(name);
    if (!tmpl) {
        fprintf(stderr, "WARNING: lair %ls: monster template %s is not available, nothing spawned\n",
                mUniqueId.c_str(), name.c_str());
        return nullptr;
    }
    CPhysical* made = tmpl->Create(L"");
    // The cast gives null both for no object and for one of another kind; only the latter has
    // something to delete.
    CEnemy* enemy = dynamic_cast<CEnemy*>(made);
    if (!enemy) {
        fprintf(stderr, "WARNING: lair %ls: template %s does not make monsters, nothing spawned\n",
                mUniqueId.c_str(), name.c_str());
        if (made)
            made->MarkForDelete();
        return nullptr;
    }
    if (mMonsterCount > 0)
        --mMonsterCount;
    // The position comes first because the dust effect below reads it from the monster.
    enemy->SetPosition(SpawnPoint(), true);
    enemy->SetLair(this);
    PlaySpawnAnimation();
    PlaySpawnSounds(enemy);
    CGraphicalEffects::GetSingleton()->ShowEffect(kSpawnDust, enemy->GetPosition());
    return enemy;
}

void CLair::PlaySpawnAnimation()
{
    SAnimation* attack = mAnimSet ? mAnimSet->GetAnim(CAnimSet::acAttack) : nullptr;
    if (!attack)
        return;
    SetAnimation(attack);
    mActionAnimation = attack;
    // The action lasts exactly one run of the attack animation. Without such an animation the
    // current one is left alone.
    mActionTime = attack->TotalLength();
}

void CLair::PlaySpawnSounds(CEnemy* enemy)
{
    Audio::CSoundPlayer& player = Audio::CAudioManager::GetSingleton()->mSoundPlayer;
    // The lair's own sound and one random "spawn" sound of the monster are independent; both may
    // play, at the lair's position rather than the spawn point.
    if (!mSpawnSound.empty()) {
        if (System::Resource::CSound* sound = System::Resource::CResourceManager::GetSingleton()->GetSound(mSpawnSound))
            player.Play(sound, mPosition);
    }
    SoundTable::const_iterator spawn = enemy->GetSounds().find("spawn");
    if (spawn != enemy->GetSounds().end() && !spawn->second.empty())
        player.Play(spawn->second[static_cast<uint32_t>(rand()) % spawn->second.size()], mPosition);
}

// Unlike a spawn, adoption takes nothing from the group or the monster count and does not check
// the spawn limit.
void CLair::RegisterMonsterAsSpawned(CEnemy* enemy)
{
    ++mLivingCount;
    mSpawnees.push_back(enemy);
    enemy->GetDeathCallbacks().RegisterEventDeath(&CLair::SpawneeDeath, this, nullptr);
    enemy->SetLair(this);
}

// The cast picks the private overload; without it this function would call itself forever.
int CLair::RemoveSpawnee(CEnemy* enemy) { return RemoveSpawnee(static_cast<CPhysical*>(enemy)); }

int CLair::RemoveSpawnee(CPhysical* spawnee)
{
    // Compared as physicals: a dying spawnee is no longer a whole CEnemy.
    auto found = std::find_if(mSpawnees.begin(), mSpawnees.end(), [spawnee](const Memory::CSafePtr<CActor>& e) {
        return e && static_cast<CPhysical*>(e) == spawnee;
    });
    if (found != mSpawnees.end())
        mSpawnees.erase(found);
    // Tested before the count drops, as only a full lair restarts its wait. With groups of 3 at
    // rate 0.2, a timer held near 14.5 goes back to 0, so a kill is not answered by a new group
    // half a second later.
    if (mLivingCount == mSpawnLimit)
        mSpawnTimer = 0.0f;
    return --mLivingCount;
}

void CLair::SpawneeDeath(CPhysical* dead, void* lair, void*)
{
    static_cast<CLair*>(lair)->RemoveSpawnee(dead);
}

void CLair::DetectorDestroyed(CPhysical*, void* lair, void*)
{
    // The safe link reads null by then anyway; this ends it at the callback's moment.
    static_cast<CLair*>(lair)->mDetector = nullptr;
}
