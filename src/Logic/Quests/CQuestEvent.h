// The events that quests advance on; made by whoever notices one, handed to
// the quest manager and not kept after that call.
#pragma once

#include <string>

namespace Quests {

class CQuestEvent
{
public:
    virtual ~CQuestEvent() {}
};

// A named game object was deleted.
class CPhysicalDeathById : public CQuestEvent
{
public:
    explicit CPhysicalDeathById(const std::wstring& id) : mId(id) {}
    const std::wstring& GetId() const { return mId; }

private:
    std::wstring mId;
};

// A game object with a genre was deleted.
class CPhysicalDeathByGenre : public CQuestEvent
{
public:
    explicit CPhysicalDeathByGenre(const std::wstring& genre) : mGenre(genre) {}
    const std::wstring& GetGenre() const { return mGenre; }

private:
    std::wstring mGenre;
};

}  // namespace Quests
