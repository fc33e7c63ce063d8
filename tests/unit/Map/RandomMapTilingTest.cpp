// The tiles of random maps: tile codes, the colour product, and blended tiles
// from one tile, without a mask (bilinear) and through a mask.
#include "Map/CRandomMapGenerator.h"

#include "../Support/StderrCapture.h"
#include "Commands/CCommands.h"
#include "GeneratorTestSupport.h"
#include "ResourceManager/CImage.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

class RandomMapTilingTest : public GeneratorTest
{
protected:
    // The blended tiles in the folder, by name.
    std::vector<std::string> Blends() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(mGen->GetGeneratedTilesDir()))
            if (entry.path().extension() == ".png")
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        return files;
    }
    // Every field a copy of the grass tile.
    static constexpr const char* kGrassOnly =
        "<root type=\"map-gen\"><set name=\"green\"><tiles><tile image=\"data/t/grass.png\"/></tiles>"
        "<doodahs><doodah file=\"d\" z=\"foreground\"/></doodahs></set>"
        "<tile-masks><tile-mask file=\"data/t/mask.png\"/></tile-masks></root>";

    // The one blend of a 1 x 1 map.
    std::string PlaceOneField()
    {
        mGen->PrepareFields(Desc(1, 0));
        StderrCapture captured;
        EXPECT_TRUE(mGen->PlaceTiles());
        captured.Take();
        const std::vector<std::string> files = Blends();
        return files.empty() ? std::string() : files.back();
    }

    sf::Image Blend(const std::string& name, unsigned mask)
    {
        sf::Image out;
        EXPECT_TRUE(mGen->GenerateIntermediateTile(mScratch / name, "data/t/grass.png", "data/t/dirt.png",
                                                   "data/t/red.png", "data/t/dirt.png", mask));
        EXPECT_TRUE(out.loadFromFile(mScratch / name));
        return out;
    }
};

TEST_F(RandomMapTilingTest, TileCodesAreBase25LeastSignificantFirst)
{
    const std::pair<unsigned, const char*> cases[] = {{0, "a"}, {24, "y"}, {25, "ab"}, {26, "bb"}, {625, "aab"}};
    for (const auto& [index, code] : cases)
        EXPECT_EQ(CRandomMapGenerator::TileCode(index), code) << index;
}

TEST_F(RandomMapTilingTest, TheColourProductTruncatesKeepsLowBitsAndIsOpaque)
{
    EXPECT_EQ(sf::Color(100, 201, 3, 7) * 0.5f, sf::Color(50, 100, 1, 255));
    EXPECT_EQ(sf::Color(200, 0, 0) * 1.5f, sf::Color(300 & 0xff, 0, 0, 255));
}

TEST_F(RandomMapTilingTest, WithoutAMaskTheBlendIsBilinear)
{
    sf::Image red;
    red.create(32, 32, sf::Color(255, 0, 0));
    ASSERT_TRUE(red.saveToFile("data/t/red.png"));
    const sf::Image out = Blend("plain.png", CRandomMapGenerator::kNoMask);
    System::Resource::CImage* grassImage = mCache->GetImage("data/t/grass.png");
    ASSERT_NE(grassImage, nullptr);
    const sf::Image* grass = &grassImage->GetPixels();
    EXPECT_EQ(out.getSize(), sf::Vector2u(64, 64));
    EXPECT_EQ(out.getPixel(0, 0), grass->getPixel(0, 0));
    // The far corner mixes all four: dirt's red 63 and green 63 for most of it, a share of red.png's 255.
    const sf::Color far = out.getPixel(63, 63);
    EXPECT_GT(far.r, 63);
    EXPECT_EQ(far.a, 255);
}

TEST_F(RandomMapTilingTest, AMaskGivesOpaqueRedToTheTopLeftAndClearToTheBottomRight)
{
    sf::Image red;
    red.create(64, 64, sf::Color(255, 0, 0));
    ASSERT_TRUE(red.saveToFile("data/t/red.png"));
    const sf::Image out = Blend("masked.png", 0);
    const sf::Image& grass = mCache->GetImage("data/t/grass.png")->GetPixels();
    const sf::Image& dirt = mCache->GetImage("data/t/dirt.png")->GetPixels();
    EXPECT_EQ(out.getPixel(10, 20), grass.getPixel(10, 20));
    EXPECT_EQ(out.getPixel(40, 20), dirt.getPixel(40, 20));
}

