// Summoning around a target: the ring search on the placement grid against
// hand-worked layouts, what blocks a place, the limits, replacement of the
// group and what a summoner without a template does.
#include "Logic/Abilities/CSummoner.h"

#include "../../Support/StderrCapture.h"
#include "Logic/Abilities/CSummonContainer.h"
#include "Logic/CEnemy.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/EffectObjectKinds.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CXml.h"
#include "../../Support/ScratchDir.h"
#include "../../Support/WorldFixture.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where the caster stands; offsets in the tests are measured from here.
const sf::Vector2f kCentre(10.0f, 8.0f);

// Puts one caster at kCentre and gives the steps the tests share: write an actor template, load a
// summoner that refers to it, summon around the caster and read back where the group stands. The
// groups are recorded on the caster under the summoner's address, so a test must use the same
// CSummoner object to replace a group.
class CSummonerTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // A fixed seed makes choices drawn from rand repeat from run to run. The checks still
        // accept any of the equally good places.
        srand(7);
        mCaster = Spawn<CEnemy>(PHYSICAL_MONSTER, kCentre.x, kCentre.y);
        mCaster->SetBoundingCircle(0.5f);
    }

    // A monster template of the given radius, written for this test.
    std::string Template(float radius)
    {
        // The radius is part of the name, 0.5 giving summoned-500.xml, so templates of different
        // size are different files and cannot stand in for each other in the resource cache.
        const std::string name = "summoned-" + std::to_string(static_cast<int>(radius * 1000)) + ".xml";
        const std::string r = std::to_string(radius);
        // Equal minimum and maximum leave no spread, so the actors get exactly the radius that the
        // expected layout is worked out for.
        return mDir.Write(name, "<root type=\"enemy\"><radius min=\"" + r + "\" max=\"" + r + "\"/>"
                                "<scale min=\"1\" max=\"1\"/></root>");
    }

    static void Load(CSummoner& summoner, const std::string& file, const std::string& rest)
    {
        // An empty file name leaves the template element out altogether instead of writing one
        // with an empty value.
        CXml xml("<summoner>" + (file.empty() ? std::string() : "<template value=\"" + file + "\"/>") + rest
                 + "</summoner>");
        summoner.Load(xml, xml.GetRootNode());
    }

    int Summon(CSummoner& summoner)
    {
        // Brings the scene up to date first, so that bodies spawned since the last summon are
        // there when places are searched.
        mScene->UpdateScene();
        return summoner.Summon(mCaster, ExecutionContextPtr());
    }

    // Offsets from the caster of the actors its summoner group holds.
    std::set<std::pair<float, float>> Offsets(const CSummoner& summoner) const
    {
        // A set, so two actors on the same place would count once. Comparing its size with the
        // number summoned shows that they all stand apart.
        std::set<std::pair<float, float>> offsets;
        // Records of other summoners and of actors that no longer exist are passed over.
        for (const auto& record : mCaster->GetSummons().GetSummoned())
            if (record.mSummoner == &summoner && record.mActor)
                offsets.insert({record.mActor->GetPosition().x - kCentre.x, record.mActor->GetPosition().y - kCentre.y});
        return offsets;
    }

    ScratchDir mDir;
    CActor* mCaster = nullptr;
};

TEST_F(CSummonerTest, ReadsItsNumbersAndItsActorTemplate)
{
    CSummoner summoner;
    // The ttl can't be read from the summoner here, so it is checked on the record that a summon
    // leaves with the caster.
    Load(summoner, Template(0.5f), "<count value=\"3\"/><min-radius value=\"2\"/><ttl value=\"12\"/>");
    ASSERT_NE(summoner.GetTemplate(), nullptr);
    Summon(summoner);
    ASSERT_FALSE(mCaster->GetSummons().GetSummoned().empty());
    EXPECT_FLOAT_EQ(mCaster->GetSummons().GetSummoned()[0].mTtl, 12.0f);
}

