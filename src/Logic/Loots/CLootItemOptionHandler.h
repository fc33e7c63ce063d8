// The choices a weapon loot offers through the option chooser: take it into
// an empty inventory slot or swap it with the weapon there. Made by the loot on
// its first touch; the loot and the chooser serving it each hold a reference,
// and the link back to the loot reads null once the loot is gone.
#pragma once

#include "GUI/IOptionChooserHandler.h"

#include <string>
#include <vector>

class CLoot;
class CPlayer;

class CLootItemOptionHandler : public IOptionChooserHandler
{
public:
    static constexpr float MAX_DISTANCE = 0.72f;
    static constexpr unsigned long SLOT_COUNT = 4;

    CLootItemOptionHandler(CLoot* loot, const std::string& title);

    // "Pickup a " + the item's name + "?".
    static std::string TitleFor(const std::string& ability);
    // The name a player reads for an item of that ability, in UTF-8: the
    // ability's own name, or the file stem when the ability cannot be read.
    static std::string ItemName(const std::string& ability);
    // The text after the last "/" up to its first ".".
    static std::string FileStem(const std::string& path);
    // One option per slot: a swap for a held weapon, a take for an empty slot.
    static std::vector<std::string> OptionsFor(const CPlayer* player);

    void OptionSelected(unsigned long option) override;
    void Update(float step) override;

    const std::string& GetTitle() const { return mTitle; }
private:
    CLoot* Loot() const;

    Memory::CSafePtr<CPhysical> mLoot;
    std::string mTitle;
};