TEST_F(RandomMapTilingTest, OneTileGivesPlainCopiesOneFilePerMaskAndExistingFilesStay)
{
    ASSERT_TRUE(Load("<root type=\"map-gen\"><set name=\"green\"><tiles><tile image=\"data/t/grass.png\"/></tiles>"
                     "<doodahs><doodah file=\"d\" z=\"foreground\"/></doodahs></set>"
                     "<tile-masks><tile-mask file=\"data/t/mask.png\"/><tile-mask file=\"data/t/mask.png\"/>"
                     "</tile-masks></root>"));
    mGen->PrepareFields(Desc(6, 0));
    StderrCapture captured;
    ASSERT_TRUE(mGen->PlaceTiles());
    captured.Take();
    const std::vector<std::string> files = Blends();
    ASSERT_EQ(files.size(), 2u);
    sf::Image copy;
    ASSERT_TRUE(copy.loadFromFile(files[0]));
    EXPECT_EQ(copy.getPixel(5, 9), mCache->GetImage("data/t/grass.png")->GetPixels().getPixel(5, 9));
    const std::string text = mGen->GetMapText();
    EXPECT_NE(text.find("<tiletype code=\"a\" image=\"data/t/grass.png\"/>"), std::string::npos);
    EXPECT_NE(text.find(" \n\t</tiles>"), std::string::npos);
}

TEST_F(RandomMapTilingTest, EditedSourcesAreBlendedAfreshAndOtherFilesStay)
{
    ASSERT_TRUE(Load(kGrassOnly));
    const std::string blend = PlaceOneField();
    ASSERT_FALSE(blend.empty());
    const std::string other = mGen->GetGeneratedTilesDir() + "/notes.txt";
    mScratch.Write(other, "kept");
    sf::Image before;
    ASSERT_TRUE(before.loadFromFile(blend));

    // Same sources in a later run: the blend stays as it was.
    const auto written = std::filesystem::last_write_time(blend);
    ASSERT_TRUE(Load(kGrassOnly));
    EXPECT_EQ(PlaceOneField(), blend);
    EXPECT_EQ(std::filesystem::last_write_time(blend), written);

    // The grass tile turns white: the same name now holds a different blend.
    sf::Image white;
    white.create(64, 64, sf::Color::White);
    ASSERT_TRUE(white.saveToFile("data/t/grass.png"));
    mCache->DropResource("data/t/grass.png");
    ASSERT_TRUE(Load(kGrassOnly));
    EXPECT_EQ(PlaceOneField(), blend);
    sf::Image after;
    ASSERT_TRUE(after.loadFromFile(blend));
    EXPECT_NE(before.getPixel(10, 20), sf::Color::White);
    EXPECT_EQ(after.getPixel(10, 20), sf::Color::White);
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(RandomMapTilingTest, ACutOffBlendIsMadeAgain)
{
    srand(3);
    mGen->PrepareFields(Desc(1, 0));
    StderrCapture captured;
    ASSERT_TRUE(mGen->PlaceTiles());
    const std::vector<std::string> blends = Blends();
    ASSERT_EQ(blends.size(), 1u);
    const std::string blend = blends[0];
    sf::Image whole;
    ASSERT_TRUE(whole.loadFromFile(blend));
    const auto size = std::filesystem::file_size(blend);
    std::filesystem::resize_file(blend, size / 2);
    srand(3);
    ASSERT_TRUE(mGen->PlaceTiles());
    EXPECT_EQ(Blends(), blends);
    sf::Image again;
    ASSERT_TRUE(again.loadFromFile(blend));
    EXPECT_EQ(again.getPixel(40, 40), whole.getPixel(40, 40));
}

TEST_F(RandomMapTilingTest, MissingSetsAndTilesAndGeneratedSourcesFail)
{
    ASSERT_TRUE(Load("<root type=\"map-gen\"><set name=\"green\"><tiles><tile image=\"data/t/none.png\"/>"
                     "<tile image=\"data/t/grass.png\"/></tiles><doodahs><doodah file=\"d\" z=\"foreground\"/>"
                     "</doodahs></set></root>"));
    SRandomMapDesc desc = Desc(8, 0);
    desc.partsSet = "other";
    mGen->PrepareFields(desc);
    StderrCapture captured;
    EXPECT_FALSE(mGen->PlaceTiles());
    mGen->PrepareFields(Desc(8, 0));
    EXPECT_FALSE(mGen->PlaceTiles());
    EXPECT_FALSE(mGen->GenerateIntermediateTile(mScratch / "x.png", mGen->GetGeneratedTilesDir() + "/a.png",
                                                "data/t/grass.png", "data/t/grass.png", "data/t/grass.png", 0));
    const std::string err = captured.Take();
    EXPECT_NE(err.find("map set \"other\" does not exist!"), std::string::npos);
    EXPECT_NE(err.find("ERROR: Tile image not loaded: data/t/none.png"), std::string::npos);
    EXPECT_NE(err.find("trying to generate from generated"), std::string::npos);
}

}  // namespace

