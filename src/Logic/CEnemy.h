// A monster: an actor steered by its AI that, on its death, may drop loot,
// tells the boss manager and enters the bestiary. Its lair, if any, hears of
// it only when it is deleted. Owned by CPhysicalManager.
#pragma once

#include "Logic/CActor.h"

class CEnemy : public CActor
{
public:
    explicit CEnemy(const std::wstring& uniqueId);

    void Update(float dt) override;
    void Kill() override;
};
