/*
 * Drives a hero: its controller's orders go into the actor's step, experience becomes levels and
 * skill points, and points and items become abilities. Learned and item abilities live side by
 * side in mAbilityPerformer; a learned one is found by the address of its tree node, an item's by
 * its inventory slot, so a change to mItems or to an item's slot has to reach the performer too.
 * The trees come from BindAbilityTrees, which must run before a node can be bought.
 */
#include "Logic/CPlayer.h"

#include "Achievements/CAchievementManager.h"
#include "Audio/CAudioManager.h"
#include "CGameOptions.h"
#include "Commands/CCommands.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Input/CPlayerController.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityTree.h"
#include "Logic/Abilities/CPinnedAbilityBatch.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Loots/CItem.h"
#include "Logic/Stats/CRPGCalc.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/Assert.h"
#include "Utils/CRand.h"
#include "Utils/QuorlUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
const float kGodModeRegeneration = 20.0f;  // health and mana per second
// Earned by the first level any hero reaches (data/achievements.xml).
const char* const kFirstLevelAchievement = "$ACH_FIRST_LEVEL";
}

CPlayer::CPlayer(const std::wstring& uniqueId)
    : CActor(uniqueId),
      mNumber(-1),
      mXP(0.0f),
      mGodMode(false),
      mSpareTime(0.0f),
      mSparedHP(0.0f),
      mSpareCounting(false),
      mSkillPoints(0),
      mCurrentItem(0),
      mAbilityTrees(nullptr),
      mAbiCodes(nullptr),
      mPinnedAbilityBatch(std::make_unique<CPinnedAbilityBatch>(this))
{
    fprintf(stderr, "CPlayer::CPlayer(%ls)\n", uniqueId.c_str());
    SetController(std::make_unique<CPlayerController>(this));
    SetZIndex(PLAYER_Z_INDEX);
}

CPlayer::~CPlayer()
{
    fprintf(stderr, "CPlayer::~CPlayer(%ls)\n", GetUniqueId().c_str());
    // A hero replaced or cleared has left the roster already.
    if (GetNumber() >= 0)
        CPlayerManager::GetSingleton()->UnregisterPlayer(this);
    // Kill itself leaves the game state alone; the death state is set here, when the killed hero
    // is really deleted.
    if (WasKilled())
        CLogic::GetSingleton()->SetState(L"death");
    while (!mItems.empty())
        mItems.pop_back();
    // The controller reads the player while it goes; it must go first.
    SetController(nullptr);
    mPinnedAbilityBatch.reset();
}

CPlayerController* CPlayer::GetPlayerController() const
{
    // The cast holds as long as the controller set in the constructor is replaced by nothing but
    // another CPlayerController or null.
    return static_cast<CPlayerController*>(mController.get());
}

void CPlayer::Update(float dt)
{
    // A grace waits for the player's first order; the input gave this step's
    // before the controller carries them out.
    if (mSpareTime > 0.0f && !mSpareCounting) {
        const CPlayerController* controller = GetPlayerController();
        mSpareCounting = controller && controller->HasOrders();
    }
    if (mController)
        mController->Update(dt);
    CActor::Update(dt);
    if (mGodMode) {
        mStats.RestoreMana(kGodModeRegeneration * dt);
        mStats.SetHP(mStats.GetHP() + kGodModeRegeneration * dt);
    }
    // The grace comes after the base step and undoes its losses: spared at 80 health and hit down
    // to 65, the hero is back at 80, while healing to 90 stays. The floor still holds in the step
    // that uses up the time, and until the first order the time does not shrink at all.
    if (mSpareTime > 0.0f) {
        if (mSpareCounting)
            mSpareTime -= dt;
        if (mStats.GetHP() < mSparedHP)
            mStats.SetHP(mSparedHP);
    }
}