// A save pack's link at the tiles' folder: the tiles go into a fresh folder of
// the user directory, and nothing of the folder it pointed to is written or removed.
TEST_F(RandomMapTilingTest, ALinkAtTheTilesFolderLeadsNoTileOutside)
{
    const std::string user = FileUtils::GetUserDir();
    std::filesystem::create_directories(user);
    const std::string out = mScratch / "out";
    mScratch.Write("out/1_2.png", "the player's");
    std::filesystem::create_directory_symlink(out, user + "/generated_tiles");
    mGen->SetGeneratedTilesDir(user + "/generated_tiles");
    ASSERT_TRUE(Load(kGrassOnly));
    EXPECT_FALSE(PlaceOneField().empty());
    EXPECT_EQ(ReadBytes(out + "/1_2.png"), "the player's");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1);
    EXPECT_FALSE(std::filesystem::is_symlink(user + "/generated_tiles"));
}

namespace {

// A line of a save pack's file.
void RunRestricted(const std::string& line)
{
    Quietly([&] {
        CCommands::CRestrictedScope restricted;
        CCommands::GetSingleton()->ParseCommand(StringUtils::ConvertToWString(line));
    });
}

}  // namespace

// A save pack's links that the level's own folder turns: generated_tiles ->
// b/deep/deeper, and a -> generated_tiles/../.., inside while the link stands
// and the home once a fresh folder replaced it. A restricted level is written
// through a, however the user directory is spelt, neither there nor in the
// home, and nothing is made before the refusal.
TEST_F(RandomMapTilingTest, ARestrictedLevelGoesNowhereAFolderItMakesWouldTurnALinkTo)
{
    namespace fs = std::filesystem;
    const std::string user = FileUtils::GetUserDir();
    const std::string home = fs::path(user).parent_path().string();
    mGen->SetGeneratedTilesDir(user + "/generated_tiles");
    for (const std::string& spelling : {"/proc/self/root" + user, "/proc/thread-self/root" + user, user}) {
        for (const char* name : {"generated_tiles", "a", "b"})
            fs::remove_all(user + "/" + name);
        fs::create_directories(user + "/b/deep/deeper");
        fs::create_directory_symlink("b/deep/deeper", user + "/generated_tiles");
        fs::create_directory_symlink("generated_tiles/../..", user + "/a");
        RunRestricted("generate-random-map \"" + spelling + "/a/PWNED-tiles.xml\" green 20 20 10");
        EXPECT_FALSE(fs::exists(home + "/PWNED-tiles.xml")) << spelling;
        EXPECT_FALSE(fs::exists(user + "/b/PWNED-tiles.xml")) << spelling;
        EXPECT_TRUE(fs::is_symlink(user + "/generated_tiles")) << spelling;
        fs::remove(home + "/PWNED-tiles.xml");
    }
    for (const char* name : {"generated_tiles", "a", "b"})
        fs::remove_all(user + "/" + name);
    // Spelt as written, with no link on the way, the level is made with its tiles.
    RunRestricted("generate-random-map \"" + user + "/fresh/level.xml\" green 20 20 10");
    EXPECT_TRUE(fs::is_regular_file(user + "/fresh/level.xml"));
    EXPECT_FALSE(Blends().empty());
    fs::remove_all(user + "/fresh");
    fs::remove_all(user + "/generated_tiles");
}

// The tiles a restricted level blends count to the bound like its map, each
// before it is written: with less room than one tile, none is written.
TEST_F(RandomMapTilingTest, ARestrictedLevelChargesEachTileBeforeWritingIt)
{
    namespace fs = std::filesystem;
    const std::string user = FileUtils::GetUserDir();
    fs::remove_all(user + "/generated_tiles");
    mGen->SetGeneratedTilesDir(user + "/generated_tiles");
    CCommands* commands = CCommands::GetSingleton();
    {
        CCommands::CRestrictedScope restricted;
        ASSERT_TRUE(commands->AllowsWritingBytes(L"test", CCommands::MAX_RESTRICTED_WRITE_BYTES - 12000));
    }
    RunRestricted("generate-random-map \"" + user + "/level.xml\" green 8 8 10");
    EXPECT_FALSE(fs::exists(user + "/level.xml"));
    EXPECT_TRUE(Blends().empty());
    commands->ForgetWrittenBytes();
    RunRestricted("generate-random-map \"" + user + "/level.xml\" green 8 8 10");
    EXPECT_TRUE(fs::is_regular_file(user + "/level.xml"));
    EXPECT_FALSE(Blends().empty());
    commands->ForgetWrittenBytes();
    fs::remove(user + "/level.xml");
    fs::remove_all(user + "/generated_tiles");
}
