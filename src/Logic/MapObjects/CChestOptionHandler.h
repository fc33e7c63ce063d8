// The one choice a chest offers through the option chooser: open it, which
// breaks the chest into loot. Made by the chest on its first touch; the chest
// and the chooser serving it each hold a reference, and the link back to the
// chest reads null once the chest is gone.
#pragma once

#include "GUI/IOptionChooserHandler.h"

class CObstacle;

class CChestOptionHandler : public IOptionChooserHandler
{
public:
    static constexpr float MAX_DISTANCE = 1.5f;
    static constexpr float WEAPON_BONUS = 0.5f;

    explicit CChestOptionHandler(CObstacle* chest);

    void OptionSelected(unsigned long option) override;
    void Update(float step) override;
private:
    CObstacle* Chest() const;

    Memory::CSafePtr<CPhysical> mChest;
};
