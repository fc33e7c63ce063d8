// The one choice a chest offers through the option chooser: open it, which
// breaks the chest into loot. Made by the chest on its first touch; the chest
// and the chooser serving it each hold a reference.
#pragma once

#include "GUI/IOptionChooserHandler.h"

class CObstacle;

class CChestOptionHandler : public IOptionChooserHandler
{
public:
    static constexpr float MAX_DISTANCE = 1.5f;
    static constexpr float WEAPON_BONUS = 0.5f;

    explicit CChestOptionHandler(CObstacle* chest) : mChest(chest) {}

    void OptionSelected(unsigned long option) override;
    void Update(float step) override;
    // The chest is going; the handler does nothing more.
    void ForgetChest() { mChest = nullptr; }

private:
    CObstacle* mChest;
};