// The health of this moment becomes the floor that Update restores. A second call starts over with
// the current health and waits for an order again.
void CPlayer::Spare(float seconds)
{
    mSpareTime = seconds;
    mSparedHP = mStats.GetHP();
    mSpareCounting = false;
}

void CPlayer::Kill()
{
    if (mGodMode || IsSpared() || WasKilled())
        return;
    CActor::Kill();
    CCommands::GetSingleton()->ParseCommand(L"capture-screen");
    CLogic::GetSingleton()->Autosave(CGameOptions::GetSingleton()->mUserDir + "/game.save", false);
    CPlayerManager* roster = CPlayerManager::GetSingleton();
    const int count = roster->GetNumberBound();
    for (int number = 0; number < count; ++number) {
        // Kill returns early in god mode, so no other hero can die after this one and start a
        // second capture and save. A number without a player gives null and is skipped.
        if (CPlayer* player = roster->GetPlayerByNumber(number))
            player->SetGodMode(true);
    }
}

int CPlayer::GetLevel() const
{
    return static_cast<int>(mStats.GetBaseAspects()[aLevel]);
}

// This is compared with the running total, from which NextLevel takes nothing off, so it is not
// the amount still missing.
float CPlayer::XPRequired() const
{
    return static_cast<float>(CRPGCalc::GetSingleton()->GetLevelDescr(static_cast<unsigned>(GetLevel() + 1))->mReqXp);
}

float CPlayer::XPPreviouslyRequired() const
{
    return static_cast<float>(CRPGCalc::GetSingleton()->GetLevelDescr(static_cast<unsigned>(GetLevel()))->mReqXp);
}

void CPlayer::XPGained(float xp, bool ignoreSkillPoints, bool silent)
{
    // A NaN added to mXP would stay in it and make every later comparison false, so no level would
    // be reached again.
    if (!std::isfinite(xp)) {
        fprintf(stderr, "ERROR: CPlayer::XPGained: ignoring the experience %g, not a number\n", xp);
        return;
    }
    // Levels past the table require 2^30, which no one may reach: levelling ends there.
    const float ceiling = static_cast<float>(CRPGCalc::GetSingleton()->GetLevelDescr(0)->mReqXp);
    mXP += xp;
    // The cap has to come before the loop: a total above the ceiling would exceed every
    // requirement and never end it.
    if (mXP > ceiling) {
        fprintf(stderr, "WARNING: CPlayer::XPGained: experience %g capped at %g\n", mXP, ceiling);
        mXP = ceiling;
    }
    // One gain may cover several levels: with requirements of 100, 200 and 400, a total of 250
    // raises the level twice. The comparison is strict, so exactly 100 is not yet enough, and a
    // negative gain takes no level back.
    while (mXP > XPRequired())
        NextLevel(ignoreSkillPoints, silent);
}

void CPlayer::NextLevel(bool ignoreSkillPoints, bool silent)
{
    mStats.SetBaseAspect(aLevel, mStats.GetBaseAspects()[aLevel] + 1.0f);
    if (!ignoreSkillPoints) {
        CLocalizator* texts = CLocalizator::GetSingleton();
        CMessageSystem* messages = CMessageSystem::GetSingleton();
        // Locale texts are data: the level's is checked against its value
        // before it is used as a format, the other is never one.
        messages->AddMessage(texts->GetTextf("MSG_LEVEL_UP", GetLevel()).c_str());
        messages->AddMessage(texts->GetText("MSG_SKILLPOINT_GET").c_str());
        mSkillPoints += SKILL_POINTS_PER_LEVEL;
    }
    if (!silent)
        PlayLevelUpSound();
    CAchievementManager::GetSingleton()->Earn(kFirstLevelAchievement);
}

void CPlayer::PlayLevelUpSound()
{
    SoundTable::const_iterator sounds = mSounds.find("level-up");
    if (sounds == mSounds.end() || sounds->second.empty())
        return;
    CRand::GetSingleton();
    System::Resource::CSound* sound = sounds->second[static_cast<uint32_t>(rand()) % sounds->second.size()];
    Audio::CAudioManager::GetSingleton()->mSoundPlayer.Play(sound, sf::Vector2f(0.0f, 0.0f));
}

