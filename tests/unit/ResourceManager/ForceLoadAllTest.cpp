/*
 * Runs the resource cache's full loading walk over a small data tree in a scratch directory and
 * checks what it loads, skips, prints and counts as failed. The fixture's constructor writes the
 * tree afresh for each test; a test may add or remove files and then calls Run, which returns the
 * captured stderr text and leaves the number of new errors in mNewErrors. Expected counts follow
 * from the fixture list, so adding one file there can change several of them. Loaded resources are
 * looked up afterwards by the hash of their path.
 */
#include "ResourceManager/CResourceManager.h"

#include "../Support/StderrCapture.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "ResourceTestSupport.h"

#include <filesystem>

namespace {

// The walk as --resource-check runs it: images decoded without textures.
class ForceLoadAllTest : public ResourceTest
{
protected:
    ForceLoadAllTest()
    {
        // The base constructor has just set this to false and its destructor does so again, so the
        // setting lasts for this fixture only.
        System::Resource::CImage::dontLoadDataHack = true;
        for (const auto& [path, contents] : kFiles)
            mScratch.Write(path, contents);
        WriteImage("data/GUI/panel.png", 2, 2);
        // Outside data/, so the walk does not count it among the images.
        WriteImage("tiles/grass.png", 1, 1);
    }

    std::string Run(bool verbose, bool checkMedia = false)
    {
        // The cache is a singleton and its error count can already be above zero, in particular on
        // a second Run within one test, so only the difference is kept.
        const int errors = mCache->GetErrorCount();
        StderrCapture captured;
        mCache->ForceLoadAll(verbose, checkMedia);
        mNewErrors = mCache->GetErrorCount() - errors;
        return captured.Take();
    }

    int mNewErrors = 0;

