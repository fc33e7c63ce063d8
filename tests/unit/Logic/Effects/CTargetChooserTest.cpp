// The target chooser: its selection rules as a table (angle, dead bodies,
// count, the excluded object, nearest first), the scene query around the
// chooser, ground points ahead, and Perform's application and ground aim.
#include "Logic/Effects/CTargetChooser.h"

#include "../../Support/StderrCapture.h"
#include "Logic/CEnemy.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/CEffectSource.h"
#include "Utils/CRand.h"
#include "Utils/CXml.h"
#include "../../Support/WorldFixture.h"

#include <cmath>
#include <memory>

namespace {

class CTargetChooserTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        // Made first: its start-up must not come between the scene and the test.
        CEffectManager::GetSingleton();
        WorldFixture::SetUp();
        // A fixed seed makes the random ground points the same in each run.
        CRand::GetSingleton()->Seed(3);
        // Faces up the screen, towards smaller y.
        mChooser = Spawn(PHYSICAL_PLAYER, 10.0f, 10.0f);
        // All angles below are measured from this facing. With rotation 0 a point ahead has the
        // same x and a smaller y.
        mChooser->SetRotation(0);
    }

    // Builds a chooser from XML, as game data does, so a setting left out of the children keeps
    // the chooser's default. The default count and the default narrow angle are tested this way.
    static std::unique_ptr<CTargetChooser> Chooser(const std::string& children)
    {
        CXml xml("<target-chooser>" + children + "</target-chooser>");
        std::unique_ptr<CTargetChooser> chooser(new CTargetChooser());
        Quietly([&] { chooser->Load(xml, xml.GetRootNode()); });
        return chooser;
    }

    // A candidate at a distance and an angle off the chooser's facing (degrees, counter-clockwise).
    CPhysical* At(float distance, float degrees, bool dead = false)
    {
        const float a = degrees * 3.14159265f / 180.0f;
        // Turns distance and angle into a place around the chooser at (10, 10): At(3, 0) stands at
        // (10, 7), straight ahead, and At(2, 90) at (8, 10), to its left.
        CPhysical* p = Spawn(PHYSICAL_MONSTER, 10.0f - distance * std::sin(a), 10.0f - distance * std::cos(a));
        // Dead here means marked for deletion; the object still exists and can be handed to the
        // chooser.
        if (dead)
            p->MarkForDelete();
        return p;
    }

    CPhysical* mChooser = nullptr;
};

TEST_F(CTargetChooserTest, SelectionRules)
{
    struct SCase
    {
        const char* name;
        std::string settings;
        // Indices into the candidates, in the order in which the chooser must return them, so the
        // table checks the sorting by distance as well as the selection.
        std::vector<int> expected;
    };
    // Candidates 0..5: (distance, angle off): (3, 0), (1, 170), (2, 44.9), (4, 45.5), (5, 90), (0.5, 10, dead).
    const SCase cases[] = {
        {"wide angle, three nearest", "<angle value=\"180\"/><count value=\"3\"/>", {1, 2, 0}},
        {"45 degrees", "<angle value=\"45\"/><count value=\"10\"/>", {2, 0}},
        {"straight ahead only", "<count value=\"10\"/>", {0}},
        {"dead bodies", "<angle value=\"180\"/><count value=\"10\"/><dead-bodies value=\"1\"/>", {5}},
        {"count 0", "<angle value=\"180\"/><count value=\"0\"/>", {}},
        {"negative count keeps all", "<angle value=\"180\"/><count value=\"-1\"/>", {1, 2, 0, 3, 4}},
        {"default count 1", "<angle value=\"180\"/>", {1}},
    };
    // 44.9 and 45.5 lie on either side of the 45 degree limit, so only the first passes it. The
    // dead one is the nearest of all, so it would come first in any wide-angle row that failed to
    // leave it out. With dead-bodies set the choice turns round: only the dead one is taken and
    // the living are left out.
    const std::vector<CPhysical*> candidates = {At(3, 0), At(1, 170), At(2, 44.9f), At(4, 45.5f), At(5, 90),
                                                At(0.5f, 10, true)};
    for (const SCase& c : cases) {
        std::unique_ptr<CTargetChooser> chooser = Chooser(c.settings);
        // The list starts with the chooser in it, yet no expected result contains it:
        // ChooseFromList must empty the list before it adds its choice, even when it chooses
        // nothing, as with count 0.
        std::vector<CPhysical*> chosen{mChooser};
        chooser->ChooseFromList(mChooser, candidates, chosen, nullptr, ExecutionContextPtr());
        std::vector<CPhysical*> expected;
        for (int i : c.expected)
            expected.push_back(candidates[i]);
        EXPECT_EQ(chosen, expected) << c.name;
    }
    std::unique_ptr<CTargetChooser> all = Chooser("<angle value=\"180\"/><count value=\"10\"/>");
    std::vector<CPhysical*> chosen;
    // Candidate 1, at distance 1, would be the first choice here. With it excluded, candidate 2 at
    // distance 2 moves up to the front.
    all->ChooseFromList(mChooser, candidates, chosen, candidates[1], ExecutionContextPtr());
    EXPECT_EQ(chosen.front(), candidates[2]) << "the excluded object is never chosen";
}

