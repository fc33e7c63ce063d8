// The events that quests advance on: what just happened in the game, with one
// key. Whoever notices it builds one, hands it to the quest manager and drops
// it when that call returns; requirements keep their own copy to compare with.
#pragma once

#include <cstdint>
#include <string>

namespace Quests {

enum questEventType : int32_t {
    QET_PHYSICAL_DEATH_BY_ID = 0,
    QET_PHYSICAL_DEATH_BY_GENRE = 1,
    QET_STATEMENT_DISPLAY = 2,
    QET_ITEM_GIVEN = 3,
    QET_ITEM_TAKEN = 4,
    QET_DIFFICULTY_SET = 5,
};

class CQuestEvent
{
public:
    explicit CQuestEvent(questEventType type) : mType(type) {}
    virtual ~CQuestEvent() {}

    // Called on the stored event with the one just raised.
    virtual bool Equal(CQuestEvent* other);
    questEventType GetType() const { return mType; }

protected:
    questEventType mType;
};

// The kinds that match on the same kind and the same key, character for character.
class CKeyedQuestEvent : public CQuestEvent
{
public:
    CKeyedQuestEvent(questEventType type, const std::wstring& key) : CQuestEvent(type), mKey(key) {}
    bool Equal(CQuestEvent* other) override;
    const std::wstring& GetKey() const { return mKey; }

protected:
    std::wstring mKey;
};

// A game object with this identifier died.
class CPhysicalDeathById : public CKeyedQuestEvent
{
public:
    explicit CPhysicalDeathById(const std::wstring& id) : CKeyedQuestEvent(QET_PHYSICAL_DEATH_BY_ID, id) {}
};

// A game object of this genre died.
class CPhysicalDeathByGenre : public CKeyedQuestEvent
{
public:
    explicit CPhysicalDeathByGenre(const std::wstring& genre) : CKeyedQuestEvent(QET_PHYSICAL_DEATH_BY_GENRE, genre)
    {
    }
};

// A dialog line with this unique id became the dialog window's current line.
class CStatementDisplay : public CKeyedQuestEvent
{
public:
    explicit CStatementDisplay(const std::wstring& id) : CKeyedQuestEvent(QET_STATEMENT_DISPLAY, id) {}
};

// The quest item with this id was given to the players.
class CItemGiven : public CKeyedQuestEvent
{
public:
    explicit CItemGiven(const std::wstring& id) : CKeyedQuestEvent(QET_ITEM_GIVEN, id) {}
};

// The quest item with this id was taken from the players.
class CItemTaken : public CKeyedQuestEvent
{
public:
    explicit CItemTaken(const std::wstring& id) : CKeyedQuestEvent(QET_ITEM_TAKEN, id) {}
};

// The key is a difficulty factor; it matches any event of its kind while the
// game's factor is that number. Nothing raises one: requirements use it.
class CDifficultySet : public CKeyedQuestEvent
{
public:
    explicit CDifficultySet(const std::wstring& factor) : CKeyedQuestEvent(QET_DIFFICULTY_SET, factor) {}
    bool Equal(CQuestEvent* other) override;
};

// A new event of that kind with that key; the caller owns it.
CQuestEvent* CreateQuestEvent(questEventType type, const std::wstring& key);
// A new event of the same kind and key.
CQuestEvent* CopyQuestEvent(const CQuestEvent& event);

}  // namespace Quests
