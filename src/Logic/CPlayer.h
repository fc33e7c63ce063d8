// The actor a human controls: its number, experience and levels, skill points
// and the ability trees they buy from, the four inventory slots, god mode, its
// HUD images and what its death does. Made by the player template, numbered by
// CPlayerManager, driven by its CPlayerController; owned by CPhysicalManager.
#pragma once

#include "Logic/CActor.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CAbility;
class CAbilityTree;
class CItem;
class CPlayerController;
struct SAbilityNode;

// The image paths of a player's HUD, in the player template's order.
struct SHudDesc
{
    static const int IMAGE_COUNT = 19;
    std::string mImages[IMAGE_COUNT];
};

class CPlayer : public CActor
{
public:
    static const int PLAYER_Z_INDEX = 45;
    static const int SKILL_POINTS_PER_LEVEL = 5;
    static const int INVENTORY_SLOTS = 4;

    enum EBuyResult
    {
        brCanBuy = 0,
        brNoSkillPoints = 1,
        brLevelTooLow = 2,
        brAtMaxLevel = 3,
        brPrerequisites = 4,
        brNotForSale = 5
    };

    explicit CPlayer(const std::wstring& uniqueId);
    ~CPlayer() override;

    // The controller's step, the actor's, then god mode's regeneration.
    void Update(float dt) override;
    // Captures the screen, saves the game and puts every player into god
    // mode; a player in god mode does not die.
    void Kill() override;
    CPinnedAbilityBatch* GetPinnedAbilityBatch() override { return mPinnedAbilityBatch.get(); }
    CPlayerController* GetPlayerController() const;

    int GetNumber() const { return mNumber; }
    void SetNumber(int number) { mNumber = number; }
    bool GetGodMode() const { return mGodMode; }
    void SetGodMode(bool on) { mGodMode = on; }
    // The hero takes no damage, keeps his health and cannot die until his controller has
    // given a first order and the seconds after it have passed: a loaded game
    // puts him back among the monsters it restored, and a player still
    // reading the screen must not die of them.
    void Spare(float seconds);
    bool IsSpared() const { return mSpareTime > 0.0f; }

    // Takes every level whose requirement the total now exceeds (strictly).
    void XPGained(float xp, bool ignoreSkillPoints, bool silent);
    void NextLevel(bool ignoreSkillPoints, bool silent);
    float GetXP() const { return mXP; }
    int GetLevel() const;
    float XPRequired() const;
    float XPPreviouslyRequired() const;
    int GetSkillPoints() const { return mSkillPoints; }
    void SetSkillPoints(int points) { mSkillPoints = points; }

    // Binds the template's trees once and grants their start levels (none in
    // the Zephrin mode); the player reads the lists, the template owns them.
    void BindAbilityTrees(const std::vector<CAbilityTree*>* trees, const std::vector<std::string>* codes);
    const std::vector<CAbilityTree*>* GetAbilityTrees() const { return mAbilityTrees; }
    const std::vector<std::string>* GetAbilityCodes() const { return mAbiCodes; }
    int FindAbilityTree(const std::string& code) const;
    int FindAbilityInTree(int tree, const std::string& code) const;
    bool CheckPreqs(int tree, const std::vector<std::pair<int, int>>& prerequisites) const;
    // The reason a level cannot be bought, 0 when it can (see EBuyResult).
    int CanBuyAbilityLevel(int tree, int node) const;
    int TryBuyAbilityLevel(int tree, int node);
    // One level of the node, without check or cost.
    void AdvanceAbilityLevel(int tree, int node);
    void AddAbilityFromTree(const SAbilityNode* node);
    void EnableTriggerInAbility(int tree, int node);
    std::vector<CAbility*> GetExportedAbilities() const;
    std::wstring GetUnboughtPrequisitivesString(int tree, int node) const;
    float GetAbilityPower(CAbility* ability);
    // The power of one ability with another exported one a level higher; -1
    // when the other is not exported.
    float GetAbilityPowerAtNextLevelOfOther(CAbility* ability, CAbility* other);

    // Inventory slots are 0 to 3. The player owns the items it holds: a new
    // item passes to it, one it holds moves to the slot.
    void AddItem(CItem* item, unsigned long slot);
    // A held item moves to the slot and the slot's item, if any, to the
    // item's old slot; both keep their abilities. Nothing for an item not held.
    void MoveItem(CItem* item, unsigned long slot);
    bool HoldsItem(const CItem* item) const;
    // The item leaves the inventory with its ability and goes to the caller;
    // null when not held.
    std::unique_ptr<CItem> RemoveItem(CItem* item);
    CItem* GetItem(unsigned long slot) const;
    CItem* GetCurrentItem() const;
    std::vector<CItem*> GetItems() const;
    int GetCurrentItemSlot() const { return mCurrentItem; }
    void SetCurrentItemSlot(int slot) { mCurrentItem = slot; }
    void SwitchCurrentItem(bool backwards);

    SHudDesc& GetHudDesc() { return mHudDesc; }
    const SHudDesc& GetHudDesc() const { return mHudDesc; }

private:
    void PlayLevelUpSound();
    const CAbilityTree* TreeAt(int tree) const;
    const SAbilityNode* NodeAt(int tree, int node) const;
    // The first owned instance that came from the node, or -1.
    int InstanceFromNode(const SAbilityNode* node) const;
    // The item's ability, at the item's level, joins the performer under the item's slot.
    void AddItemAbility(const CItem* item);
    // The item ability entry of one inventory slot answers to another.
    void RetargetItemAbility(unsigned long from, unsigned long to);
    // Takes the ability an item gave out of the performer.
    void DropItemAbility(const CItem* item);

    int mNumber;
    float mXP;
    bool mGodMode;
    float mSpareTime;
    float mSparedHP;
    bool mSpareCounting;
    int mSkillPoints;
    std::vector<std::unique_ptr<CItem>> mItems;
    int mCurrentItem;
    const std::vector<CAbilityTree*>* mAbilityTrees;
    const std::vector<std::string>* mAbiCodes;
    std::unique_ptr<CPinnedAbilityBatch> mPinnedAbilityBatch;
    SHudDesc mHudDesc;
};