TEST_F(CTargetChooserTest, TheAngleTestUsesItsOwnPi)
{
    EXPECT_NEAR(CTargetChooser::AngleOff(mChooser, sf::Vector2f(10.0f, 5.0f)), 0.0f, 1e-3f);
    // The conversion to degrees divides by 3.1415, so a right angle reads 90 * 3.14159265 /
    // 3.1415, about 90.0027. The tolerance of 0.001 is narrow enough to tell this from 90 exactly,
    // so a change of the constant shows up here.
    EXPECT_NEAR(CTargetChooser::AngleOff(mChooser, sf::Vector2f(5.0f, 10.0f)), 90.0f * 3.14159265f / 3.1415f, 1e-3f);
    // The chooser's own position counts as 90 degrees off.
    EXPECT_NEAR(CTargetChooser::AngleOff(mChooser, mChooser->GetPosition()), 90.0f * 3.14159265f / 3.1415f, 1e-3f);
}

TEST_F(CTargetChooserTest, TheQueryFindsTheNearestOfTheFilterButNeverTheChooser)
{
    std::unique_ptr<CTargetChooser> chooser =
        Chooser("<filter value=\"monster\"/><range value=\"6\"/><angle value=\"180\"/><count value=\"5\"/>");
    // Nothing has been spawned around the chooser yet, so the query must come back with null.
    EXPECT_EQ(chooser->Choose(mChooser, ExecutionContextPtr()), nullptr);
    CPhysical* far = At(4, 0);
    CPhysical* near = At(2, 90);
    // At distance 1 this object is nearer than both monsters, but it is no monster, so the filter
    // has to drop it. The monster spawned next passes the filter but lies at 20, beyond the range
    // of 6.
    Spawn(PHYSICAL_NPC, 10.0f, 9.0f);
    At(20, 0);
    // The scene is updated after the spawning and before the query, since the query looks for its
    // candidates in the scene.
    mScene->UpdateScene();
    EXPECT_EQ(chooser->Choose(mChooser, ExecutionContextPtr()), near);
    std::vector<CPhysical*> chosen;
    chooser->ChooseMultiple(mChooser, chosen, ExecutionContextPtr());
    // Both monsters are returned although the count allows five: the count is an upper limit, and
    // the nearer one at the side comes before the one ahead.
    EXPECT_EQ(chosen, (std::vector<CPhysical*>{near, far}));

    std::unique_ptr<CTargetChooser> unfiltered = Chooser("<range value=\"6\"/><angle value=\"180\"/>");
    EXPECT_EQ(unfiltered->GetFilter(), 0);
    // The two monsters are still in range and in angle, but a chooser without a filter has filter
    // 0, which matches no kind of object. Leaving the filter out therefore means nothing, not
    // everything.
    EXPECT_EQ(unfiltered->Choose(mChooser, ExecutionContextPtr()), nullptr);
}

