/*
 * Matches a requirement's stored event against a raised one, and creates or copies events by kind.
 * Equal() compares kinds first; keyed events then compare text, while CDifficultySet compares its
 * key with the game's current factor.
 */
#include "Logic/Quests/CQuestEvent.h"

#include "Logic/CLogic.h"
#include "Utils/StringUtils.h"

namespace Quests {

bool CQuestEvent::Equal(CQuestEvent* other)
{
    return other && other->mType == mType;
}

bool CKeyedQuestEvent::Equal(CQuestEvent* other)
{
    if (!CQuestEvent::Equal(other))
        return false;
    // An event without a key fails the cast and does not match, even if its kind is the same.
    const CKeyedQuestEvent* keyed = dynamic_cast<const CKeyedQuestEvent*>(other);
    return keyed && keyed->mKey == mKey;
}

bool CDifficultySet::Equal(CQuestEvent* other)
{
    if (!CQuestEvent::Equal(other))
        return false;
    return StringUtils::Parse<float>(mKey) == CLogic::GetSingleton()->GetDifficultyFactor();
}

CQuestEvent* CreateQuestEvent(questEventType type, const std::wstring& key)
{
    switch (type) {
    case QET_PHYSICAL_DEATH_BY_ID:
        return new CPhysicalDeathById(key);
    case QET_PHYSICAL_DEATH_BY_GENRE:
        return new CPhysicalDeathByGenre(key);
    case QET_STATEMENT_DISPLAY:
        return new CStatementDisplay(key);
    case QET_ITEM_GIVEN:
        return new CItemGiven(key);
    case QET_ITEM_TAKEN:
        return new CItemTaken(key);
    case QET_DIFFICULTY_SET:
        return new CDifficultySet(key);
    }
    return new CQuestEvent(type);
}

CQuestEvent* CopyQuestEvent(const CQuestEvent& event)
{
    // Copying through CreateQuestEvent() restores the concrete class, so a copied CDifficultySet
    // keeps its own Equal().
    const CKeyedQuestEvent* keyed = dynamic_cast<const CKeyedQuestEvent*>(&event);
    return keyed ? CreateQuestEvent(keyed->GetType(), keyed->GetKey()) : new CQuestEvent(event.GetType());
}

}  // namespace Quests
