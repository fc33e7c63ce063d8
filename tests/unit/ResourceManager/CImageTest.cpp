/*
 * Drives CImage through the resource cache of the ResourceTest fixture: a test writes image and
 * atlas files, asks mCache for them by name, then checks size, pixels, texture, rects and the
 * links between image and atlas. CImageTest needs a display and clears the shared flag
 * CImage::metaNotified before each test. The other fixture covers images decoded without a
 * texture, a mode switched on by CImage::dontLoadDataHack. Warnings are read from stderr, so a
 * capture has to be running before the call that prints them.
 */
#include "ResourceManager/CImage.h"

#include "../Support/Display.h"
#include "../Support/StderrCapture.h"
#include "ResourceManager/CImageAtlas.h"
#include "ResourceTestSupport.h"

using System::Resource::CImage;
using System::Resource::CImageAtlas;
using System::Resource::CImagePart;

namespace {

// The expected stderr text is pieced together from kWarning, the index and image name, the reason,
// and kMeta, which follows only the first warning after metaNotified was cleared.
const char kWarning[] = "CImage::GetRect: WARNING: requested rect ";
const char kNoAtlasWarning[] = "but no atlas was specified.\n";
const char kMeta[] = "The whole image will be displayed instead(This warning is displayed only once per image file";

// The signature and header of a PNG that claims 2^24 by 2^24 pixels: too large
// to decode, however many bytes follow.
std::string LyingPng()
{
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   1, 0, 0, 0, 1, 0, 0, 0, 8, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'I', 'E', 'N', 'D',
                                   0, 0, 0, 0};
    // The length is passed because the array holds zero bytes; a string built from the pointer
    // alone would stop at the first of them.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Decoding makes a texture, which needs a display for its OpenGL context.
class CImageTest : public ResourceTest
{
protected:
    void SetUp() override
    {
        QM_NEEDS_DISPLAY();
        // The flag is static and outlives a test. Left set by an earlier one, it would keep kMeta
        // out of the output that the tests below compare exactly.
        CImage::metaNotified = false;
    }
};

TEST_F(CImageTest, GivesPixelsAndTextureAndClaimsItsAtlas)
{
    // The colour checks below count on the written pixel at x, y being (x, y, 0).
    WriteImage("data/GUI/sheet.png", 64, 32);
    // An atlas line holds left, top, width and height, while IntRect holds left, top, right and
    // bottom: the second line, 32 0 32 32, comes back from GetRect(1) as 32, 0, 64, 32.
    mScratch.Write("data/GUI/sheet.atlas", "0 0 32 32\n32 0 32 32\n");
    CImage* image = mCache->GetImage("data/GUI/sheet.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getSize(), sf::Vector2u(64, 32));
    ASSERT_NE(image->GetTexture(), nullptr);
    // Asking twice must give the same texture object, not a second upload of the same pixels.
    EXPECT_EQ(image->GetTexture(), image->GetTexture());
    EXPECT_EQ(image->GetTexture()->getSize(), sf::Vector2u(64, 32));
    EXPECT_EQ(image->GetTexture()->copyToImage().getPixel(10, 20), sf::Color(10, 20, 0));
    // Pixels are decoded afresh for readers, whether or not the texture came first.
    EXPECT_EQ(image->GetPixels().getPixel(10, 20), sf::Color(10, 20, 0));
    // Comparing addresses shows that the second call returns the same stored pixels and not
    // another decoded copy.
    EXPECT_EQ(&image->GetPixels(), &image->GetPixels());

    // Index -1 means the whole image, even when an atlas is linked.
    EXPECT_EQ(image->GetRect(-1), (IntRect{0, 0, 64, 32}));
    EXPECT_EQ(image->GetRect(1), (IntRect{32, 0, 64, 32}));
    CImageAtlas* atlas = mCache->GetAtlas("data/GUI/sheet.atlas");
    ASSERT_NE(atlas, nullptr);
    // The link runs both ways: loading the image by itself found the atlas with the same stem, and
    // the atlas names that image as its own.
    EXPECT_EQ(image->GetAtlas(), atlas);
    EXPECT_EQ(atlas->GetAtlasImage(), image);

    CImagePart part = mCache->GetImagePart("data/GUI/sheet.atlas", 1);
    EXPECT_EQ(part.mImage, image);
    EXPECT_EQ(part.mRect, (IntRect{32, 0, 64, 32}));
    // The sheet has rects 0 and 1, so 2 is one past the end. GetRect would fall back to the whole
    // image, but GetImagePart answers with a null image, and does so for -1 as well.
    EXPECT_EQ(mCache->GetImagePart("data/GUI/sheet.atlas", 2).mImage, nullptr);
    EXPECT_EQ(mCache->GetImagePart("data/GUI/sheet.atlas", -1).mImage, nullptr);
}

TEST_F(CImageTest, IndexPastTheAtlasWarnsOncePerImage)
{
    WriteImage("data/a.png", 4, 4);
    WriteImage("data/b.png", 4, 4);
    mScratch.Write("data/a.atlas", "0 0 2 2\n");
    mScratch.Write("data/b.atlas", "0 0 2 2\n");
    CImage* a = mCache->GetImage("data/a.png");
    CImage* b = mCache->GetImage("data/b.png");
    ASSERT_TRUE(a && b);

    // Started after the loads, so that nothing they print gets into the exact comparison.
    StderrCapture captured;
    // The atlas has one rect, so only index 0 is in range; 5 gives the whole 4 by 4 image and a
    // warning.
    EXPECT_EQ(a->GetRect(5), (IntRect{0, 0, 4, 4}));
    // Also out of range, but silent, because this image has already warned.
    EXPECT_EQ(a->GetRect(1), (IntRect{0, 0, 4, 4}));
    EXPECT_EQ(captured.Take(),
              kWarning + std::string("5 for image data/a.png, but the atlas contains only 1 rects.\n") + kMeta);

    // The warned mark is kept per image, so b still warns. Its text lacks kMeta because the
    // warning for a has already set the shared metaNotified.
    EXPECT_EQ(StderrOf([&] { b->GetRect(3); }),
              kWarning + std::string("3 for image data/b.png, but the atlas contains only 1 rects.\n"));
}

// The warned mark is set by the first request, whether or not it prints. Index 0 marks console
// silently, so its later index 2 is silent too; other starts with 2, which warns, and its index 3
// then adds nothing.
TEST_F(CImageTest, WithoutAtlasTheFirstRequestDecides)
{
    WriteImage("data/GUI/console.png", 8, 6);
    WriteImage("data/GUI/other.png", 8, 6);
    // Started before the load, so the empty result also shows that an image without an atlas loads
    // without complaint.
    StderrCapture consoleRects;
    CImage* console = mCache->GetImage("data/GUI/console.png");
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->GetAtlas(), nullptr);
    EXPECT_EQ(console->GetRect(0), (IntRect{0, 0, 8, 6}));
    EXPECT_EQ(console->GetRect(2), (IntRect{0, 0, 8, 6}));  // already marked warned by index 0
    EXPECT_EQ(consoleRects.Take(), "");

    CImage* other = mCache->GetImage("data/GUI/other.png");
    ASSERT_NE(other, nullptr);
    StderrCapture otherRects;
    other->GetRect(2);
    other->GetRect(3);
    // kMeta is expected here because console printed no warning, which left metaNotified clear.
    EXPECT_EQ(otherRects.Take(),
              kWarning + std::string("2 for image data/GUI/other.png, ") + kNoAtlasWarning + kMeta);
}

TEST_F(CImageTest, LaterImageOfTheSameStemTakesTheAtlasOver)
{
    WriteImage("data/t.png", 4, 4);
    WriteImage("data/t.bmp", 4, 4);
    mScratch.Write("data/t.atlas", "0 0 2 2\n");
    // The order of these two loads decides the outcome: the later image becomes the atlas's image,
    // while the earlier one keeps its own pointer to the atlas.
    CImage* first = mCache->GetImage("data/t.png");
    CImage* second = mCache->GetImage("data/t.bmp");
    ASSERT_TRUE(first && second);
    CImageAtlas* atlas = mCache->GetAtlas("data/t.atlas");
    EXPECT_EQ(atlas->GetAtlasImage(), second);
    EXPECT_EQ(first->GetAtlas(), atlas);

    // Dropping either side leaves no dangling link.
    mCache->DropResource("data/t.bmp");
    // The atlas does not fall back to the first image, although that one is still loaded and still
    // points to it.
    EXPECT_EQ(atlas->GetAtlasImage(), nullptr);
    // Rect 0 exists, but a part without an image is reported as null.
    EXPECT_EQ(mCache->GetImagePart("data/t.atlas", 0).mImage, nullptr);
    mCache->DropResource("data/t.atlas");
    EXPECT_EQ(first->GetAtlas(), nullptr);
}

// The reverse order of the first test: the pixels are read before any texture is asked for, and
// both must still agree.
TEST_F(CImageTest, TextureOfPixelsReadFirstMatchesThem)
{
    WriteImage("data/GUI/tile.png", 8, 8);
    CImage* image = mCache->GetImage("data/GUI/tile.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPixels().getPixel(7, 3), sf::Color(7, 3, 0));
    ASSERT_NE(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetTexture()->copyToImage().getPixel(7, 3), sf::Color(7, 3, 0));
}

TEST_F(CImageTest, UndecodableBytesFail)
{
    // One file holds bytes that are no image, the other holds none at all; both have to end as a
    // null pointer.
    mScratch.Write("data/junk.png", "not an image");
    mScratch.Write("data/empty.png", "");
    Quietly([&] {
        EXPECT_EQ(mCache->GetImage("data/junk.png"), nullptr);
        EXPECT_EQ(mCache->GetImage("data/empty.png"), nullptr);
    });
}

// The --resource-check mode needs no display, but must still tell a broken
// image from a sound one.
class CImageWithoutTexture : public ResourceTest
{
};

TEST_F(CImageWithoutTexture, DecodesButMakesNoTextureAndTakesNoAtlas)
{
    // Has to be set before GetImage, since loading is the step it changes.
    CImage::dontLoadDataHack = true;
    WriteImage("data/x.png", 3, 2);
    // The atlas lies ready beside the image, so the null GetAtlas below shows it was left alone,
    // and GetRect(0) gives the full 3 by 2 rather than 1 by 1.
    mScratch.Write("data/x.atlas", "0 0 1 1\n");
    mScratch.Write("data/junk.png", "not an image");
    mScratch.Write("data/empty.png", "");
    CImage* image = mCache->GetImage("data/x.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getSize(), sf::Vector2u(3, 2));
    EXPECT_EQ(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetAtlas(), nullptr);
    EXPECT_EQ(image->GetRect(0), (IntRect{0, 0, 3, 2}));
    StderrCapture captured;
    for (const char* broken : {"data/missing.png", "data/junk.png", "data/empty.png"})
        EXPECT_EQ(mCache->GetImage(broken), nullptr) << broken;
    EXPECT_NE(captured.Take().find("data/missing.png not found"), std::string::npos);
}

// Asked for at every draw, a file that does not decode is refused once; a
// missing one is not refused, as it may yet be written.
TEST_F(CImageWithoutTexture, AnImageThatLiesAboutItsSizeIsRefusedOnce)
{
    mScratch.Write("data/liar.png", LyingPng());
    StderrCapture captured;
    // Three rounds stand for three draws. The liar must print its messages in the first round
    // only, while later.png is looked for each time.
    for (int draw = 0; draw < 3; ++draw) {
        EXPECT_EQ(mCache->GetImage("data/liar.png"), nullptr);
        EXPECT_EQ(mCache->GetImage("data/later.png"), nullptr);
    }
    const std::string printed = captured.Take();
    EXPECT_EQ(CountOf(printed, "Failed to load image"), 1) << printed;
    EXPECT_EQ(CountOf(printed, "ERROR: image data/liar.png cannot be decoded; it is not tried again\n"), 1) << printed;
    EXPECT_TRUE(mCache->IsRefusedImage("data/liar.png"));
    EXPECT_FALSE(mCache->IsRefusedImage("data/later.png"));
    WriteImage("data/later.png", 2, 2);
    // Three failures for want of a file do not count against the name: once written, it loads
    // without a drop.
    EXPECT_NE(mCache->GetImage("data/later.png"), nullptr);
    // Dropping the name lets a mended file be read.
    WriteImage("data/liar.png", 2, 2);
    // No image was ever loaded under this name, but the drop also clears the refusal, which would
    // otherwise outlast the mended file.
    mCache->DropResource("data/liar.png");
    EXPECT_NE(mCache->GetImage("data/liar.png"), nullptr);
}

}  // namespace
