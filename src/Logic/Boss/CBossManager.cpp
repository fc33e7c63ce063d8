/*
 * Keeps a list of traced monsters and at most one current boss. While there is no boss, each frame
 * looks up the traced monsters by identifier and starts a fight for the first living one with a
 * player in range, by way of console commands. Starting a fight leaves its trace in the list, so
 * the monster is still saved; EnemyDied, ClearTraces or a failed lookup removes it.
 */
#include "Logic/Boss/CBossManager.h"

#include "Commands/CCommands.h"
#include "Logic/CEnemy.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Utils/ConsoleQuoting.h"
#include "Utils/FloatText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {


// Makes one wide character of each byte. The step through unsigned char keeps bytes above 127
// positive: 0xE9 becomes 0x00E9 and is not sign-extended.
std::wstring WidenBytes(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    for (size_t i = 0; i < text.size(); ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return wide;
}

// Null counts as gone. WasKilled is asked as well because an actor without a death animation is
// killed without ever entering the dying state that IsDead reports.
bool TracedMonsterGone(CPhysical* physical)
{
    const CActor* actor = dynamic_cast<CActor*>(physical);
    return !physical || physical->IsDead() || physical->IsMarkedForDelete() || (actor && actor->WasKilled());
}

}  // namespace

CBossManager::CBossManager()
{
    mListening.ListenToFrames(this);
}

CBossManager::~CBossManager()
{
}

bool CBossManager::FramesDuringPause(EPauseVariant variant) { return variant == EPV_FROZEN; }

void CBossManager::Trace(const std::wstring& id, const std::string& scheme, float distance,
                         const std::string& playlist)
{
    mTraces.push_back(SBossOnMap{id, scheme, playlist, distance});
}

void CBossManager::StartBossFight(CEnemy* enemy) { mBoss = enemy; }

// The traces stay, so a living traced monster with a player still in range becomes the boss again
// at the next check.
void CBossManager::StopBossFight() { mBoss = nullptr; }

CEnemy* CBossManager::GetBoss() const
{
    // Only enemies are ever made the boss.
    return static_cast<CEnemy*>(static_cast<CPhysical*>(mBoss));
}

void CBossManager::EnemyDied(CEnemy* enemy)
{
    if (!enemy)
        return;
    if (enemy == GetBoss())
        mBoss = nullptr;
    const std::wstring& id = enemy->GetUniqueId();
    // Removes every trace with this identifier, as Trace does not look for duplicates.
    mTraces.erase(std::remove_if(mTraces.begin(), mTraces.end(),
                                 [&id](const SBossOnMap& trace) { return trace.mId == id; }),
                  mTraces.end());
}

std::string CBossManager::SerializeLivingBosses() const
{
    std::string lines;
    CPhysicalManager* physicals = CPhysicalManager::GetSingleton();
    for (const SBossOnMap& trace : mTraces) {
        // The load would refuse a line whose monster it does not make again.
        if (TracedMonsterGone(physicals->GetPhysicalById(trace.mId)))
            continue;
        lines += "set-boss " + ConsoleQuoting::Quote(trace.mId) + " " + ConsoleQuoting::Quote(trace.mAIScheme) + " " +
                 FloatText::Shortest(trace.mDistance) + " " + ConsoleQuoting::Quote(trace.mPlaylist) + "\n";
    }
    return lines;
}

void CBossManager::ClearTraces()
{
    mBoss = nullptr;
    mTraces.clear();
}

CEnemy* CBossManager::FindTraced(const SBossOnMap& trace)
{
    CEnemy* enemy = dynamic_cast<CEnemy*>(CPhysicalManager::GetSingleton()->GetPhysicalById(trace.mId));
    if (!enemy)
        fprintf(stderr, "error @ CBossManager::FrameStarted: Bad boss ID: %ls!\n", trace.mId.c_str());
    return enemy;
}

bool CBossManager::PlayerWithin(const CEnemy* enemy, float distance)
{
    // The registered players, whatever their numbers.
    for (CPlayer* player : CPlayerManager::GetSingleton()->GetPlayers()) {
        if (!player)
            continue;
        const sf::Vector2f d = player->GetPosition() - enemy->GetPosition();
        // The comparison is strict: a player exactly at the distance does not start the fight, and
        // a distance of 0 never does.
        if (distance > std::sqrt(d.x * d.x + d.y * d.y))
            return true;
    }
    return false;
}

void CBossManager::FrameStarted(float)
{
    if (GetBoss())
        return;
    for (size_t i = 0; i < mTraces.size();) {
        CEnemy* enemy = FindTraced(mTraces[i]);
        // A monster that is gone is told once, then forgotten.
        if (!enemy) {
            // The next trace moves into this index, so i must not advance here.
            mTraces.erase(mTraces.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A dying monster fails this test but keeps its trace, since its object can still be
        // found.
        if (!TracedMonsterGone(enemy) && PlayerWithin(enemy, mTraces[i].mDistance)) {
            StartTracedFight(mTraces[i], enemy);
            // Leaving at once keeps it to one fight, and the loop does not go on over a list that
            // the console commands may have changed.
            return;
        }
        ++i;
    }
}

// Runs the playlist and scheme commands first, each only when its field is not empty, and then
// makes the enemy the boss.
void CBossManager::StartTracedFight(const SBossOnMap& trace, CEnemy* enemy)
{
    // A copy: the console lines may change the traces.
    const SBossOnMap fight = trace;
    CCommands* commands = CCommands::GetSingleton();
    // Quoted, so no identifier or file name can add words of its own.
    if (!fight.mPlaylist.empty())
        commands->ParseCommand(L"load-playlist " + ConsoleQuoting::QuoteWide(WidenBytes(fight.mPlaylist)));
    if (!fight.mAIScheme.empty())
        commands->ParseCommand(L"set-ai-scheme " + ConsoleQuoting::QuoteWide(fight.mId) + L" " +
                               ConsoleQuoting::QuoteWide(WidenBytes(fight.mAIScheme)));
    mBoss = enemy;
}
