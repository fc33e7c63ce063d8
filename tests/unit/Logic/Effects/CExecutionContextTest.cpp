// Execution contexts (the aspect snapshot, the level and its one-time bonus,
// staleness, a caster that is gone) and focus tokens.
#include "Logic/Effects/CExecutionContext.h"

#include "Logic/Abilities/CPinnedAbilityBatch.h"
#include "Logic/Abilities/IAbilityLevelBonusHolder.h"
#include "Logic/Abilities/SAbilityInstance.h"
#include "Logic/CActor.h"
#include "Logic/Effects/CFocusObject.h"
#include "Logic/Stats/CStats.h"
#include "../../Support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using Memory::RefCntPtr;

// An actor with stats and a pending ability-level rise, as actors will have.
class BonusActor : public CActor, public IAbilityLevelBonusHolder
{
public:
    explicit BonusActor(const std::wstring& id) : CActor(id), mStats(nullptr) {}
    // Returns the actor's own member, so a change a test makes through mStats is what the context
    // sees when it copies the aspects through GetStats.
    CStats* GetStats() override { return &mStats; }
    int GetNextAbilityLevelBonus() const override { return mBonus; }
    void SetNextAbilityLevelBonus(int bonus) override { mBonus = bonus; }

    CStats mStats;
    // The rise waiting for the next ability. The tests set it directly and read it back to see
    // whether making a context has used it up.
    int mBonus = 0;
};

class CExecutionContextTest : public WorldFixture
{
protected:
    // The manager creates the actor, so the tests never delete it themselves; the test with the
    // vanished caster has it destroyed through the manager.
    BonusActor* MakeCaster() { return mManager->Create<BonusActor>(L"caster"); }
};

TEST_F(CExecutionContextTest, CopiesTheAspectsAndWritesTheLevel)
{
    BonusActor* caster = MakeCaster();
    caster->mStats.SetCurrAspect(aStrength, 7);
    // The level comes from the ability instance, not from the caster's stats: it is written over
    // the level aspect of the copy after the aspects are taken over.
    SAbilityInstance instance;
    instance.mLevel = 3;
    RefCntPtr<CExecutionContext> context(CExecutionContext::Alloc(caster, caster, &instance, nullptr));
    EXPECT_EQ(context->GetCaster(), caster);
    EXPECT_EQ(context->GetPhysical(), caster);
    EXPECT_FLOAT_EQ(context->mAspects[aStrength], 7);
    EXPECT_FLOAT_EQ(context->mAspects[aLevel], 3);
    // Writing the level counts as a change of the copy, which puts it one ahead of the stats it
    // was taken from. The staleness test further down depends on this lead.
    EXPECT_EQ(context->mAspects.mChanges, caster->mStats.GetCurrAspects().mChanges + 1);
    EXPECT_EQ(context->mPower, 0);
    // Valid on both counts: the copy is not behind the caster's stats, and its level 3 equals the
    // level of the instance.
    EXPECT_TRUE(context->StillValidFor(caster, &instance));
}

TEST_F(CExecutionContextTest, APendingRiseIsUsedOnce)
{
    BonusActor* caster = MakeCaster();
    caster->mBonus = 2;
    SAbilityInstance instance;
    instance.mLevel = 3;
    RefCntPtr<CExecutionContext> context(CExecutionContext::Alloc(caster, caster, &instance, nullptr));
    // The level is the instance's 3 plus the pending 2. The rise is set back to 0 in the same
    // step, so a second context made now would get 3 again.
    EXPECT_FLOAT_EQ(context->mAspects[aLevel], 5);
    EXPECT_EQ(caster->mBonus, 0);
    // The context holds level 5 while the instance still says 3, so it counts as stale at once. A
    // raised context thus cannot be kept and used again for later casts.
    EXPECT_FALSE(context->StillValidFor(caster, &instance));
}

TEST_F(CExecutionContextTest, WithoutAnInstanceThePendingRiseStays)
{
    BonusActor* caster = MakeCaster();
    caster->mBonus = 2;
    // The third argument picks the form of Alloc: a null instance gives no level, while a number
    // gives the level directly. Neither form has an instance to raise, so the pending 2 must stay
    // for a later cast.
    RefCntPtr<CExecutionContext> plain(CExecutionContext::Alloc(caster, caster, nullptr, nullptr));
    RefCntPtr<CExecutionContext> leveled(CExecutionContext::Alloc(caster, caster, 4, nullptr));
    EXPECT_EQ(caster->mBonus, 2);
    EXPECT_FLOAT_EQ(leveled->mAspects[aLevel], 4);
}

