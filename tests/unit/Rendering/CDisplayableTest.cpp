// World sprites without drawing: units, sizes, colours, image choice and the
// rules between static images and animations.
#include "Rendering/CDisplayable.h"

#include "RenderingTestSupport.h"
#include "Rendering/Animations/CAnimationManager.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"

namespace {

// The signature and header of a PNG that claims 2^24 by 2^24 pixels: too large
// to decode, however many bytes follow.
std::string LyingPng()
{
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   1, 0, 0, 0, 1, 0, 0, 0, 8, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'I', 'E', 'N', 'D',
                                   0, 0, 0, 0};
    // The length is passed because the array holds zero bytes; built from the pointer alone, the
    // string would end at the first of them.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Each test starts with a fresh scratch directory and a fresh displayable, but the resource cache
// and the animation manager are singletons that live on between tests. That is why each animation
// test picks a name of its own.
class CDisplayableTest : public ::testing::Test
{
protected:
    // Twice as wide as it is high, so a swap of width and height shows in the checks. Tests that
    // refer to wide.png by its path call this first and ignore the result.
    System::Resource::CImage* WideImage()
    {
        return MakeTestImage(mDir, "wide", 256, 128, [](unsigned, unsigned) { return sf::Color::White; });
    }
    // Registers an animation of one entry that shows wide.png. A failed ASSERT leaves only this
    // helper, not the calling test, so callers check for a non-null state themselves.
    void ReadAnimation(const std::string& name)
    {
        // The slash binds tighter than the plus signs, so the full path of wide.png is built first
        // and then placed between the quotes.
        const std::string path = mDir.Write(name + ".anims", name + "\n{\n1 \"" + mDir / "wide.png" + "\"\n}\n");
        ASSERT_TRUE(CAnimationManager::GetSingleton()->ReadFromFile(path));
    }

