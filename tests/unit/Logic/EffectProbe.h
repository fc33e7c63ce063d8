// A test effect that records where it lands: an "inject" effect whose work is
// an external action that keeps every call. Resets the effect manager when done.
#pragma once

#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Utils/CXml.h"

#include <memory>
#include <vector>

class EffectProbe
{
public:
    EffectProbe()
    {
        CEffectManager* manager = CEffectManager::GetSingleton();
        CXml xml("<effect type=\"inject\"><tree value=\"t\"/><code value=\"c\"/><name value=\"n\"/></effect>");
        mHandle.reset(manager->LoadEffect(xml, xml.GetRootNode()));
        manager->SetExternalAction(EffectTypes::etInject,
                                   [this](const CEffectManager::SActionCall& call) { mCalls.push_back(call); });
    }
    ~EffectProbe()
    {
        CEffectManager* manager = CEffectManager::GetSingleton();
        manager->SetExternalAction(EffectTypes::etInject, nullptr);
        mHandle.reset();
        manager->Reset();
    }
    EffectProbe(const EffectProbe&) = delete;
    EffectProbe& operator=(const EffectProbe&) = delete;

    CEffectHandle* Handle() const { return mHandle.get(); }
    int Offset() const { return mHandle->GetOffset(); }
    const std::vector<CEffectManager::SActionCall>& Calls() const { return mCalls; }

private:
    std::unique_ptr<CEffectHandle> mHandle;
    std::vector<CEffectManager::SActionCall> mCalls;
};
