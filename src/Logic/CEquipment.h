// The quest items the party holds: story objects NPCs hand over and take back
// in dialogs, apart from the weapon inventory. A singleton; new games empty it
// and save games carry it.
#pragma once

#include "Utils/CSingleton.h"

#include <string>
#include <vector>

class CEquipment : public CSingleton<CEquipment>
{
public:
    struct SQuestItem
    {
        std::wstring mId;
        std::wstring mName;
    };

    // Duplicates are kept.
    void AddItem(const std::wstring& id, const std::wstring& name);
    // Only the first item of that id goes; the rest keep their order.
    void RemoveItem(const std::wstring& id);
    bool ContainsItem(const std::wstring& id) const;
    const std::vector<SQuestItem>& GetItems() const { return mItems; }
    void Clear() { mItems.clear(); }

private:
    std::vector<SQuestItem> mItems;
};
