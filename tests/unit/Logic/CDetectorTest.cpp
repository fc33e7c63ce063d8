// Detectors: what each behaviour does with a touched object, the steps they
// live, the melee-range rule, the flag the lair reads, talking to an NPC and
// the death callbacks.
#include "Logic/CDetector.h"

#include "../Support/StderrCapture.h"
#include "GUI/Dialogs/CDialogDisplayer.h"
#include "Logic/CEnemy.h"
#include "Logic/CNPC.h"
#include "Logic/Effects/CEffectSource.h"
#include "EffectProbe.h"
#include "../Support/WorldFixture.h"

#include <string>

namespace {

using Memory::RefCntPtr;

// The tests here count steps, not seconds; lifetimes are given in frames.
const float kStep = 0.025f;

// Fixture for detectors. Tests call Update and HandleCollision by hand, in the order the case
// needs, since much of what a detector does depends on which of the two comes first.
class CDetectorTest : public WorldFixture
{
protected:
    void TearDown() override
    {
        // The dialog displayer is a singleton and outlives the test. A dialog left open would show
        // up as the current one in the next test, so it is closed before the world it came from is
        // torn down.
        GUI::CDialogDisplayer::GetSingleton()->ExitDialog();
        WorldFixture::TearDown();
    }

    // Puts a detector at (10, 8), facing up. The behaviour is a set of bits, and colliding is a
    // mask of the categories it reacts to. Its lifetime is left at -1, which means it does not run
    // out.
    CDetector* Probe(int behaviour, int colliding, float radius = 1.0f)
    {
        CDetector* detector = mManager->CreateDetector(L"");
        detector->SetPosition(sf::Vector2f(10.0f, 8.0f), true);
        detector->SetBoundingCircle(radius);
        detector->SetBehaviour(behaviour);
        detector->SetCollidingPhysicals(colliding);
        return detector;
    }