// Takes ownership of a new item. Another item in the slot is destroyed, because the pointer
// RemoveItem returns is dropped at once; MoveItem is the one that swaps.
void CPlayer::AddItem(CItem* item, unsigned long slot)
{
    if (!item)
        return;
    const bool held = HoldsItem(item);
    // Without this return the loop below would find the item itself in the slot and destroy it.
    if (held && item->GetSlot() == slot)
        return;
    // What the slot held is swapped out for good: its ability must not stay usable.
    while (CItem* old = GetItem(slot))
        RemoveItem(old);
    // A held item must not reach emplace_back, where a second unique_ptr would own it and delete
    // it twice.
    if (held) {
        // A move keeps the item's one ability entry, so a passive bonus never stacks.
        RetargetItemAbility(item->GetSlot(), slot);
        item->SetSlot(slot);
        return;
    }
    mItems.emplace_back(item);
    item->SetSlot(slot);
    AddItemAbility(item);
}

// Trades places with an occupant and destroys nothing: moving from 2 to 5 turns the abilities'
// positions 2 and 5 into 5 and 2. An item not held, or already there, is left alone.
void CPlayer::MoveItem(CItem* item, unsigned long slot)
{
    if (!item || !HoldsItem(item) || item->GetSlot() == slot)
        return;
    const unsigned long from = item->GetSlot();
    CItem* other = GetItem(slot);
    // Both entries are found before either moves: afterwards both would answer to one slot.
    const int mine = mAbilityPerformer.FindAbilityIndexByInvPos(from);
    const int theirs = other ? mAbilityPerformer.FindAbilityIndexByInvPos(slot) : -1;
    std::vector<CAbilityPerformer::SAbilityData>& data = mAbilityPerformer.GetData();
    if (mine >= 0)
        data[static_cast<size_t>(mine)].mInvPos = slot;
    if (theirs >= 0)
        data[static_cast<size_t>(theirs)].mInvPos = from;
    item->SetSlot(slot);
    if (other)
        other->SetSlot(from);
}

bool CPlayer::HoldsItem(const CItem* item) const
{
    for (const std::unique_ptr<CItem>& held : mItems)
        if (held.get() == item)
            return true;
    return false;
}

// Ownership passes to the caller, and an item not held gives null. The last item fills the gap, so
// the order in mItems is not kept.
std::unique_ptr<CItem> CPlayer::RemoveItem(CItem* item)
{
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i].get() == item) {
            // An item out of the inventory gives nothing any more.
            DropItemAbility(item);
            std::unique_ptr<CItem> removed = std::move(mItems[i]);
            mItems[i] = std::move(mItems.back());
            mItems.pop_back();
            return removed;
        }
    }
    return nullptr;
}

CItem* CPlayer::GetItem(unsigned long slot) const
{
    // Searched from the back, so the item stored later wins if two share a slot.
    for (size_t i = mItems.size(); i-- > 0;) {
        if (mItems[i]->GetSlot() == slot)
            return mItems[i].get();
    }
    return nullptr;
}

std::vector<CItem*> CPlayer::GetItems() const
{
    std::vector<CItem*> items;
    for (const std::unique_ptr<CItem>& item : mItems)
        items.push_back(item.get());
    return items;
}

CItem* CPlayer::GetCurrentItem() const
{
    return mCurrentItem < 0 ? nullptr : GetItem(static_cast<unsigned long>(mCurrentItem));
}

