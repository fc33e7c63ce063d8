#include "Logic/CPlayer.h"

#include "Audio/CAudioManager.h"
#include "CGameOptions.h"
#include "Commands/CCommands.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Input/CPlayerController.h"
#include "Logic/Abilities/CPinnedAbilityBatch.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Loots/CItem.h"
#include "Logic/Stats/CRPGCalc.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CRand.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
const float kGodModeRegeneration = 20.0f;  // health and mana per second
}

CPlayer::CPlayer(const std::wstring& uniqueId)
    : CActor(uniqueId),
      mNumber(-1),
      mXP(0.0f),
      mGodMode(false),
      mSkillPoints(0),
      mCurrentItem(0),
      mAbilityTrees(nullptr),
      mAbiCodes(nullptr),
      mPinnedAbilityBatch(new CPinnedAbilityBatch(this))
{
    fprintf(stderr, "CPlayer::CPlayer(%ls)\n", uniqueId.c_str());
    SetController(new CPlayerController(this));
    SetZIndex(PLAYER_Z_INDEX);
}

CPlayer::~CPlayer()
{
    fprintf(stderr, "CPlayer::~CPlayer(%ls)\n", GetUniqueId().c_str());
    CPlayerManager::GetSingleton()->UnregisterPlayer(this);
    if (WasKilled())
        CLogic::GetSingleton()->SetState(L"death");
    for (size_t i = mItems.size(); i-- > 0;)
        delete mItems[i];
    mItems.clear();
    // The controller reads the player while it goes; it must go first.
    SetController(nullptr);
    delete mPinnedAbilityBatch;
}

CPlayerController* CPlayer::GetPlayerController() const
{
    return static_cast<CPlayerController*>(mController);
}

void CPlayer::Update(float dt)
{
    if (mController)
        mController->Update(dt);
    CActor::Update(dt);
    if (mGodMode) {
        mStats.RestoreMana(kGodModeRegeneration * dt);
        mStats.SetHP(mStats.GetHP() + kGodModeRegeneration * dt);
    }
}

void CPlayer::Kill()
{
    if (mGodMode || WasKilled())
        return;
    CActor::Kill();
    CCommands::GetSingleton()->ParseCommand(L"capture-screen");
    CLogic::GetSingleton()->SaveGame(CGameOptions::GetSingleton()->mUserDir + "/game.save", false, true);
    CPlayerManager* roster = CPlayerManager::GetSingleton();
    const int count = static_cast<int>(roster->GetPlayers().size());
    for (int number = 0; number < count; ++number) {
        if (CPlayer* player = roster->GetPlayerByNumber(number))
            player->SetGodMode(true);
    }
}

int CPlayer::GetLevel() const
{
    return static_cast<int>(mStats.GetBaseAspects()[aLevel]);
}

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
    mXP += xp;
    while (mXP > XPRequired())
        NextLevel(ignoreSkillPoints, silent);
}

void CPlayer::NextLevel(bool ignoreSkillPoints, bool silent)
{
    mStats.SetBaseAspect(aLevel, mStats.GetBaseAspects()[aLevel] + 1.0f);
    if (!ignoreSkillPoints) {
        CLocalizator* texts = CLocalizator::GetSingleton();
        CMessageSystem* messages = CMessageSystem::GetSingleton();
        // Locale texts are data: they are checked against the values before use as formats.
        const std::wstring levelUp = texts->GetTextf("MSG_LEVEL_UP", GetLevel());
        const std::wstring skillPoint = texts->GetTextf("MSG_SKILLPOINT_GET");
        messages->AddMessagef(L"%ls", levelUp.c_str());
        messages->AddMessagef(L"%ls", skillPoint.c_str());
        mSkillPoints += SKILL_POINTS_PER_LEVEL;
    }
    if (!silent)
        PlayLevelUpSound();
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

void CPlayer::AddItem(CItem* item, unsigned long slot)
{
    if (!item)
        return;
    // The item may move from another slot: its old ability goes with the move.
    for (CItem* held : mItems) {
        if (held == item) {
            DropItemAbility(item);
            RemoveItem(item);
            break;
        }
    }
    // What the slot held is swapped out for good: its ability must not stay usable.
    while (CItem* old = GetItem(slot)) {
        DropItemAbility(old);
        RemoveItem(old);
        delete old;
    }
    mItems.push_back(item);
    item->SetSlot(slot);
    AddItemAbility(item);
}

void CPlayer::RemoveItem(CItem* item)
{
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i] == item) {
            mItems[i] = mItems.back();
            mItems.pop_back();
            return;
        }
    }
}

CItem* CPlayer::GetItem(unsigned long slot) const
{
    for (size_t i = mItems.size(); i-- > 0;) {
        if (mItems[i]->GetSlot() == slot)
            return mItems[i];
    }
    return nullptr;
}

CItem* CPlayer::GetCurrentItem() const
{
    return mCurrentItem < 0 ? nullptr : GetItem(static_cast<unsigned long>(mCurrentItem));
}

void CPlayer::SwitchCurrentItem(bool backwards)
{
    const int start = mCurrentItem;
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

void CPlayer::AddItemAbility(const CItem*)
{
    // PENDING performer
}

void CPlayer::DropItemAbility(const CItem*)
{
    // PENDING performer
}