TEST_F(CSummonerTest, OnlyTheCornersOfTheThirdRingLieFarEnough)
{
    // Cells of 0.5 and min-radius 2: rings 1 and 2 hold no place that far out;
    // the 7 by 7 grid of ring 3 has its four corners 2.12 away.
    CSummoner summoner;
    Load(summoner, Template(0.5f), "<count value=\"3\"/><min-radius value=\"2\"/>");
    EXPECT_EQ(Summon(summoner), 3);
    const auto offsets = Offsets(summoner);
    EXPECT_EQ(offsets.size(), 3u);
    // Each coordinate is 1.5 out, and the corner's distance is the root of 1.5² + 1.5², about
    // 2.12. The next place along the edge, (1.5, 1), is only 1.8 away and fails the minimum of 2.
    for (const auto& offset : offsets) {
        EXPECT_FLOAT_EQ(std::fabs(offset.first), 1.5f);
        EXPECT_FLOAT_EQ(std::fabs(offset.second), 1.5f);
    }
}

TEST_F(CSummonerTest, ALoneCasterGetsItsActorOnADiagonal)
{
    CSummoner summoner;
    // Radius 1 gives cells of 1, so ring 1 has its places at 0.5 to either side and none in the
    // middle. Which of the four diagonals is taken is left open, hence the absolute values.
    Load(summoner, Template(1.0f), "<count value=\"1\"/><min-radius value=\"0\"/>");
    EXPECT_EQ(Summon(summoner), 1);
    const auto offsets = Offsets(summoner);
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_FLOAT_EQ(std::fabs(offsets.begin()->first), 0.5f);
    EXPECT_FLOAT_EQ(std::fabs(offsets.begin()->second), 0.5f);
}

TEST_F(CSummonerTest, PlacesOnlyWhereNothingStandsAndWidensTheRingWhenShort)
{
    // Ring 1 has three free places in each of its two scans; ring 2's 3 by 3
    // grid has eight around the caster, who fills the middle.
    CPhysical* crate = Spawn(PHYSICAL_OBSTACLE, kCentre.x + 0.5f, kCentre.y + 0.5f);
    crate->SetBoundingCircle(0.5f);
    CSummoner summoner;
    Load(summoner, Template(1.0f), "<count value=\"4\"/><min-radius value=\"0\"/>");
    EXPECT_EQ(Summon(summoner), 4);
    const auto offsets = Offsets(summoner);
    EXPECT_EQ(offsets.size(), 4u);
    // All four stand on whole offsets, which are places of ring 2. None is left at the 0.5 offsets
    // of ring 1, so a ring that falls short is given up as a whole and does not supply part of the
    // group.
    for (const auto& offset : offsets) {
        EXPECT_FLOAT_EQ(offset.first, std::round(offset.first));
        EXPECT_FLOAT_EQ(offset.second, std::round(offset.second));
        EXPECT_LE(std::fabs(offset.first), 1.0f);
        EXPECT_LE(std::fabs(offset.second), 1.0f);
        EXPECT_FALSE(offset.first == 0.0f && offset.second == 0.0f);
    }
}

TEST_F(CSummonerTest, WallsRoundTheCasterLeaveFewerPlacesThanAsked)
{
    // Everything within reach of ring 4 is covered: nothing is made, and the
    // answer says so.
    CPhysical* wall = Spawn(PHYSICAL_WALL, kCentre.x, kCentre.y);
    wall->SetBoundingCircle(6.0f);
    CSummoner summoner;
    Load(summoner, Template(0.5f), "<count value=\"2\"/><min-radius value=\"0\"/>");
    EXPECT_EQ(Summon(summoner), 0);
    // When no place is found there is no record either, so the count returned and the caster's
    // list agree.
    EXPECT_TRUE(mCaster->GetSummons().GetSummoned().empty());
}

TEST_F(CSummonerTest, DefaultsAndNothingWantedMakeNothingButDismissTheLastGroup)
{
    const std::string some = "<count value=\"2\"/><min-radius value=\"0\"/>";
    // In turn: no numbers at all, a count of zero, a negative count, and a minimum distance
    // farther out than the search goes. The last wants two actors but finds no place for them.
    for (const char* numbers : {"", "<count value=\"0\"/><min-radius value=\"0\"/>",
                                "<count value=\"-2\"/><min-radius value=\"0\"/>",
                                "<count value=\"2\"/><min-radius value=\"4.5\"/>"}) {
        SCOPED_TRACE(numbers);
        CSummoner summoner;
        Load(summoner, Template(0.5f), some);
        ASSERT_EQ(Summon(summoner), 2);
        // Copied before the next summon, because that empties the caster's list.
        std::vector<Memory::CSafePtr<CActor>> earlier;
        for (const auto& record : mCaster->GetSummons().GetSummoned())
            earlier.push_back(record.mActor);
        // The same object is loaded again, so its address still matches the earlier group. With
        // empty numbers the values must go back to their defaults; keeping the count of 2 would
        // summon again.
        Load(summoner, Template(0.5f), numbers);
        EXPECT_EQ(Summon(summoner), 0);
        EXPECT_TRUE(mCaster->GetSummons().GetSummoned().empty());
        for (CActor* actor : earlier)
            EXPECT_TRUE(actor->IsMarkedForDelete());
        // Deletes the marked actors, so the next round starts with free places around the caster.
        mManager->FrameStarted(0.0f);
    }
}

