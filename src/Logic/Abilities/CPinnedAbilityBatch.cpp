#include "Logic/Abilities/CPinnedAbilityBatch.h"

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

int CPinnedAbilityBatch::GetHash(const std::string& treeCode, const std::string& nodeCode)
{
    int hash = 0;
    for (const std::string* text : {&treeCode, &nodeCode})
        for (size_t i = 0; i < text->size(); ++i)
            hash ^= static_cast<int>(static_cast<unsigned>(static_cast<signed char>((*text)[i])) << (i % 4));
    return hash;
}
