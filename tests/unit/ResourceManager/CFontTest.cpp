/*
 * Checks how the resource cache loads, keys and lists fonts whose name may end in a colon and a
 * size. Before each test an installed font is copied to the path the tests ask for, and the test
 * is skipped where that font is absent. The cache is then queried by name, by hash or through load
 * parameters, and failures are judged by what reaches standard error.
 */
#include "ResourceManager/CFont.h"

#include "../Support/StderrCapture.h"
#include "ResourceTestSupport.h"
#include "Utils/StringUtils.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

const char kFreeFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class CFontTest : public ResourceTest
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(kFreeFont))
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        std::filesystem::create_directories("data/GUI");
        std::filesystem::copy_file(kFreeFont, "data/GUI/verdana.ttf");
    }
};

TEST_F(CFontTest, SizeAfterTheColonKeysTheEntryButNotTheName)
{
    sf::Font* sized = mCache->GetFont("data/GUI/verdana.ttf:20");
    ASSERT_NE(sized, nullptr);
    // Lookup by hash only finds what is already loaded, so the bare name gives null on the next
    // line although its file exists.
    EXPECT_EQ(mCache->GetFont(StringUtils::GetStringHash("data/GUI/verdana.ttf:20")), sized);
    EXPECT_EQ(mCache->GetFont(StringUtils::GetStringHash("data/GUI/verdana.ttf")), nullptr);
    EXPECT_NE(mCache->GetFont("data/GUI/verdana.ttf:12"), sized);  // each size its own entry

    System::Resource::ResourceParams params{{"name", "data/GUI/verdana.ttf:0"}};
    EXPECT_EQ(mCache->LoadFont(params, 0), StringUtils::GetStringHash("data/GUI/verdana.ttf:0"));
    // LoadFont cuts the size off the name in the caller's parameters, while the key it returns
    // still covers the full name.
    EXPECT_EQ(params["name"], "data/GUI/verdana.ttf");
}

TEST_F(CFontTest, NameWithoutColonLoadsAsIs)
{
    System::Resource::ResourceParams params{{"name", "data/GUI/verdana.ttf"}, {"charsize", "12"}};
    const unsigned long long key = mCache->LoadFont(params, 0);
    EXPECT_EQ(key, StringUtils::GetStringHash("data/GUI/verdana.ttf"));
    EXPECT_EQ(params["name"], "data/GUI/verdana.ttf");
    ASSERT_NE(mCache->GetFont(key), nullptr);
    EXPECT_NE(mCache->GetFont(key)->getInfo().family, "");

    // The sized load lists the bare path, which now finds the unsized entry.
    // (A name of its own: the names of earlier tests stay listed.)
    std::filesystem::copy_file("data/GUI/verdana.ttf", "data/GUI/listed.ttf");
    ASSERT_NE(mCache->GetFont("data/GUI/listed.ttf"), nullptr);
    ASSERT_NE(mCache->GetFont("data/GUI/listed.ttf:20"), nullptr);
    std::vector<std::string> names;
    mCache->GetAllStartingWith("data/GUI/listed", "sf::Font", names);
    // Both entries are listed under the bare path, so it appears twice.
    EXPECT_EQ(names, (std::vector<std::string>{"data/GUI/listed.ttf", "data/GUI/listed.ttf"}));
}

TEST_F(CFontTest, MissingFontFails)
{
    StderrCapture captured;
    EXPECT_EQ(mCache->GetFont("data/GUI/argor.ttf:20"), nullptr);
    EXPECT_NE(captured.Take(), "");  // the library names the file
}

// The library opens its file by name: a FIFO would hold the game for ever.
TEST_F(CFontTest, AModsFifoIsRefusedByNameAndTheGamesCopyLoads)
{
    std::filesystem::create_directories("mod/data/GUI");
    // Opening a FIFO for reading blocks until a writer appears, and here none does. It has to be
    // refused before the open.
    ASSERT_EQ(mkfifo("mod/data/GUI/verdana.ttf", 0600), 0);
    CGameOptions::mModDir = "mod/";
    const std::string err = StderrOf([&] { EXPECT_NE(mCache->GetFont("data/GUI/verdana.ttf:14"), nullptr); });
    EXPECT_NE(err.find("cannot open file mod/data/GUI/verdana.ttf (not a regular file)"), std::string::npos) << err;
}

}  // namespace
