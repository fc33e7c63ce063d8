// An inventory item: a weapon that gives its ability to the player holding it.
// Made by the loot that carries it; owned by the player once taken. The
// inventory's slots on screen hold it through safe pointers.
#pragma once

#include "Utils/Memory/CSafePtrable.h"

#include <string>

class CItem : public Memory::CSafePtrable<CItem>
{
public:
    CItem() : mLevel(1), mSlot(0) {}

    const std::string& GetAbility() const { return mAbility; }
    void SetAbility(const std::string& name) { mAbility = name; }
    int GetLevel() const { return mLevel; }
    void SetLevel(int level) { mLevel = level; }
    // The inventory slot, set when a player takes the item.
    unsigned long GetSlot() const { return mSlot; }
    void SetSlot(unsigned long slot) { mSlot = slot; }

private:
    int mLevel;
    unsigned long mSlot;
    std::string mAbility;
};
