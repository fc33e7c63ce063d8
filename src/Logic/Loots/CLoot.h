// Loot lying on the map: an effect for the first player who touches it, or a
// weapon (an item with an ability) offered through the player's option
// chooser. Owned by CPhysicalManager; made by CLootTemplate.
#pragma once

#include "Logic/CPhysical.h"
#include "Utils/Memory/RefCntPtr.h"

#include <memory>
#include <string>

class CItem;
class CLootItemOptionHandler;
class CPlayer;
struct SLootTemplate;

class CLoot : public CPhysical
{
public:
    static constexpr int LOOT_Z_INDEX = 55;

    explicit CLoot(const std::wstring& uniqueId);
    ~CLoot() override;

    // Loot neither moves nor animates through the base step.
    void Update(float) override {}
    // A player touches the loot; it never blocks.
    virtual void HandleCollision(CPlayer* player);

    // A non-empty name gives the loot a weapon of level 1 with that ability; an empty one none.
    void SetAbility(const std::string& ability);
    CItem* GetItem() const { return mItem.get(); }
    // The item goes to the player that takes it.
    CItem* ReleaseItem() { return mItem.release(); }

    void SetLootTemplate(const SLootTemplate* description) { mDescription = description; }
    const SLootTemplate* GetLootTemplate() const { return mDescription; }
    CLootItemOptionHandler* GetOptionHandler() const { return mHandler.Get(); }

private:
    // False for a potion whose refill is already full: it stays for later.
    bool WouldRefill(CPlayer* player) const;

    const SLootTemplate* mDescription;
    // Made on the first touch; the chooser serving it holds it too.
    Memory::RefCntPtr<CLootItemOptionHandler> mHandler;
    std::unique_ptr<CItem> mItem;
};
