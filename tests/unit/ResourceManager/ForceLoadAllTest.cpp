#include "ResourceManager/CResourceManager.h"

#include "Logic/Factory/CPhysicalTemplate.h"
#include "ResourceTestSupport.h"

#include <filesystem>

namespace {

// The walk as --resource-check runs it: images found but not decoded.
class ForceLoadAllTest : public ResourceTest
{
protected:
    ForceLoadAllTest()
    {
        System::Resource::CImage::dontLoadDataHack = true;
        for (const auto& [path, contents] : kFiles)
            mScratch.Write(path, contents);
    }

    std::string Run(bool verbose)
    {
        const int errors = mCache->GetErrorCount();
        testing::internal::CaptureStderr();
        mCache->ForceLoadAll(verbose);
        mNewErrors = mCache->GetErrorCount() - errors;
        return testing::internal::GetCapturedStderr();
    }

    int mNewErrors = 0;

    static const std::vector<std::pair<std::string, std::string>> kFiles;
};

const std::string kBroken = "<root type=\"bogus\"";
const std::vector<std::pair<std::string, std::string>> ForceLoadAllTest::kFiles = {
    {"data/physicals/enemy.xml", "<root type=\"enemy\"/>"},
    {"data/player/player0.xml", "<root type=\"player\"/>"},
    {"data/loots/drops.xml", "<root type=\"droplist\"/>"},
    {"data/physicals/bogus.xml", "<root type=\"bogus\"/>"},
    {"data/abilities/fire.xml", "<root type=\"ability\"/>"},
    {"data/abilities/broken.xml", "<root type=\"spell\"/>"},
    {"data/maps/level.xml", "<map/>"},
    {"data/maps/broken.xml", "<map>"},
    {"data/GUI/panel.png", "bytes"},
    {"data/GUI/empty.png", ""},
    {"data/GUI/layout.xml", "<root/>"},
    {"data/sounds/hit.ogg", ""},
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

    EXPECT_EQ(CountOf(err, "Initiating loading sequence for 15 files...\n"), 1);  // .svn left out
    for (const char* line : {"Template: data/physicals/enemy.xml\n", "Template: data/player/player0.xml\n",
                             "Template: data/loots/drops.xml\n", "Ability: data/abilities/fire.xml\n",
                             "Map: data/maps/level.xml\n"})
        EXPECT_EQ(CountOf(err, line), 1) << line;
    EXPECT_EQ(CountOf(err, "Image: "), 0);
    EXPECT_EQ(CountOf(err, "ignored .xml file"), 0);
    EXPECT_EQ(CountOf(err, "quorl"), 0);
    EXPECT_EQ(CountOf(err, "old"), 0);
    EXPECT_EQ(err.substr(err.size() - 26), "Loading sequence complete\n");

    ASSERT_NE(mCache->GetPhysicalTemplate(StringUtils::GetStringHash("data/player/player0.xml")), nullptr);
    EXPECT_NE(mCache->GetImage(StringUtils::GetStringHash("data/GUI/panel.png")), nullptr);
}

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
    std::filesystem::create_directory_symlink("../..", "data/maps/loop");
    std::string err = Run(false);
    EXPECT_EQ(mNewErrors, 4);  // the loop is walked once
    EXPECT_EQ(CountOf(err, "Map: data/maps/level.xml\n"), 1);

    std::filesystem::remove_all("data");
    err = Run(false);
    EXPECT_EQ(mNewErrors, 1);
    EXPECT_EQ(CountOf(err, "ERROR: cannot list directory data: "), 1);
    EXPECT_EQ(CountOf(err, "Initiating loading sequence for 0 files...\n"), 1);
}

}  // namespace
