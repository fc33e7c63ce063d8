// A fixture for tests of effects on game objects: the world of WorldFixture,
// an empty effect manager, monsters with a roomy stat block, effects loaded
// from XML fragments and logic steps run on an actor's lasting effects.
#pragma once

#include "Logic/CEnemy.h"
#include "Logic/Effects/CAppliedEffectContainer.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Stats/CStats.h"
#include "StderrCapture.h"
#include "Utils/CXml.h"
#include "WorldFixture.h"

#include <limits>
#include <memory>
#include <string>

class EffectFixture : public WorldFixture
{
protected:
    static constexpr float kStep = 0.025f;

    void SetUp() override
    {
        WorldFixture::SetUp();
        mEffects = CEffectManager::GetSingleton();
    }

    void TearDown() override
    {
        mHandles.clear();
        WorldFixture::TearDown();
    }

    // The offset of the effect's first node; the fixture keeps the handle.
    int Load(const std::string& text)
    {
        CXml xml(text);
        StderrCapture captured;
        CEffectHandle* handle = mEffects->LoadEffect(xml, xml.GetRootNode());
        captured.Take();
        EXPECT_NE(handle, nullptr) << text;
        if (!handle)
            return -1;
        mHandles.emplace_back(handle);
        return handle->GetOffset();
    }

    CEffectHandle* Handle() const { return mHandles.back().get(); }

    CEnemy* Monster(float x = 5.0f, float y = 5.0f)
    {
        CEnemy* monster = Spawn<CEnemy>(PHYSICAL_MONSTER, x, y);
        monster->GetStats()->SetBaseAspect(aMaxHP, 1000.0f);
        monster->GetStats()->SetHP(500.0f);
        return monster;
    }

    void ApplyOnce(CPhysical* target, int offset, Memory::RefCntPtr<CEffectSource> source = nullptr,
                   Memory::RefCntPtr<CExecutionContext> context = nullptr,
                   Memory::RefCntPtr<CFocusObject> focus = nullptr)
    {
        mEffects->ApplyOnce(target, offset, source, context, focus);
    }

    static void Steps(CAppliedEffectContainer* container, int steps, float step = kStep)
    {
        for (int i = 0; i < steps; ++i)
            container->Update(step);
    }

    static size_t Running(CPhysical* physical) { return physical->GetAppliedEffectContainer()->GetEffects().size(); }
    static float HP(CActor* actor) { return actor->GetStats()->GetHP(); }

    static float NaN() { return std::numeric_limits<float>::quiet_NaN(); }
    static float Forever() { return std::numeric_limits<float>::infinity(); }

    CEffectManager* mEffects = nullptr;
    std::vector<std::unique_ptr<CEffectHandle>> mHandles;
};
