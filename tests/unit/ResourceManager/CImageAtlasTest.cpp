/*
 * Checks how atlas files are parsed into rectangles, and where the cache looks for them. Each test
 * writes small text files into a scratch directory and reads them back through the cache,
 * comparing rectangles, images and messages on standard error. The mod directory is set only by
 * the tests that need a second copy.
 */
#include "ResourceManager/CImageAtlas.h"

#include "../Support/StderrCapture.h"
#include "ResourceTestSupport.h"

#include <filesystem>
#include <sys/stat.h>

using System::Resource::CImageAtlas;

namespace {

class CImageAtlasTest : public ResourceTest
{
};

IntRect R(int left, int top, int right, int bottom)
{
    return IntRect{left, top, right, bottom};
}

TEST_F(CImageAtlasTest, ReadsRectanglesLineByLine)
{
    struct Case
    {
        std::string text;
        std::vector<IntRect> rects;
    };
    const Case cases[] = {
        {"   # word\n// comment\n10 20 30 40\n1 2 3 4 word\n", {R(10, 20, 40, 60), R(1, 2, 4, 6)}},
        // a short line keeps the record's values: width and height from the previous right and bottom
        {"0 0 32 32\n10 20\n", {R(0, 0, 32, 32), R(10, 20, 42, 52)}},
        {"0 0 32 32\nword\n", {R(0, 0, 32, 32), R(0, 0, 32, 32)}},
        {"\t 5 6 7 8 \r\n  \n", {R(5, 6, 12, 14)}},
        {"1 2 3 4 // comments only at the start\n # 9 9 9 9\n", {R(1, 2, 4, 6)}},
        // a line longer than the buffer arrives in pieces, each read as a line
        {"#" + std::string(4094, 'x') + "5 6 7 8\n", {R(5, 6, 12, 14)}},
        {"2147483647 0 10 10\n", {R(2147483647, 0, 2147483647, 10)}},
        {"", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs its own name, or the cache would return the atlas of an earlier one.
        const std::string name = "data/case" + std::to_string(n++) + ".atlas";
        mScratch.Write(name, c.text);
        CImageAtlas* atlas = mCache->GetAtlas(name);
        ASSERT_NE(atlas, nullptr) << c.text;
        EXPECT_EQ(atlas->GetRects(), c.rects) << c.text;
        EXPECT_EQ(atlas->GetAtlasImage(), nullptr);
    }
}

TEST_F(CImageAtlasTest, MissingFileIsReportedOnlyWhenVerbose)
{
    StderrCapture quiet;
    EXPECT_EQ(mCache->TryGetAtlas("data/none.atlas"), nullptr);
    // Zero is the key of a failed load.
    EXPECT_EQ(mCache->LoadAtlas("data/none.atlas", 0), 0u);
    EXPECT_EQ(quiet.Take(), "");

    StderrCapture verbose;
    EXPECT_EQ(mCache->GetAtlas("data/none.atlas"), nullptr);
    EXPECT_EQ(verbose.Take(), "error: CImageAtlas - unable to open file data/none.atlas\n");
}

TEST_F(CImageAtlasTest, ModCopyComesFirst)
{
    mScratch.Write("data/both.atlas", "0 0 1 1\n");
    mScratch.Write("mod/data/both.atlas", "0 0 2 2\n");
    mScratch.Write("data/plain.atlas", "0 0 3 3\n");
    // With this set, the mod's copy wins, and a file the mod lacks is still found in the plain
    // directory.
    CGameOptions::mModDir = "mod/";
    ASSERT_NE(mCache->GetAtlas("data/both.atlas"), nullptr);
    EXPECT_EQ(mCache->GetAtlas("data/both.atlas")->GetRects(), std::vector<IntRect>{R(0, 0, 2, 2)});
    ASSERT_NE(mCache->GetAtlas("data/plain.atlas"), nullptr);
    EXPECT_EQ(mCache->GetAtlas("data/plain.atlas")->GetRects(), std::vector<IntRect>{R(0, 0, 3, 3)});
}

TEST_F(CImageAtlasTest, PartsOfAnAtlasWithoutImageHaveNoImage)
{
    mScratch.Write("data/alone.atlas", "0 0 8 8\n");
    // Rectangle 0 exists, so the null comes from the missing image. Lookup by hash and a missing
    // atlas give the same result.
    EXPECT_EQ(mCache->GetImagePart("data/alone.atlas", 0).mImage, nullptr);
    EXPECT_EQ(mCache->GetImagePart(StringUtils::GetStringHash("data/alone.atlas"), 0).mImage, nullptr);
    EXPECT_EQ(mCache->GetImagePart("data/missing.atlas", 0).mImage, nullptr);
}

TEST_F(CImageAtlasTest, AModsFifoIsRefusedByNameAndTheGamesCopyIsRead)
{
    mScratch.Write("data/piped.atlas", "0 0 4 4\n");
    std::filesystem::create_directories("mod/data");
    ASSERT_EQ(mkfifo("mod/data/piped.atlas", 0600), 0);
    CGameOptions::mModDir = "mod/";
    // Declared outside so that the assertion can stand in the test body; inside the lambda it
    // would only leave the lambda.
    CImageAtlas* atlas = nullptr;
    const std::string err = StderrOf([&] { atlas = mCache->GetAtlas("data/piped.atlas"); });
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetRects(), std::vector<IntRect>{R(0, 0, 4, 4)});
    EXPECT_NE(err.find("cannot open file mod/data/piped.atlas (not a regular file)"), std::string::npos) << err;
}

}  // namespace
