// A player's exported abilities with their current levels, which expressions
// read by export name and the inject effect looks up by tree and node code.
// Owned by its player; execution contexts and expressions hold it through
// safe pointers, so they see none once the player is gone.
#pragma once

#include "Logic/Effects/CExecutionContext.h"
#include "Utils/Memory/CSafePtrable.h"
#include "Utils/Memory/RefCntPtr.h"

#include <deque>
#include <string>
#include <vector>

class CAbility;
class CAbilityTree;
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
        // Position of the owned instance in the player's performer; -1 until found.
        int mIndex = -1;
        // Bound by address as an expression variable.
        double mLevel = 0;
        std::string mExportName;
    };

    explicit CPinnedAbilityBatch(CPlayer* player) : mPlayer(player) {}

    // Once, when the player's trees are bound: one entry per exported node, in
    // tree order and node order. The codes run parallel to the trees.
    void Init(const std::vector<CAbilityTree*>& trees, const std::vector<std::string>& treeCodes);
    // Refreshes index and level of every entry from the player's performer;
    // nothing before Init.
    void Update();

    static int GetHash(const std::string& treeCode, const std::string& nodeCode);
    // The first entry with that hash, or null.
    SExportedAbility* GetByHash(int hash);
    int GetAbilityLevel(const std::string& treeCode, const std::string& nodeCode);
    CAbility* GetAbility(const std::string& treeCode, const std::string& nodeCode);
    // A context for the same caster at the exported ability's level, carrying this batch.
    Memory::RefCntPtr<CExecutionContext> MorphContext(const std::string& treeCode, const std::string& nodeCode,
                                                      Memory::RefCntPtr<CExecutionContext> context);

    // Appends one exported node. A deque, so the level cells never move.
    SExportedAbility& AddEntry(const std::string& treeCode, const std::string& nodeCode,
                               const std::string& exportName, CAbility* ability);
    const std::deque<SExportedAbility>& GetEntries() const { return mEntries; }
    std::deque<SExportedAbility>& GetEntries() { return mEntries; }
    CPlayer* GetPlayer() const { return mPlayer; }
    int GetUpdateCount() const { return mUpdateCount; }
    bool IsInitialised() const { return mInitialised; }

private:
    int mUpdateCount = 0;
    bool mInitialised = false;
    std::deque<SExportedAbility> mEntries;
    CPlayer* mPlayer;
};
