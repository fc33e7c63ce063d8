// Turns traced monsters into bosses. A map object with a trigger radius, or
// "set-boss", leaves a trace; once a player comes within a traced monster's
// distance the fight starts: its playlist plays, it gets its boss AI scheme
// and it is the current boss, which the boss HUD and the compass show. The
// boss's death ends the fight; the traces left go into save games.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Utils/CSingleton.h"
#include "Utils/Memory/CSafePtr.h"

#include <string>
#include <vector>

class CEnemy;
class CPhysical;

class CBossManager : public CSingleton<CBossManager>, public IFrameListener
{
public:
    struct SBossOnMap
    {
        std::wstring mId;
        std::string mAIScheme;  // empty for none
        std::string mPlaylist;  // empty for none
        float mDistance;
    };

    CBossManager();
    ~CBossManager() override;

    bool FramesDuringPause(EPauseVariant variant) override;
    // The trigger check; nothing during a fight.
    void FrameStarted(float dt) override;

    // Taken as it comes; the callers check the values.
    void Trace(const std::wstring& id, const std::string& scheme, float distance, const std::string& playlist);
    // The enemy is the boss at once, without playlist or scheme.
    void StartBossFight(CEnemy* enemy);
    void StopBossFight();
    // Null outside a fight, and once the boss's object is gone.
    CEnemy* GetBoss() const;
    // A dying monster leaves no trace; the boss's death ends the fight.
    void EnemyDied(CEnemy* enemy);
    // One "set-boss" console line per trace of a living monster, every field quoted.
    std::string SerializeLivingBosses() const;
    // No boss and no trace: the map manager calls it when it switches maps.
    void ClearTraces();
    const std::vector<SBossOnMap>& GetTraces() const { return mTraces; }

private:
    // The enemy a trace names, or null with the bad-id line.
    static CEnemy* FindTraced(const SBossOnMap& trace);
    static bool PlayerWithin(const CEnemy* enemy, float distance);
    void StartTracedFight(const SBossOnMap& trace, CEnemy* enemy);

    // Safe, so a boss deleted without dying reads as no boss.
    Memory::CSafePtr<CPhysical> mBoss;
    std::vector<SBossOnMap> mTraces;
    CListenerRegistration mListening;
};