TEST_F(CSummonerTest, TwoSummonsKeepTwoGroupsAndASecondUseReplacesTheFirst)
{
    CSummoner wolves;
    CSummoner bats;
    Load(wolves, Template(0.5f), "<count value=\"2\"/><min-radius value=\"0\"/>");
    Load(bats, Template(0.5f), "<count value=\"3\"/><min-radius value=\"0\"/>");
    ASSERT_EQ(Summon(wolves), 2);
    std::vector<Memory::CSafePtr<CActor>> first;
    for (const auto& record : mCaster->GetSummons().GetSummoned())
        first.push_back(record.mActor);
    ASSERT_EQ(Summon(bats), 3);
    ASSERT_EQ(Summon(wolves), 2);
    // Three bats and the two new wolves. The first two wolves are marked and no longer recorded.
    EXPECT_EQ(mCaster->GetSummons().GetSummoned().size(), 5u);
    for (CActor* actor : first)
        EXPECT_TRUE(actor->IsMarkedForDelete());
    // Replacing the wolves leaves the bats' records and actors as they were.
    EXPECT_EQ(Offsets(bats).size(), 3u);
}

TEST_F(CSummonerTest, TheCasterDeathDismissesItsSummons)
{
    CSummoner summoner;
    Load(summoner, Template(0.5f), "<count value=\"2\"/><min-radius value=\"0\"/>");
    ASSERT_EQ(Summon(summoner), 2);
    std::vector<Memory::CSafePtr<CActor>> made;
    for (const auto& record : mCaster->GetSummons().GetSummoned())
        made.push_back(record.mActor);
    mCaster->MarkForDelete();
    // The first frame deletes the caster, and its end marks the summons without deleting them yet.
    // The second frame below removes them. From here on mCaster must not be used.
    mManager->FrameStarted(0.0f);
    for (CActor* actor : made) {
        ASSERT_NE(actor, nullptr);
        EXPECT_TRUE(actor->IsMarkedForDelete());
    }
    mManager->FrameStarted(0.0f);
    for (CActor* actor : made)
        EXPECT_EQ(actor, nullptr);
}

TEST_F(CSummonerTest, ATinyRadiusStillGetsCellsOfAQuarter)
{
    // Cells as small as the radius would make a grid of millions of cells.
    CSummoner summoner;
    Load(summoner, Template(0.001f), "<count value=\"5\"/><min-radius value=\"1\"/>");
    ASSERT_NE(summoner.GetTemplate(), nullptr);
    EXPECT_EQ(Summon(summoner), 5);
    // No place of ring 1 lies 1 away, so they stand in ring 2.
    for (const auto& offset : Offsets(summoner)) {
        const float d = std::hypot(offset.first, offset.second);
        // The minimum distance is inclusive: a place exactly 1 away, such as (1, 0), is allowed.
        EXPECT_GE(d, 1.0f);
        EXPECT_LE(d, 2.0f);
        // With cells of 0.25, four times an offset is a whole number, for example 0.75 * 4 = 3.
        EXPECT_FLOAT_EQ(offset.first * 4.0f, std::round(offset.first * 4.0f));
        EXPECT_FLOAT_EQ(offset.second * 4.0f, std::round(offset.second * 4.0f));
    }
}

TEST_F(CSummonerTest, WithoutAnActorTemplateNothingIsSummonedAndItWarns)
{
    const std::string bullet = mDir.Write("bolt.xml", "<root type=\"bullet\"/>");
    // No template at all, a file that doesn't exist, and a file that exists but describes a bullet
    // rather than an actor.
    for (const std::string& file : {std::string(), mDir / "missing.xml", bullet}) {
        SCOPED_TRACE(file);
        CSummoner summoner;
        // Messages from loading are kept out of the way here; the comparison below is for exactly
        // the one line that Summon prints.
        Quietly([&] { Load(summoner, file, "<count value=\"2\"/><min-radius value=\"0\"/>"); });
        EXPECT_EQ(summoner.GetTemplate(), nullptr);
        EXPECT_EQ(StderrOf([&] { EXPECT_EQ(Summon(summoner), 0); }),
                  "WARNING: summoner without an actor template, nothing summoned\n");
        // Making a single actor directly gives null as well, so a caller has to check the result.
        EXPECT_EQ(summoner.CreateSummoned(kCentre), nullptr);
        EXPECT_TRUE(mCaster->GetSummons().GetSummoned().empty());
    }
}

