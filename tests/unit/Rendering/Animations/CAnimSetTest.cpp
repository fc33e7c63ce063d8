// Animation sets: parsing, replacing entries, and resolving each name once.
#include "Rendering/Animations/CAnimSet.h"

#include "../../Support/StderrCapture.h"
#include "Rendering/Animations/CAnimationManager.h"
#include "../../Support/ScratchDir.h"
#include "Utils/CXml.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Takes a whole block of expectations as one action, so a test can compare what several calls
// print together with a single string.
std::string Stderr(const std::function<void()>& action)
{
    return StderrOf([&] { action(); });
}

// Both animations belong to the singleton manager and the fixture only borrows them, so nothing is
// deleted here and the tests can compare plain pointers.
class CAnimSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CAnimationManager* manager = CAnimationManager::GetSingleton();
        ScratchDir dir;
        // A name the manager already holds draws a warning and the new block is discarded, so the
        // pointers are looked up after the read.
        Quietly([&] {
            manager->ReadFromFile(dir.Write("set.anims", "t-set-walk\n{\n1 \"w.png\"\n}\nt-set-run\n{\n1 \"r.png\"\n}\n"));
        });
        mWalk = manager->GetAnimation("t-set-walk");
        mRun = manager->GetAnimation("t-set-run");
    }

    SAnimation* mWalk = nullptr;
    SAnimation* mRun = nullptr;
};

TEST_F(CAnimSetTest, ParseKeepsTheLastEntryOfAnActionAndSkipsThoseWithoutType)
{
    // The second move entry replaces walk with run. The two walk entries with a missing or empty
    // type are dropped, and the death entry does not count because its element is not an anim.
    CXml xml("<root type=\"enemy\">"
             "<anim type=\"move\" name=\"t-set-walk\"/>"
             "<anim name=\"t-set-walk\"/>"
             "<anim type=\"\" name=\"t-set-walk\"/>"
             "<other type=\"death\" name=\"t-set-walk\"/>"
             "<anim type=\"move\" name=\"t-set-run\"/>"
             "<anim type=\"default\"/>"
             "</root>");
    CAnimSet set;
    set.Parse(xml, nullptr);
    EXPECT_EQ(set.GetAnimName(CAnimSet::acMove), "t-set-run");
    EXPECT_EQ(set.GetAnim(CAnimSet::acMove), mRun);
    EXPECT_EQ(set.GetAnimName(CAnimSet::acDeath), "");
    EXPECT_EQ(set.GetAnimName(""), "");
    // An entry with an empty name resolves to nothing, silently, and stays so.
    EXPECT_EQ(Stderr([&] {
                  EXPECT_EQ(set.GetAnim(CAnimSet::acDefault), nullptr);
                  EXPECT_EQ(set.GetAnim(CAnimSet::acDefault), nullptr);
                  // Attack has no entry in the XML at all, and that is as silent as the empty name
                  // above.
                  EXPECT_EQ(set.GetAnim(CAnimSet::acAttack), nullptr);
              }),
              "");
}

TEST_F(CAnimSetTest, AnUnknownNameIsWarnedAboutOnce)
{
    CAnimSet set;
    set.SetAnimation("attack", std::string("t-set-missing"));
    // Both lookups share one capture and the expected text holds one warning, so the failed result
    // of the first has to be remembered.
    const std::string warnings = Stderr([&] {
        EXPECT_EQ(set.GetAnim("attack"), nullptr);
        EXPECT_EQ(set.GetAnim("attack"), nullptr);
    });
    EXPECT_EQ(warnings, "warning: CAnimationManager::CreateAnimationState - unable to find `t-set-missing' animation "
                        "in mAnimations map\n");
}

TEST_F(CAnimSetTest, SettingByAnimationOrByNameReplacesTheEntry)
{
    CAnimSet set;
    set.SetAnimation("strafe", mWalk);
    EXPECT_EQ(set.GetAnimName("strafe"), "t-set-walk");
    // A null animation is ignored and does not clear the entry, so strafe still gives walk.
    set.SetAnimation("strafe", static_cast<SAnimation*>(nullptr));
    EXPECT_EQ(set.GetAnim("strafe"), mWalk);
    // Setting by name must also drop the animation held so far, or GetAnim would go on answering
    // walk.
    set.SetAnimation("strafe", std::string("t-set-run"));
    EXPECT_EQ(set.GetAnim("strafe"), mRun);
    // Both overloads refuse an empty action, even with an animation that exists.
    set.SetAnimation("", mWalk);
    set.SetAnimation("", std::string("t-set-walk"));
    EXPECT_EQ(set.GetAnim(""), nullptr);
}

}  // namespace
