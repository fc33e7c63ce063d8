// The players of the running game, one or two, each known by its number (0 or
// 1): loads them from their templates, places them together, switches god mode
// and shares experience. A singleton for the whole run; the players themselves
// are owned by CPhysicalManager, this list only points to them.
#pragma once

#include "Utils/CSingleton.h"

#include <string>
#include <vector>

class CPhysical;
class CPlayer;

class CPlayerManager : public CSingleton<CPlayerManager>
{
public:
    CPlayerManager();
    ~CPlayerManager() override;

    // Makes player n from "data/player/player<n>.xml" and registers it. A
    // template that cannot be had is an error naming the file; no player.
    CPlayer* LoadPlayer(unsigned n);
    void RegisterPlayer(CPlayer* player, unsigned n);
    // The player replaced or unregistered by number is marked for deletion.
    void UnregisterPlayer(int n);
    void UnregisterPlayer(CPlayer* player);

    CPlayer* GetPlayerByNumber(int n) const;
    bool VerifyKnownPhysical(const CPhysical* object) const;
    const std::vector<CPlayer*>& GetPlayers() const { return mPlayers; }
    // One past the highest registered player number: player 1 alone gives 2.
    int GetNumberBound() const;

    void MovePlayersToFirstPlayer();
    void MovePlayersToRegion(const std::string& regionId);
    void SetGodMode(bool on);
    // Unless ignoreSkillPoints, the experience is split evenly among the players.
    void XPGained(float xp, bool ignoreSkillPoints, bool silent);

    static std::string TemplatePath(unsigned n);

private:
    std::vector<CPlayer*> mPlayers;
};
