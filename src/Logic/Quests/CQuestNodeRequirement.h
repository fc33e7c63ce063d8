// One requirement of a quest node: a number of matching events still to come
// and a quest flag that must be defined. Owned by its node, which the quest
// holds for the whole run.
#pragma once

#include <memory>
#include <string>

namespace Quests {

class CQuestEvent;

class CQuestNodeRequirement
{
public:
    CQuestNodeRequirement();
    ~CQuestNodeRequirement();
    // Copies the stored event too, so a copied node counts on its own.
    CQuestNodeRequirement(const CQuestNodeRequirement& other);
    CQuestNodeRequirement& operator=(const CQuestNodeRequirement& other);

    // Counts the event when it matches, then asks for the flag; returns met.
    bool Update(CQuestEvent* event);
    // Back to the count it was loaded with, not met.
    void Reset();

    // The event to count, owned; null when nothing is counted.
    void SetEvent(CQuestEvent* event, unsigned int count);
    void SetFlag(const std::wstring& flag) { mFlag = flag; }

    unsigned int GetCount() const { return mCount; }
    unsigned int GetStartCount() const { return mStartCount; }
    // For a restored game; never above the loaded count.
    void SetCount(unsigned int count) { mCount = count < mStartCount ? count : mStartCount; }
    const std::wstring& GetFlag() const { return mFlag; }
    CQuestEvent* GetEvent() const { return mEvent.get(); }
    bool IsMet() const { return mMet; }

private:
    std::unique_ptr<CQuestEvent> mEvent;
    unsigned int mCount;
    std::wstring mFlag;
    bool mMet;
    unsigned int mStartCount;
};

}  // namespace Quests