    static const std::vector<std::pair<std::string, std::string>> kFiles;
};

// The tag is never closed, so parsing it must fail. It stands before kFiles because that list
// copies it during static initialization, which follows the order of definition within a file.
const std::string kBroken = "<root type=\"bogus\"";
const std::vector<std::pair<std::string, std::string>> ForceLoadAllTest::kFiles = {
    {"data/physicals/enemy.xml", "<root type=\"enemy\"/>"},
    {"data/player/player0.xml", "<root type=\"player\"><hud/></root>"},
    {"data/loots/drops.xml", "<root type=\"droplist\"/>"},
    {"data/physicals/bogus.xml", "<root type=\"bogus\"/>"},
    {"data/abilities/fire.xml", "<root type=\"ability\" class=\"melee\"/>"},
    {"data/abilities/broken.xml", "<root type=\"spell\"/>"},
    {"data/maps/level.xml", "<map><version>3</version><width>1</width><height>1</height>"
                            "<tiletype code=\"aa\" image=\"tiles/grass.png\"/><tiles>aa</tiles></map>"},
    {"data/maps/broken.xml", "<map>"},
    {"data/GUI/empty.png", ""},
    {"data/GUI/layout.xml", "<root/>"},
    {"data/sounds/hit.ogg", ""},
    {"data/GUI/bg.jpg", "garbage"},
    // never loaded, though each would fail
    {"data/maps/quorl/q.xml", kBroken},
    {"data/old/enemy.xml", kBroken},
    {"data/physicals/oldies.xml", kBroken},
    {"data/physicals/.svn/enemy.xml", kBroken},
};

TEST_F(ForceLoadAllTest, LoadsEveryKindAndCountsEveryFailure)
{
    const std::string err = Run(false);
    EXPECT_EQ(mNewErrors, 4);
    for (const char* broken : {"data/physicals/bogus.xml", "data/abilities/broken.xml", "data/maps/broken.xml",
                               "data/GUI/empty.png"})
        EXPECT_EQ(CountOf(err, std::string("ERROR: Resource ") + broken + " not found\n"), 1) << broken;
    EXPECT_EQ(CountOf(err, "ERROR: Resource"), 4);

    // Under data/ lie the sixteen files of kFiles and panel.png, 17 in all; without the .svn one
    // 16 remain. The files under quorl and old and oldies.xml are in this count although they are
    // not loaded.
    EXPECT_EQ(CountOf(err, "Initiating loading sequence for 16 files...\n"), 1);  // .svn left out
    for (const char* line : {"Template: data/physicals/enemy.xml\n", "Template: data/player/player0.xml\n",
                             "Template: data/loots/drops.xml\n", "Ability: data/abilities/fire.xml\n",
                             "Map: data/maps/level.xml\n"})
        EXPECT_EQ(CountOf(err, line), 1) << line;
    EXPECT_EQ(CountOf(err, "Image: "), 0);
    EXPECT_EQ(CountOf(err, "ignored .xml file"), 0);
    EXPECT_EQ(CountOf(err, "quorl"), 0);
    EXPECT_EQ(CountOf(err, "old"), 0);
    // The closing line is 26 characters long with its newline, so this demands that nothing is
    // printed after it.
    EXPECT_EQ(err.substr(err.size() - 26), "Loading sequence complete\n");

    ASSERT_NE(mCache->GetPhysicalTemplate(StringUtils::GetStringHash("data/player/player0.xml")), nullptr);
    EXPECT_NE(mCache->GetImage(StringUtils::GetStringHash("data/GUI/panel.png")), nullptr);
}

// Verbose changes only what is printed: the error count stays at four, and an image is named even
// when it then fails to load.
TEST_F(ForceLoadAllTest, VerboseNamesImagesAndIgnoredFiles)
{
    const std::string err = Run(true);
    EXPECT_EQ(mNewErrors, 4);
    EXPECT_EQ(CountOf(err, "Image: data/GUI/panel.png\n"), 1);
    EXPECT_EQ(CountOf(err, "Image: data/GUI/empty.png\n"), 1);
    EXPECT_EQ(CountOf(err, "ignored .xml file: data/GUI/layout.xml\n"), 1);
    EXPECT_EQ(CountOf(err, "Template: data/physicals/enemy.xml\n"), 1);
}

TEST_F(ForceLoadAllTest, UnlistableDataCountsAndLinkLoopsEnd)
{
    // The target is resolved from data/maps, so the link leads to the scratch root, from where
    // data/maps/loop can be reached again without end.
    std::filesystem::create_directory_symlink("../..", "data/maps/loop");
    std::string err = Run(false);
    EXPECT_EQ(mNewErrors, 4);  // the loop is walked once
    EXPECT_EQ(CountOf(err, "Map: data/maps/level.xml\n"), 1);

    // remove_all deletes the link itself and does not follow it, so the loop does no harm here.
    std::filesystem::remove_all("data");
    err = Run(false);
    EXPECT_EQ(mNewErrors, 1);
    EXPECT_EQ(CountOf(err, "ERROR: cannot list directory data: "), 1);
    EXPECT_EQ(CountOf(err, "Initiating loading sequence for 0 files...\n"), 1);
}

// Checking media also opens what the plain walk skips, and counts each broken
// file; the good ones pass.
TEST_F(ForceLoadAllTest, CheckingMediaOpensEveryKind)
{
    WriteImage("data/GUI/good.jpg", 2, 2);
    WriteSound("data/sounds/good.wav");
    WriteSound("data/music/good.wav");
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"data/GUI/bad.ttf", "not a font"},       {"data/sounds/bad.ogg", "not a sound"},
        {"data/music/bad.ogg", "not music"},      {"data/GUI/other.jpeg", "\xFF\xD8\xFF not a JPEG"},
        {"data/old/bad.ttf", "skipped: old"},
    };
    for (const auto& [path, contents] : broken)
        mScratch.Write(path, contents);
    mScratch.Write("data/effects/good.atlas", "# frames\n0 0 32 32\n// more\n32 0 32 32\n");
    mScratch.Write("data/effects/bad.atlas", "0 0 32 32\nnot numbers\n1 2\n");

    // The bad atlas has two faulty lines but adds one error. In the good one the lines starting
    // with # and // are accepted as comments.
    const std::string err = Run(false, true);
    // The four of the plain walk, the empty sound, the garbage JPEG, and these.
    EXPECT_EQ(mNewErrors, 4 + 2 + 4 + 1);
    for (const char* path : {"data/sounds/hit.ogg", "data/GUI/bg.jpg", "data/GUI/bad.ttf", "data/sounds/bad.ogg",
                             "data/music/bad.ogg", "data/GUI/other.jpeg"})
        EXPECT_EQ(CountOf(err, std::string("ERROR: Resource ") + path + " not found\n"), 1) << path;
    EXPECT_EQ(CountOf(err, "ERROR: atlas data/effects/bad.atlas has 2 lines without four numbers\n"), 1);
    // Holds for every good file at once, since their names all contain this word; a new fixture
    // with "good" in its path must load without being named.
    EXPECT_EQ(CountOf(err, "good"), 0) << err;
    EXPECT_EQ(CountOf(err, "data/old"), 0);
    EXPECT_NE(mCache->GetImage(StringUtils::GetStringHash("data/GUI/good.jpg")), nullptr);
    // Audio is checked, not kept.
    EXPECT_EQ(mCache->GetSound(StringUtils::GetStringHash("data/sounds/good.wav")), nullptr);
}

}  // namespace
