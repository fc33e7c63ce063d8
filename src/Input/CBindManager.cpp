#include "Input/CBindManager.h"

#include "Input/CMouseCaster.h"
#include "Utils/StringUtils.h"

#include <cstdio>

namespace System {
namespace Input {

std::vector<CBindManager*> CBindManager::msBindManagers[PLAYERS];
size_t CBindManager::msActual[PLAYERS] = {0, 0};

CBindManager::CBindManager(const std::wstring& name) : mName(name) {}

CBindManager::~CBindManager() = default;

void CBindManager::AddBindManager(const std::wstring& name, unsigned player)
{
    if (player >= PLAYERS)
        return;
    msBindManagers[player].push_back(new CBindManager(name));
    msActual[player] = msBindManagers[player].size() - 1;
}

CBindManager* CBindManager::GetActualBindManager(unsigned player)
{
    if (player >= PLAYERS || msActual[player] >= msBindManagers[player].size())
        return nullptr;
    return msBindManagers[player][msActual[player]];
}

int CBindManager::GetBindId(const std::string& name, unsigned player)
{
    if (player >= PLAYERS)
        return -1;
    for (size_t i = 0; i < msBindManagers[player].size(); ++i) {
        if (StringUtils::ConvertToString(msBindManagers[player][i]->mName) == name)
            return static_cast<int>(i);
    }
    return -1;
}

CBindManager* CBindManager::GetBindManager(const std::wstring& name, unsigned player)
{
    if (player >= PLAYERS)
        return nullptr;
    for (CBindManager* manager : msBindManagers[player]) {
        if (manager->mName == name)
            return manager;
    }
    return nullptr;
}

std::wstring CBindManager::GetBindName(unsigned long index, unsigned player)
{
    if (player >= PLAYERS || index >= msBindManagers[player].size())
        return L"incorrect bind id!";
    return msBindManagers[player][index]->mName;
}

void CBindManager::SetActualBindManager(const std::wstring& name, unsigned player)
{
    if (player >= PLAYERS)
        return;
    for (size_t i = 0; i < msBindManagers[player].size(); ++i) {
        if (msBindManagers[player][i]->mName == name) {
            msActual[player] = i;
            return;
        }
    }
}

void CBindManager::SetActualBindManager(unsigned long index, unsigned player)
{
    if (player >= PLAYERS || index >= msBindManagers[player].size()) {
        fprintf(stderr, "warning: CBindManager::SetActualBindManager: nr >= mBindManager.size(), returning\n");
        return;
    }
    msActual[player] = index;
}

size_t CBindManager::GetBindManagerCount(unsigned player)
{
    return player < PLAYERS ? msBindManagers[player].size() : 0;
}

void CBindManager::ReleaseKeys() {}

void CBindManager::AddSyncGroup(CKeySyncGroup group)
{
    mSyncGroups.push_back(group);
    mSyncGroupsResolved = false;
}

void CBindManager::Change(std::string action, int key, float lock, bool repeatable)
{
    mActions[action] = key;
    SSlot& slot = mSlots[key];
    if (lock != -2.0f)
        slot.lock = lock;
    slot.repeatable = repeatable;
    mSyncGroupsResolved = false;
}

int CBindManager::GetKey(const std::string& action) const
{
    auto found = mActions.find(action);
    return found == mActions.end() ? -1 : found->second;
}

float CBindManager::GetLock(int key) const
{
    auto found = mSlots.find(key);
    return found == mSlots.end() ? 0.0f : found->second.lock;
}

bool CBindManager::IsRepeatable(int key) const
{
    auto found = mSlots.find(key);
    return found != mSlots.end() && found->second.repeatable;
}

void CBindManager::SetMouseCaster(CMouseCaster* caster)
{
    mMouseCaster.reset(caster);
}

}  // namespace Input
}  // namespace System