TEST_F(CSummonerTest, ASummonEffectSummonsAroundItsTarget)
{
    CEffectManager* effects = CEffectManager::GetSingleton();
    // Done before LoadEffect, which needs the summon kind to be known in order to build the
    // effect.
    Effects::RegisterEffectObjectKinds(*effects);
    CXml xml("<effect type=\"summon\"><summoner><template value=\"" + Template(0.5f)
             + "\"/><count value=\"2\"/><min-radius value=\"0\"/></summoner></effect>");
    std::unique_ptr<CEffectHandle> handle(effects->LoadEffect(xml, xml.GetRootNode()));
    ASSERT_NE(handle, nullptr);
    mScene->UpdateScene();
    // Both uses go through one loaded effect and so through one summoner, which is what makes the
    // second replace the first instead of adding to it.
    for (int use = 0; use < 2; ++use)
        effects->ApplyOnce(mCaster, handle->GetOffset(), Memory::RefCntPtr<CEffectSource>(), ExecutionContextPtr(),
                           Memory::RefCntPtr<CFocusObject>());
    // The second use replaced the first group.
    EXPECT_EQ(mCaster->GetSummons().GetSummoned().size(), 2u);
}

// Summoned groups are recorded on an actor, and a crate is a plain physical without such a record.
// The summon returns 0 and the number of physicals shows that nothing was spawned either.
TEST_F(CSummonerTest, ATargetThatIsNoActorGetsNothing)
{
    CPhysical* crate = Spawn(PHYSICAL_OBSTACLE, 4.0f, 4.0f);
    CSummoner summoner;
    Load(summoner, Template(0.5f), "<count value=\"2\"/><min-radius value=\"0\"/>");
    const std::size_t before = mManager->GetPhysicals().size();
    EXPECT_EQ(summoner.Summon(crate, ExecutionContextPtr()), 0);
    EXPECT_EQ(mManager->GetPhysicals().size(), before);
}

}  // namespace

// A monster whose ability summons that monster: reading it must not recurse for
// ever. The inner reference is refused with one line; the monster, its ability
// and that ability's summoner load, the summoner without a template.
TEST_F(CSummonerTest, AMonsterThatSummonsItselfLoadsOnceWithoutItsSummon)
{
    // The two files name each other, so the monster's path is worked out before its file is
    // written.
    const std::string monster = mDir / "self-summoner.xml";
    const std::string ability = mDir.Write("summon-self.xml",
                                           "<root type=\"ability\" class=\"self\"><effect type=\"summon\"><summoner>"
                                           "<template value=\"" + monster + "\"/><count value=\"1\"/></summoner>"
                                           "</effect></root>");
    mDir.Write("self-summoner.xml", "<root type=\"enemy\"><ability name=\"" + ability + "\" default=\"1\"/></root>");
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    CPhysicalTemplate* made = nullptr;
    // Reading goes from the monster to its ability, on to the effect's summoner and from there to
    // the monster's file again, where it is stopped.
    const std::string err = StderrOf([&] { made = cache->GetPhysicalTemplate(monster); });
    ASSERT_NE(made, nullptr);
    EXPECT_NE(err.find("ERROR: " + monster + " refers to itself through the files it loads"), std::string::npos);
    EXPECT_NE(cache->GetAbility(ability), nullptr);
    // Asked again, it is the cached template, with no further line.
    CPhysicalTemplate* again = nullptr;
    EXPECT_EQ(StderrOf([&] { again = cache->GetPhysicalTemplate(monster); }).find("refers to itself"), std::string::npos);
    EXPECT_EQ(again, made);
    // The resource manager is a singleton and outlives this test, while the files are in a scratch
    // directory. Dropping both entries leaves nothing of them in the cache for later tests.
    cache->DropResource(monster);
    cache->DropResource(ability);
}
