// The loot choice: list filters, the weighted choice, chests, weapons and
// ordinary loot by position, count and level.
#include "Map/CRandomMapGenerator.h"

#include "GeneratorTestSupport.h"

namespace {

using Physical = CRandomMapGenerator::SPhysical;

// The static filters and the weighted choice are tested on small hand-made lists. The other tests
// drive the fixture's mGen, which carries its chest count, weapon count and weapon chance from one
// loot call to the next. PrepareFields therefore comes before the loot calls, and each srand fixes
// the draws that follow it.
class RandomLootChoiceTest : public GeneratorTest
{
protected:
    static Physical Entry(const std::string& file, int min, int max, float frequency)
    {
        Physical p;
        p.type = "loot";
        p.file = file;
        p.minLevel = min;
        p.maxLevel = max;
        p.frequency = frequency;
        return p;
    }
};

TEST_F(RandomLootChoiceTest, FiltersKeepListOrderAndInclusiveRanges)
{
    // Level 5 is the whole of a's range 5 to 5 and inside b's 1 to 9, but one below c's 6, so a
    // and b remain, in list order.
    const std::vector<Physical> list = {Entry("a", 5, 5, 1), Entry("b", 1, 9, 1), Entry("c", 6, 9, 1)};
    const auto level5 = CRandomMapGenerator::FilterByLevel(list, 5);
    ASSERT_EQ(level5.size(), 2u);
    EXPECT_EQ(level5[0].file, "a");
    EXPECT_EQ(level5[1].file, "b");
    // The type is compared whole: a mere beginning of "loot" matches nothing.
    EXPECT_EQ(CRandomMapGenerator::FilterByType(list, "loo").size(), 0u);
    EXPECT_EQ(CRandomMapGenerator::FilterByType(list, "loot").size(), 3u);
}

TEST_F(RandomLootChoiceTest, TheChoiceFollowsTheFrequencies)
{
    // With all weights zero there is nothing to draw by, and the first entry is the answer. An
    // empty list gives an entry without a file.
    EXPECT_EQ(CRandomMapGenerator::ChooseRandomlyRegardingFrequency({Entry("a", 0, 0, 0), Entry("b", 0, 0, 0)}).file,
              "a");
    EXPECT_EQ(CRandomMapGenerator::ChooseRandomlyRegardingFrequency({}).file, "");
    srand(5);
    int heavy = 0;
    const int draws = 8000;
    for (int i = 0; i < draws; ++i)
        heavy += CRandomMapGenerator::ChooseRandomlyRegardingFrequency({Entry("a", 0, 0, 3), Entry("b", 0, 0, 1)})
                     .file == "a";
    // Weights 3 to 1 should give about 6000 of the 8000 draws to a. The tolerance accepts roughly
    // 5838 to 6139. The cast keeps the division from dropping the fraction.
    EXPECT_NEAR(static_cast<double>(heavy) / (draws - heavy), 3.0, 0.3);
}

TEST_F(RandomLootChoiceTest, NearTheEdgeNeitherChestsNorWeaponsAndAtMostThreeChests)
{
    mGen->PrepareFields(Desc(32, 0));
    srand(9);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(mGen->GenerateNextLootTemplateFile(true, 0.5f, 4.0f, 16.0f), "data/loots/potion.xml");
    // The second round counts from zero, so nothing from the first 300 calls may carry over.
    mGen->ResetLootChoice();
    int chests = 0;
    int weapons = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string file = mGen->GenerateNextLootTemplateFile(true, 0.0f, 16.0f, 16.0f);
        chests += file == "data/physicals/obstacles/chest.xml";
        weapons += file == "data/loots/weapon.xml";
    }
    // 300 draws are enough to reach the limit, so the count is exactly three and later calls must
    // give something else.
    EXPECT_EQ(chests, 3);
    EXPECT_EQ(mGen->GetChestsCount(), 3u);
    EXPECT_GE(weapons, 1);
    EXPECT_EQ(static_cast<unsigned>(weapons), mGen->GetWeaponsCount());
}

TEST_F(RandomLootChoiceTest, AWeaponLowersTheChanceAndOrdinaryLootRaisesIt)
{
    mGen->PrepareFields(Desc(32, 0));
    srand(2);
    std::string file;
    // The loop ends because each ordinary loot raises the weapon chance. Any other file, an empty
    // name included, stops the test at once.
    while ((file = mGen->GenerateNextLootTemplateFile(false, 0.0f, 16.0f, 16.0f)) != "data/loots/weapon.xml")
        ASSERT_EQ(file, "data/loots/potion.xml");
    EXPECT_FLOAT_EQ(mGen->GetWeaponChance(), -0.05f);
    // At a chance of -0.05 this draw cannot be a weapon, so it is ordinary and adds 0.03, giving
    // -0.02.
    mGen->GenerateNextLootTemplateFile(false, 0.0f, 16.0f, 16.0f);
    EXPECT_NEAR(mGen->GetWeaponChance(), -0.05f + 0.03f, 1e-6);
}

TEST_F(RandomLootChoiceTest, NoLootForTheLevelGivesNothingAndTheLevelSkipsIt)
{
    // This set has tiles and a doodah but lists no loot at all.
    ASSERT_TRUE(Load(R"(<root type="map-gen"><set name="green"><tiles><tile image="data/t/grass.png"/></tiles>
      <doodahs><doodah file="data/t/grass.png" z="foreground"/></doodahs></set></root>)"));
    mGen->PrepareFields(Desc(8, 0));
    EXPECT_EQ(mGen->GenerateNextLootTemplateFile(true, 0.0f, 2.0f, 2.0f), "");
    EXPECT_EQ(mGen->GenerateNextLoot(0.0f, 2.0f, 2.0f), nullptr);
    // On an 8 by 8 map every spot is near the edge, so each loot is ordinary, and there is none.
    SRandomMapDesc desc = Desc(8, 20);
    desc.lootsCount = 6;
    std::string err;
    srand(4);
    ASSERT_TRUE(Generate(mScratch / "level.xml", desc, &err));
    EXPECT_EQ(mGen->GetMapText().find("templateFile"), std::string::npos);
    EXPECT_NE(err.find("PlaceLoots: no loot for level 3, skipping!"), std::string::npos);
    EXPECT_NE(mCache->GetMap(mScratch / "level.xml"), nullptr);
}

TEST_F(RandomLootChoiceTest, TheNextLootIsMadeFromItsTemplate)
{
    mGen->PrepareFields(Desc(32, 0));
    srand(1);
    CLoot* loot = mGen->GenerateNextLoot(0.0f, 1.0f, 1.0f);
    ASSERT_NE(loot, nullptr);
    // The fixture starts with a cleared object manager, so the one object in it is this loot.
    EXPECT_EQ(CPhysicalManager::GetSingleton()->GetPhysicals().size(), 1u);
}

}  // namespace