    // Spawns an object with a round body, because the melee rule reads the other object's radius
    // as well as its position.
    template <typename T = CPhysical>
    T* Circle(physCategory category, float x, float y, float radius)
    {
        T* physical = Spawn<T>(category, x, y);
        physical->SetBoundingCircle(radius);
        return physical;
    }
};

// The bits combine: 1 records the touch, 4 applies the effect, 8 limits both to melee range and 16
// picks an NPC to talk to. So 5 is touch and effect, 12 is an effect in melee range, and 13 is all
// of the first three.
TEST_F(CDetectorTest, BehavioursDecideWhatATouchDoes)
{
    const struct
    {
        int behaviour;
        int colliding;
        physCategory other;
        float distance;  // straight ahead of the detector, which faces up
        bool touched;
        size_t effects;
        bool talks;
    } cases[] = {
        {1, PHYSICAL_PLAYER, PHYSICAL_PLAYER, 0.5f, true, 0, false},
        {1, PHYSICAL_PLAYER, PHYSICAL_MONSTER, 0.5f, false, 0, false},  // not a colliding category
        {4, PHYSICAL_MONSTER, PHYSICAL_MONSTER, 0.5f, false, 1, false},
        {5, PHYSICAL_MONSTER, PHYSICAL_MONSTER, 0.5f, true, 1, false},
        {12, PHYSICAL_MONSTER, PHYSICAL_MONSTER, 0.5f, false, 1, false},   // inside the cone
        {12, PHYSICAL_MONSTER, PHYSICAL_MONSTER, 1.3f, false, 0, false},   // 1.69 > 1 + 0.5
        {13, PHYSICAL_MONSTER, PHYSICAL_MONSTER, 1.3f, false, 0, false},   // out of range touches nothing
        {16, PHYSICAL_NPC, PHYSICAL_NPC, 0.5f, false, 0, true},
        {16, PHYSICAL_NPC | PHYSICAL_PLAYER, PHYSICAL_PLAYER, 0.5f, false, 0, false},
        {2, PHYSICAL_PLAYER, PHYSICAL_PLAYER, 0.5f, false, 0, false},  // bit 2 means nothing
    };
    for (const auto& c : cases) {
        EffectProbe effect;
        CDetector* detector = Probe(c.behaviour, c.colliding);
        detector->SetMeleeAngle(90.0f);
        // Every row gets an effect and a melee angle, whether its behaviour uses them or not, so a
        // count of 0 comes from the behaviour bits, the mask or the range.
        detector->SetEffectOffset(effect.Offset());
        // y grows downwards, so taking the distance away puts the object ahead of a detector that
        // faces up.
        CPhysical* other = Circle(c.other, 10.0f, 8.0f - c.distance, 0.5f);
        detector->HandleCollision(other);
        const std::string label = std::to_string(c.behaviour) + "/" + std::to_string(c.other);
        EXPECT_EQ(detector->WasTouched(), c.touched) << label;
        ASSERT_EQ(effect.Calls().size(), c.effects) << label;
        if (c.effects) {
            EXPECT_EQ(effect.Calls()[0].mTarget, other);
            EXPECT_EQ(effect.Calls()[0].mSource->mPrimary.GetKind(), CEffectSource::skDetector);
            EXPECT_EQ(effect.Calls()[0].mSource->mPrimary.GetPhysical(), detector);
        }
        // The row with a player and behaviour 16 shows that the mask is not enough: the touched
        // object must be an NPC to be talked to.
        EXPECT_EQ(detector->GetNPCToTalkTo(), c.talks ? other : nullptr) << label;
        mManager->Clear(true);
    }
}

// The squared distance is compared with 1 + 0.5 = 1.5, not with the square of the summed radii,
// 2.25. Melee reach is therefore shorter than the collision circles: at 1.3 units they overlap,
// but 1.69 is out of range.
TEST_F(CDetectorTest, MeleeRangeAddsTheRadiusUnsquaredThenAsksTheCone)
{
    const struct
    {
        sf::Vector2f at;
        float rotation;
        bool inRange;
    } cases[] = {
        {{10.0f, 6.7f}, 0.0f, false},   // the circles overlap, yet 1.69 > 1.5
        {{10.0f, 6.8f}, 0.0f, true},    // 1.44 <= 1.5, straight ahead
        {{10.0f, 9.2f}, 0.0f, false},   // as near, but behind
        {{10.0f, 9.2f}, 180.0f, true},  // behind, with the detector turned round
    };
    for (const auto& c : cases) {
        CDetector* detector = Probe(12, PHYSICAL_MONSTER);
        detector->SetMeleeAngle(90.0f);
        detector->SetRotation(static_cast<int>(c.rotation));
        EXPECT_EQ(detector->InMeleeRange(Circle(PHYSICAL_MONSTER, c.at.x, c.at.y, 0.5f)), c.inRange)
            << c.at.y << " " << c.rotation;
        mManager->Clear(true);
    }
}

// A step updates the detector first and handles collisions after. The count falls to 0 in the
// first update, the detector can still be touched in that step, and the second update marks it for
// deletion.
TEST_F(CDetectorTest, OneStepOfLifeMeansOneCollisionPass)
{
    CDetector* detector = Probe(1, PHYSICAL_PLAYER);
    detector->SetFramesToDeath(1);
    EXPECT_TRUE(detector->IsActive());
    detector->Update(kStep);
    EXPECT_EQ(detector->GetFramesToDeath(), 0);
    EXPECT_FALSE(detector->IsMarkedForDelete());
    detector->HandleCollision(Circle(PHYSICAL_PLAYER, 10.0f, 8.0f, 0.5f));
    EXPECT_TRUE(detector->WasTouched());
    detector->Update(kStep);
    EXPECT_TRUE(detector->IsMarkedForDelete());
    EXPECT_FALSE(detector->IsActive());

    // Set to no life at all, it ignores what touches it.
    CDetector* dead = Probe(1, PHYSICAL_PLAYER);
    // The count is 0 here too, but it was set and not counted down, so the detector is inactive at
    // once. The one above also stood at 0 and still took its touch.
    dead->SetFramesToDeath(0);
    EXPECT_FALSE(dead->IsActive());
    dead->HandleCollision(Circle(PHYSICAL_PLAYER, 10.0f, 8.0f, 0.5f));
    EXPECT_FALSE(dead->WasTouched());
}

// Update moves the touch of the last collision pass into WasTouchedLastStep and clears WasTouched
// for the next pass. A reader that runs after the update therefore has one step in which to see
// it.
TEST_F(CDetectorTest, TheTouchIsKeptForOneStep)
{
    CDetector* detector = Probe(1, PHYSICAL_PLAYER | PHYSICAL_MONSTER);
    EXPECT_EQ(detector->GetFramesToDeath(), -1);
    detector->HandleCollision(Circle(PHYSICAL_MONSTER, 10.0f, 8.0f, 0.5f));
    detector->Update(kStep);
    EXPECT_TRUE(detector->WasTouchedLastStep());
    EXPECT_FALSE(detector->WasTouched());
    detector->Update(kStep);
    EXPECT_FALSE(detector->WasTouchedLastStep());
    // -1 is not counted down, so such a detector lives until something else removes it.
    EXPECT_EQ(detector->GetFramesToDeath(), -1);
    EXPECT_FALSE(detector->IsMarkedForDelete());
}

// The collision just remembers the NPC; the next Update opens the dialog. Here that is also the
// detector's last update, so it must talk before it goes.
TEST_F(CDetectorTest, TalkingOpensTheNPCsDialogAtTheNextStep)
{
    CDetector* detector = Probe(16, PHYSICAL_NPC, 2.0f);
    detector->SetFramesToDeath(1);
    detector->Update(kStep);
    CNPC* npc = Circle<CNPC>(PHYSICAL_NPC, 11.0f, 8.0f, 0.5f);
    detector->HandleCollision(npc);
    // The dialog window and what it needs may be made on the way.
    EXPECT_EQ(StderrOf([&] { detector->Update(kStep); }).rfind("I want to talk to you!\n", 0), 0u);
    EXPECT_EQ(GUI::CDialogDisplayer::GetSingleton()->GetCurrentDialog(), npc->GetDialogGraph());
    EXPECT_TRUE(detector->IsMarkedForDelete());
}

TEST_F(CDetectorTest, AnNPCDeletedBeforeTheNextStepIsNotTalkedTo)
{
    CDetector* detector = Probe(16, PHYSICAL_NPC, 2.0f);
    CNPC* npc = Circle<CNPC>(PHYSICAL_NPC, 11.0f, 8.0f, 0.5f);
    detector->HandleCollision(npc);
    ASSERT_EQ(detector->GetNPCToTalkTo(), npc);
    // The deletion step runs between the collision pass and the detector's step.
    mManager->DestroyPhysical(npc);
    EXPECT_EQ(detector->GetNPCToTalkTo(), nullptr);
    StderrCapture capture;
    detector->Update(kStep);
    // No output means the talk was not even begun, since the line printed at the start of a talk
    // is missing.
    EXPECT_EQ(capture.Take(), "");
    EXPECT_EQ(GUI::CDialogDisplayer::GetSingleton()->GetCurrentDialog(), nullptr);
}

TEST_F(CDetectorTest, TheGivenSourceIsChainedBehindTheDetector)
{
    EffectProbe effect;
    RefCntPtr<CEffectSource> caster(new CEffectSource());
    CDetector* detector = Probe(4, PHYSICAL_MONSTER);
    detector->SetEffectOffset(effect.Offset());
    detector->SetSource(caster);
    detector->HandleCollision(Circle(PHYSICAL_MONSTER, 10.0f, 8.0f, 0.5f));
    ASSERT_EQ(effect.Calls().size(), 1u);
    // A counted reference keeps the source alive past the Clear below, where it must be found
    // invalid.
    RefCntPtr<CEffectSource> source = effect.Calls()[0].mSource;
    // The effect receives the detector's own source object, with the caster linked behind it, and
    // not a new one made for the hit.
    EXPECT_EQ(source.Get(), detector->GetOwnSource().Get());
    EXPECT_EQ(source->mSecondary.GetKind(), CEffectSource::skSource);
    EXPECT_EQ(source->mSecondary.GetNext().Get(), caster.Get());
    mManager->Clear(true);
    EXPECT_FALSE(source->mValid);
}

TEST_F(CDetectorTest, DeletionRunsTheDeathCallbacks)
{
    CDetector* detector = Probe(1, PHYSICAL_PLAYER);
    int calls = 0;
    CPhysical* reported = nullptr;
    // The callback gets its callee as a bare void pointer, so this record carries the addresses of
    // both results through it.
    struct SRecord
    {
        int* calls;
        CPhysical** reported;
    } record{&calls, &reported};
    detector->GetDeathCallbacks().RegisterEventDeath(
        [](CPhysical* owner, void* callee, void*) {
            SRecord* r = static_cast<SRecord*>(callee);
            ++*r->calls;
            *r->reported = owner;
        },
        &record, nullptr);
    // Converted while the detector still exists. After DestroyPhysical it serves as an address to
    // compare and must not be followed.
    CPhysical* asPhysical = detector;
    mManager->DestroyPhysical(detector);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reported, asPhysical);
}

}  // namespace
