// A monster spawner: an actor that makes monsters of its enemy types in groups
// at a fixed rate, counts its living spawnees and waits while its spawn point
// is occupied, while it is full or while the map holds as many monsters as it
// allows. Owned by CPhysicalManager; its spawn-point detector is its own. The
// lair, its detector and its spawnees hold each other through safe pointers,
// so whichever goes first, the others read it as gone.
#pragma once

#include "Logic/CActor.h"

#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

class CDetector;
class CEnemy;

class CLair : public CActor
{
public:
    static constexpr int LAIR_Z_INDEX = 60;

    explicit CLair(const std::wstring& uniqueId);
    ~CLair() override;

    void Update(float dt) override;

    // A name that names no template is ignored.
    void AddEnemyType(const std::string& templateName);
    // Arms the spawn timer with a random phase.
    void Ready();
    // One monster at the spawn point, or null; counting it is the caller's.
    CEnemy* Spawn();
    // Adopts an existing monster, as a loaded game does.
    void RegisterMonsterAsSpawned(CEnemy* enemy);
    // The new living count.
    int RemoveSpawnee(CEnemy* enemy);

    static void SpawneeDeath(CPhysical* dead, void* lair, void* data);
    static void DetectorDestroyed(CPhysical* detector, void* lair, void* data);

    int GetSpawnLimit() const { return mSpawnLimit; }
    void SetSpawnLimit(int limit) { mSpawnLimit = limit; }
    int GetLivingCount() const { return mLivingCount; }
    float GetSpawnRate() const { return mSpawnRate; }
    void SetSpawnRate(float rate) { mSpawnRate = rate; }
    float GetSpawnTimer() const { return mSpawnTimer; }
    const sf::Vector2f& GetSpawnOffset() const { return mSpawnOffset; }
    void SetSpawnOffset(const sf::Vector2f& offset) { mSpawnOffset = offset; }
    const std::string& GetSpawnSound() const { return mSpawnSound; }
    void SetSpawnSound(const std::string& sound) { mSpawnSound = sound; }
    float GetLargestRadius() const { return mLargestRadius; }
    // -1 is unlimited.
    int GetMonsterCount() const { return mMonsterCount; }
    void SetMonsterCount(int count) { mMonsterCount = count; }
    int GetGroupSize() const { return mGroupSize; }
    void SetGroupSize(int size) { mGroupSize = size; }
    int GetGroupRemaining() const { return mGroupRemaining; }
    // Null once the detector is gone.
    CDetector* GetDetector() const;
    // Template names: each spawn asks the cache again, so a template it let go is noticed.
    const std::vector<std::string>& GetEnemyTypes() const { return mEnemyTypes; }
    // The spawnees that still exist, in spawning order.
    std::vector<CEnemy*> GetSpawnees() const;
    // The spawn point in map units, turned with the lair.
    sf::Vector2f SpawnPoint() const;

private:
    int RemoveSpawnee(CPhysical* spawnee);
    void StepTimer(float dt);
    void PlaceDetector(CDetector* detector);
    bool MaySpawn() const;
    void SpawnGroupMember();
    void PlaySpawnAnimation();
    void PlaySpawnSounds(CEnemy* enemy);

    int mSpawnLimit;
    int mLivingCount;
    float mSpawnRate;
    float mSpawnTimer;
    sf::Vector2f mSpawnOffset;
    std::string mSpawnSound;
    float mLargestRadius;
    int mMonsterCount;
    int mGroupSize;
    Memory::CSafePtr<CPhysical> mDetector;
    std::vector<std::string> mEnemyTypes;
    std::vector<Memory::CSafePtr<CActor>> mSpawnees;  // enemies
    int mGroupRemaining;
};