void CPlayer::SwitchCurrentItem(bool backwards)
{
    const int start = mCurrentItem;
    // The last step lands on the start again and is not accepted, so a hero holding only the
    // current item gets the message too. With six slots, start 4 and an item only in slot 1, going
    // forward visits 5, 0 and 1.
    for (int step = 0; step < INVENTORY_SLOTS; ++step) {
        mCurrentItem += backwards ? -1 : 1;
        if (mCurrentItem < 0)
            mCurrentItem = INVENTORY_SLOTS - 1;
        else if (mCurrentItem >= INVENTORY_SLOTS)
            mCurrentItem = 0;
        if (GetItem(static_cast<unsigned long>(mCurrentItem)) && step < INVENTORY_SLOTS - 1)
            return;
    }
    mCurrentItem = start;
    fprintf(stderr, "Couldn't switch current item - there's no one in the inventory\n");
}

void CPlayer::AddItemAbility(const CItem* item)
{
    SAbilityInstance instance;
    instance.mLevel = item->GetLevel();
    instance.mTriggerEnabled = true;
    instance.mAbility = System::Resource::CResourceManager::GetSingleton()->GetAbility(item->GetAbility());
    // A null node sets an item's ability apart from a learned one: InstanceFromNode never returns
    // it.
    instance.mNode = nullptr;
    mAbilityPerformer.AddAbility(instance, "", item->GetSlot());
}

void CPlayer::RetargetItemAbility(unsigned long from, unsigned long to)
{
    const int index = mAbilityPerformer.FindAbilityIndexByInvPos(from);
    if (index >= 0)
        mAbilityPerformer.GetData()[static_cast<size_t>(index)].mInvPos = to;
}

void CPlayer::DropItemAbility(const CItem* item)
{
    const int index = mAbilityPerformer.FindAbilityIndexByInvPos(item->GetSlot());
    if (index < 0)
        return;
    // The entry stays, so that the indices of the others hold; it only stops
    // being an ability: no slot finds it, nothing performs it, and what it
    // applied for good goes with it.
    CAbilityPerformer::SAbilityData& data = mAbilityPerformer.GetData()[static_cast<size_t>(index)];
    SAbilityInstance& instance = mAbilityPerformer.GetInstances()[static_cast<size_t>(index)];
    if (instance.mAbility && instance.mAbility == mAbilityPerformer.GetFocusedAbility())
        mAbilityPerformer.BreakFocus();
    mAppliedEffects.RemoveEffects(data.mSource);
    data.mInvPos = CAbilityPerformer::NoInvPos;
    // Every walk over the instances must allow for the null ability left here.
    instance.mAbility = nullptr;
}

// Only the pointers are kept, so both vectors must outlive their use by the player. They run in
// parallel: the code at an index belongs to the tree at the same index.
void CPlayer::BindAbilityTrees(const std::vector<CAbilityTree*>* trees, const std::vector<std::string>* codes)
{
    QM_ASSERT(mAbilityTrees == __null, "src/Logic/CPlayer");
    QM_ASSERT(this->mAbiCodes == __null, "src/Logic/CPlayer");
    QM_ASSERT(trees != __null, "src/Logic/CPlayer");
    QM_ASSERT(codes != __null, "src/Logic/CPlayer");
    QM_ASSERT(codes->size() == trees->size(), "src/Logic/CPlayer");
    mAbilityTrees = trees;
    mAbiCodes = codes;
    if (!QuorlUtils::isGameInZephrinMode) {
        for (size_t tree = 0; tree < trees->size(); ++tree) {
            const std::vector<SAbilityNode>& nodes = (*trees)[tree]->GetNodes();
            for (size_t node = 0; node < nodes.size(); ++node) {
                // A start level of 3 adds the ability at level 1 and raises it twice, with no
                // skill point taken and no prerequisite checked. The trees had to be stored first,
                // since AdvanceAbilityLevel looks the node up through them.
                for (int level = 0; level < nodes[node].mStartLevel; ++level)
                    AdvanceAbilityLevel(static_cast<int>(tree), static_cast<int>(node));
            }
        }
    }
    mPinnedAbilityBatch->Init(*trees, *codes);
}

