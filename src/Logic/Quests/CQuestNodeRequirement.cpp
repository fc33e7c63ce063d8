/*
 * Counts matching events down and joins the result with a flag test on each Update. The count is
 * lasting progress, while mMet is worked out afresh, so undefining the flag makes the requirement
 * unmet at the next Update.
 */
#include "Logic/Quests/CQuestNodeRequirement.h"

#include "Logic/Quests/CQuestEvent.h"
#include "Logic/Quests/CQuestManager.h"

namespace Quests {

CQuestNodeRequirement::CQuestNodeRequirement() : mCount(0), mMet(false), mStartCount(0) {}

CQuestNodeRequirement::~CQuestNodeRequirement() = default;

CQuestNodeRequirement::CQuestNodeRequirement(const CQuestNodeRequirement& other)
    : mEvent(other.mEvent ? CopyQuestEvent(*other.mEvent) : nullptr),
      mCount(other.mCount),
      mFlag(other.mFlag),
      mMet(other.mMet),
      mStartCount(other.mStartCount)
{
}

CQuestNodeRequirement& CQuestNodeRequirement::operator=(const CQuestNodeRequirement& other)
{
    if (this != &other) {
        // reset takes ownership of the new copy and deletes the event held before.
        mEvent.reset(other.mEvent ? CopyQuestEvent(*other.mEvent) : nullptr);
        mCount = other.mCount;
        mFlag = other.mFlag;
        mMet = other.mMet;
        mStartCount = other.mStartCount;
    }
    return *this;
}

void CQuestNodeRequirement::SetEvent(CQuestEvent* event, unsigned int count)
{
    mEvent.reset(event);
    mCount = count;
    mStartCount = count;
}

bool CQuestNodeRequirement::Update(CQuestEvent* event)
{
    // A count that reached 0 stays met for good; only the flag can change.
    if (mCount != 0 && mEvent && mEvent->Equal(event))
        --mCount;
    const bool flagMet = mFlag.empty() || CQuestManager::GetSingleton()->FlagDefined(mFlag);
    // With a count of 2 and no flag, the first match returns false and the second true. A count
    // above 0 without an event never falls.
    mMet = mCount == 0 && flagMet;
    return mMet;
}

void CQuestNodeRequirement::Reset()
{
    mCount = mStartCount;
    mMet = false;
}

}  // namespace Quests
