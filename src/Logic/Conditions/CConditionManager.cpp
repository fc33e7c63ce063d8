/*
 * Keeps a list of registered conditions and polls those that belong to the current map or to no
 * map. Each condition stores its own place in the list, so every move inside the list must be
 * reported through SwitchIndex.
 */
#include "Logic/Conditions/CConditionManager.h"

#include "Logic/Conditions/CCondition.h"

#include <cstdio>

CConditionManager::CConditionManager()
{
    fprintf(stderr, "CConditionManager::CConditionManager()\n");
    mListening.ListenToFrames(this);
}

CConditionManager::~CConditionManager()
{
    // Conditions can outlive the manager; index -1 makes IsRegistered false for them.
    fprintf(stderr, "CConditionManager::~CConditionManager()\n");
    for (CCondition* condition : mConditions)
        condition->SwitchIndex(-1);
}

int CConditionManager::RegisterCondition(CCondition* condition)
{
    mConditions.push_back(condition);
    return static_cast<int>(mConditions.size()) - 1;
}

void CConditionManager::UnregisterCondition(int index)
{
    if (index < 0 || index >= static_cast<int>(mConditions.size()))
        return;
    mConditions[index]->SwitchIndex(-1);
    if (index != static_cast<int>(mConditions.size()) - 1) {
        // With three entries and index 0, the third moves to place 0 and is told so.
        mConditions[index] = mConditions.back();
        mConditions[index]->SwitchIndex(index);
    }
    mConditions.pop_back();
}

void CConditionManager::FrameStarted(float step)
{
    // The size is read again on every turn, so the list may change during TryCheck.
    for (size_t i = 0; i < mConditions.size(); ++i) {
        CCondition* condition = mConditions[i];
        // A map's objects are only there while it is current.
        if (condition->GetMap().empty() || condition->GetMap() == mCurrentMap)
            condition->TryCheck(step);
    }
}

void CConditionManager::Clear()
{
    for (CCondition* condition : mConditions)
        condition->ClearTriggered();
}