const CAbilityTree* CPlayer::TreeAt(int tree) const
{
    if (!mAbilityTrees || tree < 0 || static_cast<size_t>(tree) >= mAbilityTrees->size())
        return nullptr;
    return (*mAbilityTrees)[static_cast<size_t>(tree)];
}

// The address returned serves as the node's identity in InstanceFromNode, so the nodes must not
// move in memory while instances refer to them.
const SAbilityNode* CPlayer::NodeAt(int tree, int node) const
{
    const CAbilityTree* found = TreeAt(tree);
    if (!found || node < 0 || static_cast<size_t>(node) >= found->GetNodes().size())
        return nullptr;
    return &found->GetNodes()[static_cast<size_t>(node)];
}

int CPlayer::InstanceFromNode(const SAbilityNode* node) const
{
    const std::vector<SAbilityInstance>& instances = mAbilityPerformer.GetInstances();
    for (size_t i = 0; i < instances.size(); ++i) {
        // Item abilities have a null mNode, so without the test of node a null argument would
        // match one of them.
        if (node && instances[i].mNode == node)
            return static_cast<int>(i);
    }
    return -1;
}

int CPlayer::FindAbilityTree(const std::string& code) const
{
    if (!mAbiCodes)
        return -1;
    for (size_t i = 0; i < mAbiCodes->size(); ++i) {
        if ((*mAbiCodes)[i] == code)
            return static_cast<int>(i);
    }
    return -1;
}

int CPlayer::FindAbilityInTree(int tree, const std::string& code) const
{
    const CAbilityTree* found = TreeAt(tree);
    return found ? found->FindAbility(code) : -1;
}

// Each pair holds a node index in this same tree and the level needed: (3, 2) is met by node 3 at
// level 2 or more. An ability not learned counts as unmet, and an empty list as met.
bool CPlayer::CheckPreqs(int tree, const std::vector<std::pair<int, int>>& prerequisites) const
{
    bool allMet = true;
    for (const std::pair<int, int>& prerequisite : prerequisites) {
        const int index = InstanceFromNode(NodeAt(tree, prerequisite.first));
        if (index < 0) {
            allMet = false;
            continue;
        }
        if (mAbilityPerformer.GetInstances()[static_cast<size_t>(index)].mLevel < prerequisite.second)
            return false;
    }
    return allMet;
}

// Changes nothing; the order of the tests decides which reason is reported, so an ability at its
// maximum says so even to a hero without points. A node without an ability skips the maximum and
// buyable tests.
int CPlayer::CanBuyAbilityLevel(int tree, int node) const
{
    const SAbilityNode* found = NodeAt(tree, node);
    if (!found) {
        fprintf(stderr, "ERROR: no ability node %d in tree %d\n", node, tree);
        return brNotForSale;
    }
    if (const CAbility* ability = found->mAbility) {
        // Matched by ability, not by node, so an instance from an item or another node at the
        // maximum level blocks the purchase too.
        for (const SAbilityInstance& instance : mAbilityPerformer.GetInstances()) {
            if (instance.mAbility == ability && instance.mLevel >= ability->mMaxLevel)
                return brAtMaxLevel;
        }
        if (!ability->mBuyable)
            return brNotForSale;
    }
    if (mSkillPoints <= 0)
        return brNoSkillPoints;
    if (GetLevel() < found->mReqLevel)
        return brLevelTooLow;
    if (!CheckPreqs(tree, found->mReqs))
        return brPrerequisites;
    return brCanBuy;
}

int CPlayer::TryBuyAbilityLevel(int tree, int node)
{
    const int result = CanBuyAbilityLevel(tree, node);
    if (result == brCanBuy) {
        --mSkillPoints;
        AdvanceAbilityLevel(tree, node);
    }
    return result;
}