    ScratchDir mDir;
    CDisplayable mDisplayable;
};

TEST_F(CDisplayableTest, PositionsInMapUnitsAnswerInPixels)
{
    // One map unit is 64 pixels: (2, 3) gives (128, 192). Fractions and negative values go through
    // the same factor, so -0.5 gives -32 and nothing is clamped at the map's edge.
    mDisplayable.SetPosition(2, 3);
    EXPECT_EQ(mDisplayable.GetPosition(), sf::Vector2f(128, 192));
    mDisplayable.SetPosition(sf::Vector2f(-0.5f, 0.25f));
    EXPECT_EQ(mDisplayable.GetPosition(), sf::Vector2f(-32, 16));
}

TEST_F(CDisplayableTest, AnyImageSpansOneMapUnitTimesTheScale)
{
    // The reference is taken once and read after every later change, so the displayable has to
    // keep the same sprite object throughout. Even without an image it measures one map unit.
    const CQMSprite& sprite = *mDisplayable.GetSFSprite();
    EXPECT_EQ(sprite.GetSize(), sf::Vector2f(64, 64));
    EXPECT_EQ(sprite.GetCenter(), sf::Vector2f(32, 32));

    // The size stays at 64 by 64 however large the image is. The centre is counted in the image's
    // own pixels, so it is half of 256 by 128.
    mDisplayable.SetStaticImage(WideImage(), -1, 0.0f);
    EXPECT_EQ(sprite.GetSubRect(), (IntRect{0, 0, 256, 128}));
    EXPECT_EQ(sprite.GetSize(), sf::Vector2f(64, 64));
    EXPECT_EQ(sprite.GetCenter(), sf::Vector2f(128, 64));

    // The scale multiplies the 64 pixels of a map unit: 64 * 2 = 128 and 64 * 0.5 = 32.
    mDisplayable.SetScale(2.0f, 0.5f);
    EXPECT_EQ(mDisplayable.GetScale(), sf::Vector2f(2.0f, 0.5f));
    EXPECT_EQ(sprite.GetSize(), sf::Vector2f(128, 32));
    // The four numbers are left, top, right and bottom, not a width and height. The part is 40 by
    // 20 pixels, its centre is (20, 10), and the drawn size does not follow it.
    mDisplayable.SetSubRect(10, 20, 50, 40);
    EXPECT_EQ(sprite.GetCenter(), sf::Vector2f(20, 10));
    EXPECT_EQ(sprite.GetSize(), sf::Vector2f(128, 32));

    // The fraction is cut off: rounding 1.9 would give 2 and a rectangle from (2, 2) to (254,
    // 126).
    mDisplayable.SetStaticImage(WideImage(), -1, 1.9f);  // an inset of 1 pixel a side
    EXPECT_EQ(sprite.GetSubRect(), (IntRect{1, 1, 255, 127}));
}

TEST_F(CDisplayableTest, FloatColoursAreTruncatedBytes)
{
    // 0.5 * 255 is 127.5, which tells truncation (127) from rounding (128).
    mDisplayable.SetColor(1.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_EQ(mDisplayable.GetSFSprite()->GetColor(), sf::Color(255, 127, 0, 255));
    mDisplayable.SetColor(sf::Color(51, 102, 0, 255));
    // The way back divides by 255: 51 / 255 = 0.2 and 102 / 255 = 0.4.
    float r, g, b, a;
    mDisplayable.GetColor(&r, &g, &b, &a);
    EXPECT_FLOAT_EQ(r, 0.2f);
    EXPECT_FLOAT_EQ(g, 0.4f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(a, 1.0f);
}

// Set again at every draw, an image the cache refused is named once.
TEST_F(CDisplayableTest, ARefusedImageIsNamedOnce)
{
    const std::string liar = mDir.Write("liar.png", LyingPng());
    // All three attempts run inside one capture, so a repeated warning would show up in the same
    // text.
    const std::string printed = CapturedStderr([&] {
        for (int draw = 0; draw < 3; ++draw)
            mDisplayable.SetStaticImage(liar, 0, 0.0f);
    });
    const std::string line = "warning: CDisplayable::SetStaticImage: unable to obtain image `" + liar + "'\n";
    // The first and last places of the line are equal if it occurs once, but also if it is absent,
    // since both searches then give npos. This check rules out the second case.
    EXPECT_NE(printed.find(line), std::string::npos) << printed;
    EXPECT_EQ(printed.find(line), printed.rfind(line)) << printed;
    // The cache outlives the test, so the refused name is taken out of it again.
    System::Resource::CResourceManager::GetSingleton()->DropResource(liar);
}

TEST_F(CDisplayableTest, ImagesThatCannotBeHadAreWarnedAndChangeNothing)
{
    // A known image goes in first; its rectangle, 256 by 128, is what the failed calls below must
    // leave alone.
    mDisplayable.SetStaticImage(WideImage(), -1, 0.0f);
    const std::string missing = mDir / "missing.png";
    const std::string printed = CapturedStderr([&] { mDisplayable.SetStaticImage(missing, 0, 0.0f); });
    EXPECT_NE(printed.find("warning: CDisplayable::SetStaticImage: unable to obtain image `" + missing + "'\n"),
              std::string::npos)
        << printed;
    EXPECT_EQ(mDisplayable.GetSFSprite()->GetSubRect(), (IntRect{0, 0, 256, 128}));
    // The image was set by pointer and so has no name. The name of the missing file must not be
    // stored by the failed call either.
    EXPECT_EQ(mDisplayable.GetImageName(), "");

    const std::string atlas = mDir / "none.png";
    EXPECT_NE(CapturedStderr([&] { mDisplayable.SetStaticImageFromAtlas(atlas, 1); })
                  .find("warning: CDisplayable::SetStaticImage: unable to obtain image from atlas `" + atlas + "'\n"),
              std::string::npos);
    EXPECT_EQ(mDisplayable.GetSFSprite()->GetSubRect(), (IntRect{0, 0, 256, 128}));

    EXPECT_NE(CapturedStderr([&] { mDisplayable.SetAnimation(std::string("t-disp-none")); })
                  .find("warning: CDisplayable::SetAnimation: unable to obtain animation `t-disp-none'\n"),
              std::string::npos);
    // No animation was playing before, and the failed lookup must not leave a half-made state
    // behind.
    EXPECT_EQ(mDisplayable.GetAnimationState(), nullptr);
}

TEST_F(CDisplayableTest, AtlasPartsByName)
{
    // An atlas serves its parts once its image has claimed it.
    ASSERT_NE(System::Resource::CResourceManager::GetSingleton()->GetImage("data/physicals/obstacles/chest.png"), nullptr);
    // Part 1 of this atlas is the square from (64, 0) to (128, 64). Its drawn size is one map
    // unit, as with a whole image.
    mDisplayable.SetStaticImageFromAtlas("data/physicals/obstacles/chest.atlas", 1);
    EXPECT_EQ(mDisplayable.GetSFSprite()->GetSubRect(), (IntRect{64, 0, 128, 64}));
    EXPECT_EQ(mDisplayable.GetSFSprite()->GetSize(), sf::Vector2f(64, 64));
}

TEST_F(CDisplayableTest, AnimationByTheSameNameDoesNotRestartAfterAStaticImage)
{
    WideImage();
    ReadAnimation("t-disp-anim");
    mDisplayable.SetAnimation(std::string("t-disp-anim"));
    SAnimationState* state = mDisplayable.GetAnimationState();
    ASSERT_NE(state, nullptr);
    // Handing over the animation that is already playing must keep the very same state object, or
    // its progress would be lost.
    mDisplayable.SetAnimation(state->animation);  // already playing it
    EXPECT_EQ(mDisplayable.GetAnimationState(), state);

    // A static image ends the animation, so the pointer in state must not be used from here on.
    mDisplayable.SetStaticImage(mDir / "wide.png", -1, 0.0f);
    EXPECT_EQ(mDisplayable.GetAnimationState(), nullptr);
    EXPECT_EQ(mDisplayable.GetImageName(), mDir / "wide.png");
    // The name is the one last asked for, so this call does nothing, even though a static image
    // has replaced the animation meanwhile. Callers who want it back have to pass the pointer.
    mDisplayable.SetAnimation(std::string("t-disp-anim"));
    EXPECT_EQ(mDisplayable.GetAnimationState(), nullptr);
    // By pointer it plays again.
    mDisplayable.SetAnimation(CAnimationManager::GetSingleton()->GetAnimation("t-disp-anim"));
    EXPECT_NE(mDisplayable.GetAnimationState(), nullptr);
}

TEST_F(CDisplayableTest, EndingTheDisplayableGivesItsStateBack)
{
    WideImage();
    ReadAnimation("t-disp-end");
    // Made on the heap so that the test decides when the destructor runs, and can look at the
    // manager afterwards.
    CDisplayable* displayable = new CDisplayable();
    displayable->SetAnimation(std::string("t-disp-end"));
    // Kept beyond the displayable's end only as an address to ask the manager about; it must not
    // be dereferenced after the delete.
    SAnimationState* state = displayable->GetAnimationState();
    ASSERT_NE(state, nullptr);
    delete displayable;
    // Given back already: the manager no longer knows it.
    EXPECT_EQ(CapturedStderr([&] { CAnimationManager::GetSingleton()->DestroyAnimationState(state); }),
              "error: CAnimationManager::DestroyAnimationState - animationState was not found in set\n");
}

}  // namespace
