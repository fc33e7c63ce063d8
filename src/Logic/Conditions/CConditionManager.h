// Polls the registered conditions once every logic step (not while paused),
// so once and never see the first step in which their state held. A lazily
// created singleton and frame listener; it does not own the conditions.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Utils/CSingleton.h"

#include <string>
#include <vector>

class CCondition;

class CConditionManager : public CSingleton<CConditionManager>, public IFrameListener
{
public:
    CConditionManager();
    ~CConditionManager() override;

    int RegisterCondition(CCondition* condition);
    // Out of range is ignored; the last one moves into the freed place.
    void UnregisterCondition(int index);
    void FrameStarted(float step) override;
    // Clears the latches of every registered condition (new game, loaded game).
    void Clear();

    // The map switch names the map the players are on; conditions tied to
    // another map are not polled meanwhile.
    void SetCurrentMap(const std::string& mapFile) { mCurrentMap = mapFile; }
    const std::string& GetCurrentMap() const { return mCurrentMap; }

    const std::vector<CCondition*>& GetConditions() const { return mConditions; }

private:
    std::vector<CCondition*> mConditions;
    std::string mCurrentMap;
    CListenerRegistration mListening;
};
