// A player's exported abilities with their current levels, which expressions
// read by export name. Owned by its player; execution contexts and expressions
// hold it through safe pointers, so they see none once the player is gone.
#pragma once

#include "Utils/Memory/CSafePtrable.h"

#include <deque>
#include <string>

class CAbility;
class CPlayer;

class CPinnedAbilityBatch : public Memory::CSafePtrable<CPinnedAbilityBatch>
{
public:
    struct SExportedAbility
    {
        int mHash = 0;
        CAbility* mAbility = nullptr;
        std::string mTreeCode;
        std::string mNodeCode;
        int mIndex = -1;
        // Bound by address as an expression variable.
        double mLevel = 0;
        std::string mExportName;
    };

    explicit CPinnedAbilityBatch(CPlayer* player) : mPlayer(player) {}

    // Appends one exported node. A deque, so the level cells never move.
    SExportedAbility& AddEntry(const std::string& treeCode, const std::string& nodeCode,
                               const std::string& exportName, CAbility* ability);
    const std::deque<SExportedAbility>& GetEntries() const { return mEntries; }
    std::deque<SExportedAbility>& GetEntries() { return mEntries; }
    CPlayer* GetPlayer() const { return mPlayer; }

    static int GetHash(const std::string& treeCode, const std::string& nodeCode);

private:
    std::deque<SExportedAbility> mEntries;
    CPlayer* mPlayer;
};
