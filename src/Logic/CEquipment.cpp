/*
 * Keeps quest items in the order they were added and finds them by a linear search on the id.
 */
#include "Logic/CEquipment.h"

#include <algorithm>

void CEquipment::AddItem(const std::wstring& id, const std::wstring& name)
{
    mItems.push_back({id, name});
}

void CEquipment::RemoveItem(const std::wstring& id)
{
    auto item = std::find_if(mItems.begin(), mItems.end(), [&](const SQuestItem& i) { return i.mId == id; });
    // An unknown id changes nothing; erase must not be given end().
    if (item != mItems.end())
        mItems.erase(item);
}

bool CEquipment::ContainsItem(const std::wstring& id) const
{
    return std::any_of(mItems.begin(), mItems.end(), [&](const SQuestItem& i) { return i.mId == id; });
}
