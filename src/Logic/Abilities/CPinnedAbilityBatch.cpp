/*
 * Keeps a flat list of the exported nodes of a player's trees and copies the current levels from
 * the player's ability performer into it. Init fills the list and makes the first refresh; later
 * changes in the performer show up here after the next Update. Lookups by tree and node code go
 * through one integer hash, and the level found that way also feeds the contexts made by
 * MorphContext.
 */
#include "Logic/Abilities/CPinnedAbilityBatch.h"

#include "Logic/Abilities/CAbilityTree.h"
#include "Logic/CPlayer.h"

CPinnedAbilityBatch::SExportedAbility& CPinnedAbilityBatch::AddEntry(const std::string& treeCode,
                                                                     const std::string& nodeCode,
                                                                     const std::string& exportName,
                                                                     CAbility* ability)
{
    SExportedAbility entry;
    entry.mHash = GetHash(treeCode, nodeCode);
    entry.mAbility = ability;
    entry.mTreeCode = treeCode;
    entry.mNodeCode = nodeCode;
    entry.mExportName = exportName;
    mEntries.push_back(entry);
    return mEntries.back();
}

void CPinnedAbilityBatch::Init(const std::vector<CAbilityTree*>& trees, const std::vector<std::string>& treeCodes)
{
    // Stops at the shorter list. A null tree is skipped together with its code, so the other pairs
    // stay aligned.
    for (size_t t = 0; t < trees.size() && t < treeCodes.size(); ++t) {
        if (!trees[t])
            continue;
        for (const SAbilityNode& node : trees[t]->GetNodes())
            if (node.mExported)
                AddEntry(treeCodes[t], node.mCode, node.mExportName, node.mAbility);
    }
    // Set before the call, since Update returns at once while it is false.
    mInitialised = true;
    Update();
}

void CPinnedAbilityBatch::Update()
{
    if (!mInitialised)
        return;
    const std::vector<SAbilityInstance>* instances = mPlayer ? &mPlayer->GetAbilityPerformer().GetInstances() : nullptr;
    for (SExportedAbility& entry : mEntries) {
        if (!instances)
            break;
        for (size_t i = 0; i < instances->size(); ++i)
            if ((*instances)[i].mAbility == entry.mAbility) {
                entry.mIndex = static_cast<int>(i);
                break;
            }
    }
    for (SExportedAbility& entry : mEntries) {
        // An index past the list (an instance gone) reads as not owned.
        const bool owned = instances && entry.mIndex >= 0 && entry.mIndex < static_cast<int>(instances->size());
        entry.mLevel = owned ? (*instances)[entry.mIndex].mLevel : 0;
    }
    ++mUpdateCount;
}

// XORs every character, shifted left by its position modulo 4, with the position starting again at
// 0 for the node code. "ab" and "c" give 97 ^ (98 << 1) ^ 99 = 198. The cast to signed char makes
// the hash the same whether plain char is signed or not.
int CPinnedAbilityBatch::GetHash(const std::string& treeCode, const std::string& nodeCode)
{
    int hash = 0;
    for (const std::string* text : {&treeCode, &nodeCode})
        for (size_t i = 0; i < text->size(); ++i)
            hash ^= static_cast<int>(static_cast<unsigned>(static_cast<signed char>((*text)[i])) << (i % 4));
    return hash;
}

CPinnedAbilityBatch::SExportedAbility* CPinnedAbilityBatch::GetByHash(int hash)
{
    for (SExportedAbility& entry : mEntries)
        if (entry.mHash == hash)
            return &entry;
    return nullptr;
}

// An unknown pair of codes gives 0, the same as an ability the player does not own.
int CPinnedAbilityBatch::GetAbilityLevel(const std::string& treeCode, const std::string& nodeCode)
{
    const SExportedAbility* entry = GetByHash(GetHash(treeCode, nodeCode));
    return entry ? static_cast<int>(entry->mLevel) : 0;
}

CAbility* CPinnedAbilityBatch::GetAbility(const std::string& treeCode, const std::string& nodeCode)
{
    const SExportedAbility* entry = GetByHash(GetHash(treeCode, nodeCode));
    return entry ? entry->mAbility : nullptr;
}

Memory::RefCntPtr<CExecutionContext> CPinnedAbilityBatch::MorphContext(const std::string& treeCode,
                                                                       const std::string& nodeCode,
                                                                       Memory::RefCntPtr<CExecutionContext> context)
{
    // A null context gives a null caster, yet a new context is still made.
    CActor* caster = context ? context->GetCaster() : nullptr;
    return Memory::RefCntPtr<CExecutionContext>(
        CExecutionContext::Alloc(caster, caster, GetAbilityLevel(treeCode, nodeCode), this));
}