TEST_F(CExecutionContextTest, ItGoesStaleWhenTheCasterChangesOrTheLevelDiffers)
{
    BonusActor* caster = MakeCaster();
    SAbilityInstance instance;
    instance.mLevel = 1;
    RefCntPtr<CExecutionContext> context(CExecutionContext::Alloc(caster, caster, &instance, nullptr));
    instance.mLevel = 2;
    EXPECT_FALSE(context->StillValidFor(caster, &instance));
    // Puts the level back, so the checks that follow depend on the stats' change count alone.
    instance.mLevel = 1;
    // The level write put the copy one change ahead; two changes overtake it.
    caster->mStats.SetCurrAspect(aStrength, 3);
    // With the stats at n changes the copy started at n + 1. After one change the stats are at n +
    // 1 too and the context still passes, although its strength is the old one; the second change
    // brings them to n + 2 and makes it stale.
    EXPECT_TRUE(context->StillValidFor(caster, &instance));
    caster->mStats.SetCurrAspect(aStrength, 4);
    EXPECT_FALSE(context->StillValidFor(caster, &instance));
}

TEST_F(CExecutionContextTest, APhysicalWithoutStatsLeavesTheAspectsZero)
{
    CPhysical* wall = Spawn(PHYSICAL_WALL, 0, 0);
    SAbilityInstance instance;
    instance.mLevel = 2;
    // A wall has no stats to copy and there is no caster either. The aspects must then be zero and
    // not leftovers, while the level is still written from the instance.
    RefCntPtr<CExecutionContext> context(CExecutionContext::Alloc(nullptr, wall, &instance, nullptr));
    EXPECT_FLOAT_EQ(context->mAspects[aMaxHP], 0);
    EXPECT_FLOAT_EQ(context->mAspects[aLevel], 2);
    // Without stats there is no change count to fall behind, so here only the level decides.
    EXPECT_TRUE(context->StillValidFor(wall, &instance));
}

TEST_F(CExecutionContextTest, ACasterThatIsGoneReadsNone)
{
    BonusActor* caster = MakeCaster();
    // The test owns the batch and deletes it below; the context only refers to it and must not
    // free it.
    CPinnedAbilityBatch* batch = new CPinnedAbilityBatch(nullptr);
    RefCntPtr<CExecutionContext> context(CExecutionContext::Alloc(caster, caster, 1, batch));
    EXPECT_EQ(context->GetPinnedBatch(), batch);
    mManager->DestroyPhysical(caster);
    delete batch;
    // The context outlives the caster and the batch. Its getters have to return null for each of
    // them, so callers must be ready for null whenever they keep a context across time.
    EXPECT_EQ(context->GetCaster(), nullptr);
    EXPECT_EQ(context->GetPhysical(), nullptr);
    EXPECT_EQ(context->GetPinnedBatch(), nullptr);
}

TEST_F(CExecutionContextTest, ContextsGoBackToTheirPool)
{
    const int before = CExecutionContext::InstancesCount;
    {
        RefCntPtr<CExecutionContext> a(CExecutionContext::Alloc(nullptr, nullptr, 1, nullptr));
        // Copying the pointer shares the one context and adds a reference; it does not make a
        // second context, so the count rises by 1 only.
        RefCntPtr<CExecutionContext> b = a;
        EXPECT_EQ(CExecutionContext::InstancesCount, before + 1);
    }
    // The context is given back only when both a and b are gone, and then exactly once.
    EXPECT_EQ(CExecutionContext::InstancesCount, before);
}

TEST_F(CExecutionContextTest, AnInvalidatedTokenStaysInvalid)
{
    const int before = CFocusObject::InstancesCount;
    RefCntPtr<CFocusObject> token(CFocusObject::Alloc());
    EXPECT_TRUE(token->mValid);
    token->Invalidate();
    EXPECT_FALSE(token->mValid);
    // The first token is still held, so this is a second object. It has to start valid:
    // invalidating one token must not carry over to another.
    RefCntPtr<CFocusObject> next(CFocusObject::Alloc());
    EXPECT_TRUE(next->mValid);
    EXPECT_EQ(CFocusObject::InstancesCount, before + 2);
    // Assigning an empty pointer drops the only reference to the invalidated token. It goes away
    // while next stays, so the count falls from before + 2 to before + 1.
    token = RefCntPtr<CFocusObject>();
    EXPECT_EQ(CFocusObject::InstancesCount, before + 1);
}

}  // namespace