TEST_F(CTargetChooserTest, GroundPointsLieAheadWithinTheirBand)
{
    std::unique_ptr<CTargetChooser> chooser = Chooser("<range value=\"4\"/>");
    bool found = false;
    // Without a chooser there is no place to start from: the result is the origin and found is
    // false. The origin is also a valid point, so callers must look at found and not at the
    // position.
    EXPECT_EQ(chooser->ChoosePos(nullptr, ExecutionContextPtr(), found), sf::Vector2f(0.0f, 0.0f));
    EXPECT_FALSE(found);
    // The distance is random, so the band is checked over several draws. For a range of 4 it goes
    // from 3.4 to 5, which puts y between 5 and 6.6 while x stays at 10.
    for (int i = 0; i < 20; ++i) {
        StderrCapture captured;
        const sf::Vector2f point = chooser->ChoosePos(mChooser, ExecutionContextPtr(), found);
        const std::string printed = captured.Take();
        EXPECT_TRUE(found);
        // Searching backwards from position 0 can match only at the very start, so this demands
        // that the output begins with "rnd = ".
        EXPECT_EQ(printed.rfind("rnd = ", 0), 0u);
        EXPECT_NE(printed.find("dist = "), std::string::npos);
        EXPECT_FLOAT_EQ(point.x, 10.0f);
        const float distance = 10.0f - point.y;
        EXPECT_GE(distance, 0.85f * 4.0f);
        EXPECT_LE(distance, 1.25f * 4.0f);
    }
}

TEST_F(CTargetChooserTest, PerformAimsAtTheGroundForEveryMissingTarget)
{
    CXml effect("<effect type=\"stun\"/>");
    // The handle is kept to the end of the test, so the offset that the table rows pass on stays
    // that of a loaded effect.
    std::unique_ptr<CEffectHandle> stun(CEffectManager::GetSingleton()->LoadEffect(effect, effect.GetRootNode()));
    ASSERT_NE(stun, nullptr);
    struct SCase
    {
        std::string settings;
        int effect;
        int groundPoints;
    };
    const std::string base = "<filter value=\"monster\"/><range value=\"5\"/><angle value=\"90\"/>";
    // No monster is spawned, so every wanted target is missing. Count 2 with ground aim gives two
    // points; without ground aim there are none, whatever the count. An effect of -1 means there
    // is nothing to apply, and count 0 leaves no target to replace, so both give none as well.
    const SCase cases[] = {{base + "<count value=\"2\"/><aim-at-ground value=\"1\"/>", stun->GetOffset(), 2},
                           {base + "<count value=\"3\"/>", stun->GetOffset(), 0},
                           {base + "<count value=\"2\"/><aim-at-ground value=\"1\"/>", -1, 0},
                           {base + "<count value=\"0\"/><aim-at-ground value=\"1\"/>", stun->GetOffset(), 0}};
    for (const SCase& c : cases) {
        std::unique_ptr<CTargetChooser> chooser = Chooser(c.settings);
        Memory::RefCntPtr<CEffectSource> source(new CEffectSource());
        const std::string printed = StderrOf([&] {
            chooser->Perform(mChooser, c.effect, source, ExecutionContextPtr());
        });
        int points = 0;
        // Perform does not return its points, so they are counted by the "dist = " that each
        // choice of a ground point prints. A change to that debug text breaks this count.
        for (size_t at = printed.find("dist = "); at != std::string::npos; at = printed.find("dist = ", at + 1))
            ++points;
        EXPECT_EQ(points, c.groundPoints) << c.settings << c.effect;
    }
}

}  // namespace
