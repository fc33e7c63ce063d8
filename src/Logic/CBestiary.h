// The monster kinds the player has met, across all games. So far it keeps the
// names in memory only; the file and the console command come with the
// bestiary itself. A singleton.
#pragma once

#include "Utils/CSingleton.h"

#include <set>
#include <string>

class CEnemy;

class CBestiary : public CSingleton<CBestiary>
{
public:
    // True when the monster's template is new to the bestiary.
    bool EnableMonster(const CEnemy* monster);
    const std::set<std::string>& GetEntries() const { return mEntries; }
    void Clear() { mEntries.clear(); }

private:
    std::set<std::string> mEntries;
};