void CPlayer::AdvanceAbilityLevel(int tree, int node)
{
    const SAbilityNode* found = NodeAt(tree, node);
    if (!found)
        return;
    const int index = InstanceFromNode(found);
    if (index >= 0) {
        mAbilityPerformer.AdvanceAbilityLevel(index);
    } else {
        AddAbilityFromTree(found);
        // Comes after the instance is added, since it looks for the one that belongs to this node.
        EnableTriggerInAbility(tree, node);
    }
    mPinnedAbilityBatch->Update();
}

void CPlayer::AddAbilityFromTree(const SAbilityNode* node)
{
    SAbilityInstance instance;
    instance.mLevel = 1;
    instance.mTriggerEnabled = true;
    instance.mAbility = node->mAbility;
    // Instances only point back at their node; the tree never changes.
    instance.mNode = const_cast<SAbilityNode*>(node);
    mAbilityPerformer.AddAbility(instance, node->mAnim, CAbilityPerformer::NoInvPos);
    mPinnedAbilityBatch->Update();
}

void CPlayer::EnableTriggerInAbility(int tree, int node)
{
    const SAbilityNode* found = NodeAt(tree, node);
    if (!found || !found->mSharedTrigger || !found->mAbility)
        return;
    const std::string& trigger = found->mAbility->mTrigger;
    // Of the instances with the same trigger only this node's stays enabled: learning B turns off
    // A, and an item's ability with that trigger as well.
    for (SAbilityInstance& instance : mAbilityPerformer.GetInstances()) {
        if (instance.mAbility && instance.mAbility->mTrigger == trigger)
            instance.mTriggerEnabled = instance.mNode == found;
    }
}

// Listed by the trees' flags alone, whether or not the hero has learned them; empty before the
// trees are bound.
std::vector<CAbility*> CPlayer::GetExportedAbilities() const
{
    std::vector<CAbility*> exported;
    if (!mAbilityTrees)
        return exported;
    for (const CAbilityTree* tree : *mAbilityTrees) {
        for (const SAbilityNode& node : tree->GetNodes()) {
            if (node.mExported)
                exported.push_back(node.mAbility);
        }
    }
    return exported;
}

// Builds text such as " (Fire [2], Ice [1])", where the number is the level needed, not the levels
// missing. With nothing unmet it is " ()".
std::wstring CPlayer::GetUnboughtPrequisitivesString(int tree, int node) const
{
    std::wstring text = L" (";
    const SAbilityNode* found = NodeAt(tree, node);
    if (!found)
        return text + L")";
    bool first = true;
    for (const std::pair<int, int>& prerequisite : found->mReqs) {
        const SAbilityNode* required = NodeAt(tree, prerequisite.first);
        const int index = InstanceFromNode(required);
        if (index >= 0 && mAbilityPerformer.GetInstances()[static_cast<size_t>(index)].mLevel >= prerequisite.second)
            continue;
        if (!first)
            text += L", ";
        first = false;
        if (required && required->mAbility)
            text += CLocalizator::GetSingleton()->Localize(required->mAbility->GetName());
        text += L" [" + std::to_wstring(prerequisite.second) + L"]";
    }
    return text + L")";
}

float CPlayer::GetAbilityPower(CAbility* ability)
{
    if (!ability)
        return 0.0f;
    const int index = mAbilityPerformer.FindAbilityIndex(ability);
    return ability->mPower.Evaluate(mAbilityPerformer.GetContext(index));
}

float CPlayer::GetAbilityPowerAtNextLevelOfOther(CAbility* ability, CAbility* other)
{
    for (CPinnedAbilityBatch::SExportedAbility& entry : mPinnedAbilityBatch->GetEntries()) {
        if (entry.mAbility != other)
            continue;
        // The entry is raised in place, evaluated and put back: a level of 3 counts as 4 for one
        // evaluation. A return before the subtraction would leave the level raised.
        entry.mLevel += 1.0;
        const float power = GetAbilityPower(ability);
        entry.mLevel -= 1.0;
        return power;
    }
    // Here -1 says that the other ability has no entry in the batch.
    return -1.0f;
}
