// Small scenes drawn through the drawing list into a window under the virtual
// display and read back: layers, rotation, clipping, animation and screen space.
#include "../Support/Display.h"
#include "RenderingTestSupport.h"

#include "Rendering/Animations/CAnimationManager.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CResourceManager.h"

#include <SFML/OpenGL.hpp>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Each colour is pure in one channel, so exact comparisons work and red tinted with green comes
// out black.
const sf::Color kRed(255, 0, 0);
const sf::Color kGreen(0, 255, 0);
const sf::Color kBlue(0, 0, 255);

// Fixture for scenes built from drawables. The drawing list is a singleton that outlives a test,
// so whatever a test creates goes into mMade and is destroyed at the end; otherwise it would show
// up in the next test's frames.
class CSceneTest : public CWindowTest
{
protected:
    void TearDown() override
    {
        // The drawables go first, while the window still exists; the base class then takes the
        // window away from the game.
        for (IDrawable* drawable : mMade)
            CDrawableManager::GetSingleton()->DestroyDrawable(drawable);
        CWindowTest::TearDown();
    }
    // Makes a world sprite and registers it for cleanup. The position is the sprite's centre in
    // map units of 64 pixels, and scale 1 is one unit wide: (1, 1) at scale 0.5 covers pixels 48
    // to 80 both ways under the default view. A null image is accepted for sprites that get their
    // picture from an animation.
    CDisplayable* Displayable(int z, System::Resource::CImage* image, float x, float y, float scale = 1.0f)
    {
        CDisplayable* displayable = CDrawableManager::GetSingleton()->CreateDisplayable(z);
        displayable->SetStaticImage(image, -1, 0.0f);
        displayable->SetScale(scale);
        displayable->SetPosition(x, y);
        mMade.push_back(displayable);
        return displayable;
    }
    // Top half red, bottom half blue.
    System::Resource::CImage* SplitImage()
    {
        // The two halves make a turn visible, which a plain square would hide.
        return MakeTestImage(mDir, "split", 64, 64, [](unsigned, unsigned y) { return y < 32 ? kRed : kBlue; });
    }

    // Kept in creation order, so tests can reach a sprite by index. A test that destroys a
    // drawable itself must also take it out of here, or TearDown destroys it a second time.
    std::vector<IDrawable*> mMade;
};

TEST_F(CSceneTest, FrontLayersCoverBackLayers)
{
    // The sprites are created in the order 10, 90, 60, so the result has to come from the layer
    // number and not from creation order. The lower number is in front.
    QM_NEEDS_DISPLAY();
    // Three squares centred on (64, 64): green 128 wide at the back, red 64, blue 32 in front.
    Displayable(10, MakeSolidImage(mDir, "blue", kBlue), 1, 1, 0.5f);
    Displayable(90, MakeSolidImage(mDir, "green", kGreen), 1, 1, 2.0f);
    Displayable(60, MakeSolidImage(mDir, "red", kRed), 1, 1);
    const sf::Image frame = DrawAndCapture();
    // Along the row y = 64 blue covers x 48 to 80, red 32 to 96 and green 0 to 128. So 64 is under
    // all three, 40 under red and green, 10 under green alone, and 140 under none.
    EXPECT_EQ(frame.getPixel(64, 64), kBlue);
    EXPECT_EQ(frame.getPixel(40, 64), kRed);
    EXPECT_EQ(frame.getPixel(10, 64), kGreen);
    EXPECT_EQ(frame.getPixel(140, 64), sf::Color::Black);

    // Hidden or switched off by culling, the front square lets the next one show.
    mMade[0]->mVisible = false;
    // Index 0 is the blue square, made first.
    EXPECT_EQ(DrawAndCapture().getPixel(64, 64), kRed);
    // Index 2 is the red square, made third. Blue is still hidden, so only green is left at the
    // centre.
    static_cast<CDisplayable*>(mMade[2])->SetCanDraw(false);
    EXPECT_EQ(DrawAndCapture().getPixel(64, 64), kGreen);
}

TEST_F(CSceneTest, PositiveAnglesTurnCounterClockwise)
{
    QM_NEEDS_DISPLAY();
    CDisplayable* sprite = Displayable(50, SplitImage(), 1, 1);
    // Quadrant colours: top left, top right, bottom left, bottom right.
    const struct
    {
        // The angle handed in may be negative or beyond a full turn; the reported one is brought
        // into a single turn: -90 + 360 = 270 and 450 - 360 = 90.
        float angle;
        float reported;
        sf::Color quadrants[4];
    } cases[] = {
        {0.0f, 0.0f, {kRed, kRed, kBlue, kBlue}},
        {90.0f, 90.0f, {kRed, kBlue, kRed, kBlue}},  // the top half turns to the left
        {-90.0f, 270.0f, {kBlue, kRed, kBlue, kRed}},
        {450.0f, 90.0f, {kRed, kBlue, kRed, kBlue}},
        {180.0f, 180.0f, {kBlue, kBlue, kRed, kRed}},
    };
    // The sprite covers 32 to 96 in both directions, so each probe lies 8 pixels inside one
    // corner, well away from the seam at 64.
    const sf::Vector2u probes[4] = {{40, 40}, {88, 40}, {40, 88}, {88, 88}};
    for (const auto& c : cases) {
        // The angle is set, not added to the previous one: after the 90 degree case, -90 reports
        // 270 and not 0. The cases can therefore share one sprite.
        sprite->SetRotation(c.angle);
        EXPECT_FLOAT_EQ(sprite->GetRotation(), c.reported) << c.angle;
        const sf::Image frame = DrawAndCapture();
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(frame.getPixel(probes[q].x, probes[q].y), c.quadrants[q]) << c.angle << " quadrant " << q;
    }
}

TEST_F(CSceneTest, ClipRectangleCutsARotatedSpriteAndLeavesNoScissorOn)
{
    QM_NEEDS_DISPLAY();
    // 128 wide, turned so that red is on the left: x 0..64 red, 64..128 blue.
    CDisplayable* sprite = Displayable(50, SplitImage(), 1, 1, 2.0f);
    sprite->SetRotation(90.0f);
    // The arguments are left, top, right and bottom in window pixels. The rectangle stays upright
    // although the sprite is turned.
    sprite->SetClipRect(10, 20, 110, 70);
    const sf::Image frame = DrawAndCapture();
    // These two probes are 2 pixels inside opposite corners of the rectangle. The loop below
    // probes 2 pixels outside each of its four edges, where the 128 pixel sprite would show if it
    // were not cut.
    EXPECT_EQ(frame.getPixel(12, 22), kRed);
    EXPECT_EQ(frame.getPixel(100, 68), kBlue);
    for (const sf::Vector2u outside : {sf::Vector2u(8, 40), sf::Vector2u(50, 18), sf::Vector2u(50, 72),
                                       sf::Vector2u(112, 40)})
        EXPECT_EQ(frame.getPixel(outside.x, outside.y), sf::Color::Black) << outside.x << "," << outside.y;

    // OpenGL keeps the scissor box after the test is switched off, so the values used for the
    // sprite can still be read here.
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 10);
    // OpenGL counts rows from the bottom of the window, so the box starts at the rectangle's
    // bottom edge: 240 - 70 = 170. Width and height are 110 - 10 = 100 and 70 - 20 = 50.
    EXPECT_EQ(box[1], static_cast<GLint>(kHeight) - 70);
    EXPECT_EQ(box[2], 100);
    EXPECT_EQ(box[3], 50);
    // Clip state left enabled would also cut whatever is drawn next.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
}

TEST_F(CSceneTest, ClipPlaneKeepsOneSideInWorldPixels)
{
    QM_NEEDS_DISPLAY();
    CDisplayable* sprite = Displayable(50, MakeSolidImage(mDir, "red", kRed), 1, 1);
    // The four numbers are the plane equation a*x + b*y + c*z + d >= 0, here x - 64 >= 0.
    sprite->SetClipPlane(1.0, 0.0, 0.0, -64.0);  // x >= 64
    // The view shows the world 100 pixels further right: the plane moves with it.
    sf::View camera = mWindow->getDefaultView();
    camera.move(-100.0f, 0.0f);
    mWindow->setView(camera);
    const sf::Image frame = DrawAndCapture();
    // World x appears at window x + 100, and the sprite spans world x 32 to 96. World 60 is cut
    // off, while 68 and 92 remain. A plane taken in window pixels would keep all three, since 160
    // is already past 64.
    EXPECT_EQ(frame.getPixel(100 + 60, 64), sf::Color::Black);
    EXPECT_EQ(frame.getPixel(100 + 68, 64), kRed);
    EXPECT_EQ(frame.getPixel(100 + 92, 64), kRed);
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
}

TEST_F(CSceneTest, AnimatedSpriteShowsTheFrameOfItsTime)
{
    QM_NEEDS_DISPLAY();
    // The return values are not needed: the calls write the files that the animation names by
    // path.
    MakeSolidImage(mDir, "red", kRed);
    MakeSolidImage(mDir, "blue", kBlue);
    MakeTestImage(mDir, "halves", 64, 64, [](unsigned x, unsigned) { return x < 32 ? kRed : kBlue; });
    // Each frame line starts with its duration in seconds and its image. The seventh number after
    // the image is the mirror flag, set only on the last frame.
    const std::string anims = mDir.Write("scene.anims", "t-scene-blink\n{\n"
                                                        "0.5 \"" + mDir / "red.png" + "\"\n"
                                                        "0.5 \"" + mDir / "blue.png" + "\"\n"
                                                        "0.5 \"" + mDir / "halves.png" + "\" 0 0 0 0 0 0 1\n"
                                                        "}\n");
    CAnimationManager* animations = CAnimationManager::GetSingleton();
    ASSERT_TRUE(animations->ReadFromFile(anims));
    CDisplayable* sprite = Displayable(50, nullptr, 1, 1);
    sprite->SetAnimation("t-scene-blink");
    ASSERT_NE(sprite->GetAnimationState(), nullptr);

    // No time has passed yet, so the first frame shows.
    EXPECT_EQ(DrawAndCapture().getPixel(64, 64), kRed);
    // The steps add up: 0.6 falls in the second frame (0.5 to 1.0), and the next 0.5 brings the
    // time to 1.1, in the third (1.0 to 1.5).
    animations->FrameStarted(0.6f);
    EXPECT_EQ(DrawAndCapture().getPixel(64, 64), kBlue);
    animations->FrameStarted(0.5f);  // the mirrored frame: blue on the left
    const sf::Image flipped = DrawAndCapture();
    EXPECT_EQ(flipped.getPixel(40, 64), kBlue);
    EXPECT_EQ(flipped.getPixel(88, 64), kRed);

    // A static image ends the animation and is not mirrored.
    sprite->SetStaticImage(mDir / "halves.png", -1, 0.0f);
    EXPECT_EQ(sprite->GetAnimationState(), nullptr);
    EXPECT_EQ(DrawAndCapture().getPixel(40, 64), kRed);
}

TEST_F(CSceneTest, AnimationFramesSizeTheSpriteByCentreAndSizeFactor)
{
    // A frame without a centre is fitted to the map unit, one with a centre keeps the proportions
    // of its image, and a size factor then shrinks that. The image is 128 by 32, so a square
    // result cannot be mistaken for a proportional one.
    QM_NEEDS_DISPLAY();
    MakeTestImage(mDir, "wide", 128, 32, [](unsigned, unsigned) { return kGreen; });
    const std::string image = mDir / "wide.png";
    const std::string anims = mDir.Write("sizes.anims", "t-size-whole\n{\n1 \"" + image + "\"\n}\n"
                                                        "t-size-centre\n{\n1 \"" + image + "\" 0 0 0 0 10 20\n}\n"
                                                        "t-size-half\n{\n1 \"" + image + "\" 0 0 0 0 10 20 0 32 32\n}\n");
    ASSERT_TRUE(CAnimationManager::GetSingleton()->ReadFromFile(anims));
    // At scale 2 the whole frame becomes 2 * 64 = 128 square, centred on the image's middle (64,
    // 16). With a centre given, 128 by 32 doubles to 256 by 64. The factor 32 halves that to 128
    // by 32. The centre stays in image pixels and is not scaled.
    const struct
    {
        const char* name;
        sf::Vector2f size;
        sf::Vector2f center;
    } cases[] = {
        {"t-size-whole", {128, 128}, {64, 16}},  // one map unit at scale 2
        {"t-size-centre", {256, 64}, {10, 20}},  // the image's pixels at scale 2
        {"t-size-half", {128, 32}, {10, 20}},
    };
    CDisplayable* sprite = Displayable(50, nullptr, 2, 2, 2.0f);
    for (const auto& c : cases) {
        sprite->SetAnimation(c.name);
        // The captured picture is not used; the draw is what brings the animation's frame onto the
        // sprite that the checks read.
        DrawAndCapture();
        EXPECT_EQ(sprite->GetSFSprite()->GetSubRect(), (IntRect{0, 0, 128, 32})) << c.name;
        EXPECT_EQ(sprite->GetSFSprite()->GetSize(), c.size) << c.name;
        EXPECT_EQ(sprite->GetSFSprite()->GetCenter(), c.center) << c.name;
    }
}

TEST_F(CSceneTest, FrameImageThatCannotBeHadIsWarnedAtEveryDraw)
{
    QM_NEEDS_DISPLAY();
    // lost.png is never written. Reading the animation file still succeeds, because the image is
    // only asked for when the sprite is drawn.
    const std::string anims = mDir.Write("lost.anims", "t-lost\n{\n1 \"" + mDir / "lost.png" + "\"\n}\n");
    ASSERT_TRUE(CAnimationManager::GetSingleton()->ReadFromFile(anims));
    CDisplayable* sprite = Displayable(50, MakeSolidImage(mDir, "red", kRed), 1, 1);
    sprite->SetAnimation("t-lost");
    const std::string warning = "warning: CDisplayable::Draw: animation: unable to obtain image `" + mDir / "lost.png" + "'\n";
    // Two draws show that the warning is repeated and not given just once. It is searched for
    // within the output, so other lines may surround it.
    for (int draw = 0; draw < 2; ++draw) {
        sf::Image frame;
        const std::string printed = CapturedStderr([&] { frame = DrawAndCapture(); });
        EXPECT_NE(printed.find(warning), std::string::npos) << printed;
        EXPECT_EQ(frame.getPixel(64, 64), kRed);  // the sprite as it was
    }
}

TEST_F(CSceneTest, ScreenSpritesIgnoreTheCameraAndLeaveItsViewInPlace)
{
    QM_NEEDS_DISPLAY();
    CHudSprite* hud = CDrawableManager::GetSingleton()->CreateHudSprite(5);
    mMade.push_back(hud);
    hud->GetSFSprite()->SetImage(MakeSolidImage(mDir, "blue", kBlue));
    // Without a position the sprite sits at the window's top left corner and covers pixels 0 to
    // 16.
    hud->GetSFSprite()->Resize(16, 16);
    // A world sprite at (1, 1), drawn after the screen sprite in the same frame.
    Displayable(0, MakeSolidImage(mDir, "red", kRed), 1, 1);

    // The view is 160 by 120 world pixels in a 320 by 240 window. The red sprite, 64 wide around
    // its centre, becomes 128 wide around (160, 120) and spans x 96 to 224.
    sf::View camera(sf::Vector2f(64.0f, 64.0f), sf::Vector2f(kWidth / 2.0f, kHeight / 2.0f));  // zoom 2 on (64, 64)
    mWindow->setView(camera);
    const sf::Image frame = DrawAndCapture();
    // Under the camera the blue sprite would span x 32 to 64 instead, leaving (2, 2) black.
    EXPECT_EQ(frame.getPixel(2, 2), kBlue);
    EXPECT_EQ(frame.getPixel(14, 14), kBlue);
    EXPECT_EQ(frame.getPixel(18, 18), sf::Color::Black);
    // The red square fills the middle 128 by 128 pixels of the window.
    EXPECT_EQ(frame.getPixel(kWidth / 2 - 60, kHeight / 2 - 60), kRed);
    EXPECT_EQ(frame.getPixel(kWidth / 2 - 68, kHeight / 2), sf::Color::Black);
    // The view has to be put back after the screen sprite: the red sprite, drawn later in the
    // frame, and the code that set the camera both depend on it.
    EXPECT_EQ(mWindow->getView().getCenter(), camera.getCenter());
    EXPECT_EQ(mWindow->getView().getSize(), camera.getSize());
}

TEST_F(CSceneTest, ScreenSpriteClipsByRectangleAndPlaneInWindowPixels)
{
    QM_NEEDS_DISPLAY();
    CHudSprite* bar = CDrawableManager::GetSingleton()->CreateHudSprite(5);
    mMade.push_back(bar);
    bar->GetSFSprite()->SetImage(MakeSolidImage(mDir, "green", kGreen));
    bar->GetSFSprite()->SetPosition(20, 20);
    // Here a is -1 and d is 60, so -x + 60 >= 0 keeps the left side.
    bar->SetClipPlane(-1.0, 0.0, 0.0, 60.0);  // x <= 60
    // The top edge has a fraction. Row 29 must be cut and row 31 kept; row 30, where rounding
    // decides, is left unchecked.
    bar->SetClipRect(Rect<float>{0.0f, 30.9f, 300.0f, 200.0f});
    const sf::Image frame = DrawAndCapture();
    EXPECT_EQ(frame.getPixel(40, 50), kGreen);
    // The sprite spans 20 to 84 both ways, so this pixel is black because of the plane, and the
    // one at row 29 because of the rectangle. Both clips work together.
    EXPECT_EQ(frame.getPixel(64, 50), sf::Color::Black);
    EXPECT_EQ(frame.getPixel(40, 29), sf::Color::Black);
    EXPECT_EQ(frame.getPixel(40, 31), kGreen);
}

TEST_F(CSceneTest, CloneShowsTheSameImageAndNothingElse)
{
    QM_NEEDS_DISPLAY();
    CHudSprite* original = CDrawableManager::GetSingleton()->CreateHudSprite(6);
    mMade.push_back(original);
    original->GetSFSprite()->SetImage(MakeSolidImage(mDir, "red", kRed));
    // Position and colour are changed so that a copy of either would be noticed: a copied position
    // would move the clone's red away from (10, 10), and a copied colour would make it invisible.
    // The original itself leaves no trace on the black frame.
    original->GetSFSprite()->SetPosition(200, 100);
    original->GetSFSprite()->SetColor(sf::Color(0, 0, 0, 0));
    CHudSprite* clone = CDrawableManager::GetSingleton()->CloneHudSprite(original, 2);
    mMade.push_back(clone);
    const sf::Image frame = DrawAndCapture();
    EXPECT_EQ(frame.getPixel(10, 10), kRed);
    EXPECT_EQ(frame.getPixel(210, 110), sf::Color::Black);
}

// What the text drew: the box of lit pixels and which of them are red or grey.
struct STextPixels
{
    // The box starts inside out, so the first lit pixel sets all four sides. A frame without text
    // keeps right at -1, which callers use to detect that nothing was drawn. Right and bottom are
    // one past the last lit pixel.
    Rect<int> box{1 << 20, 1 << 20, -1, -1};
    int redLeftOf = 1 << 20;  // smallest x of a red pixel
    int greyRightOf = -1;     // largest x of a grey (white on black) pixel
};

STextPixels ReadText(const sf::Image& frame)
{
    STextPixels pixels;
    for (unsigned y = 0; y < frame.getSize().y; ++y) {
        for (unsigned x = 0; x < frame.getSize().x; ++x) {
            const sf::Color c = frame.getPixel(x, y);
            // Very dark pixels count as background, which drops the faintest edges of smoothed
            // glyphs.
            if (c.r < 40 && c.g < 40 && c.b < 40)
                continue;
            const int ix = static_cast<int>(x), iy = static_cast<int>(y);
            pixels.box = Rect<int>{std::min(pixels.box.left, ix), std::min(pixels.box.top, iy),
                                   std::max(pixels.box.right, ix + 1), std::max(pixels.box.bottom, iy + 1)};
            // Having passed the test above, a pixel with almost no green or blue must have red of
            // at least 40. A pixel that is neither red nor grey still counts for the box.
            if (c.g < 20 && c.b < 20)
                pixels.redLeftOf = std::min(pixels.redLeftOf, ix);
            else if (std::abs(c.r - c.g) < 8 && std::abs(c.r - c.b) < 8)
                pixels.greyRightOf = std::max(pixels.greyRightOf, ix);
        }
    }
    return pixels;
}

TEST_F(CSceneTest, MultiColourTextDrawsInsideItsMeasuredBox)
{
    QM_NEEDS_DISPLAY();
    CHudStaticText* text = CDrawableManager::GetSingleton()->CreateHudStaticText(3);
    mMade.push_back(text);
    text->SetFont("data/GUI/verdana.ttf", 32);
    // The fractions are there on purpose: the measured box below starts at the whole pixel (20,
    // 30).
    text->SetPosition(20.7f, 30.2f);
    CMultiColorString* string = text->GetMultiColorString();
    string->SetText(L"HH" + CMultiColorString::NextColor(sf::Color(255, 0, 0, 255)) + L"HH");
    // The camera looks elsewhere; the text stays in window pixels.
    mWindow->setView(sf::View(sf::Vector2f(1000.0f, 1000.0f), sf::Vector2f(100.0f, 100.0f)));

    const STextPixels drawn = ReadText(DrawAndCapture());
    const Rect<float> measured = string->GetRect();
    EXPECT_FLOAT_EQ(measured.left, 20.0f);
    EXPECT_FLOAT_EQ(measured.top, 30.0f);
    // If nothing was drawn, right is -1 and the comparisons below would mean little.
    ASSERT_GT(drawn.box.right, drawn.box.left);
    EXPECT_GE(drawn.box.left, 20);
    EXPECT_LT(drawn.box.left, 26);  // H starts near its pen position
    EXPECT_GE(drawn.box.top, 30);
    EXPECT_LE(drawn.box.bottom, measured.bottom);
    EXPECT_LE(drawn.box.right, measured.right);
    // Grey letters first, red ones after them, split where the third H begins.
    const float third = 20.0f + string->GetGeometry()[2 * 6].position.x;
    // The index 2 * 6 skips two glyphs of six vertices each; the colour change adds none. Vertex
    // positions are relative to the text, hence the added 20. One pixel of slack allows for
    // smoothed edges.
    EXPECT_LT(drawn.greyRightOf, third + 1);
    EXPECT_GE(drawn.redLeftOf, third - 1);
    // These two make sure both colours were seen at all: with the starting values -1 and 1 << 20
    // the split checks above would pass on their own.
    EXPECT_GT(drawn.greyRightOf, 20);
    EXPECT_LT(drawn.redLeftOf, drawn.box.right);
}

TEST_F(CSceneTest, TextClipRectangleCutsItsGlyphs)
{
    QM_NEEDS_DISPLAY();
    CHudStaticText* text = CDrawableManager::GetSingleton()->CreateHudStaticText(3);
    mMade.push_back(text);
    text->SetFont("data/GUI/verdana.ttf", 40);
    text->GetMultiColorString()->SetText(L"HHHHHH");
    text->SetPosition(0, 0);
    // The bottom equals the window's height, so only the right edge at 50 can cut the text.
    text->SetClipRect(0, 0, 50, 240);
    const STextPixels drawn = ReadText(DrawAndCapture());
    ASSERT_GT(drawn.box.right, 0);
    EXPECT_LE(drawn.box.right, 50);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

// The three ways the cache lets go of a resource.
const struct
{
    const char* name;
    // Takes the name under which the resource is cached. Only DropResource uses it; the other two
    // ignore it so that one loop can run all three.
    std::function<void(const std::string&)> drop;
} kDrops[] = {
    {"DropResource", [](const std::string& name) { System::Resource::CResourceManager::GetSingleton()->DropResource(name); }},
    {"Clear", [](const std::string&) { System::Resource::CResourceManager::GetSingleton()->Clear(); }},
    {"DropResourcesByGid", [](const std::string&) { System::Resource::CResourceManager::GetSingleton()->DropResourcesByGid(0); }},
};

TEST_F(CSceneTest, SpriteWhoseImageWasDroppedDrawsAsAnImagelessOne)
{
    QM_NEEDS_DISPLAY();
    for (const auto& way : kDrops) {
        CHudSprite* hud = CDrawableManager::GetSingleton()->CreateHudSprite(5);
        mMade.push_back(hud);
        hud->GetSFSprite()->SetImage(MakeSolidImage(mDir, "red", kRed));
        // Tinting multiplies the channels: (255, 0, 0) by (0, 255, 0) gives (0, 0, 0), so black
        // means the image is in use and green means it is gone.
        hud->GetSFSprite()->SetColor(kGreen);  // tints the image; alone, it is the colour drawn
        const sf::Image before = DrawAndCapture();
        EXPECT_EQ(before.getPixel(10, 10), sf::Color::Black) << way.name;  // red tinted green

        // The cache knows the image by its full path. The sprite is not told directly, yet must no
        // longer hold the image afterwards.
        way.drop(mDir / "red.png");
        EXPECT_EQ(hud->GetSFSprite()->GetImage(), nullptr) << way.name;
        const sf::Image after = DrawAndCapture();
        EXPECT_EQ(after.getPixel(10, 10), kGreen) << way.name;
        EXPECT_EQ(after.getPixel(70, 70), sf::Color::Black) << way.name;  // still 64 by 64
        // Destroyed within the loop, as a green square left behind would cover the next round's
        // sprite. The entry removed from mMade is this one, since it was added last.
        CDrawableManager::GetSingleton()->DestroyDrawable(hud);
        mMade.pop_back();
    }
}

TEST_F(CSceneTest, TextWhoseFontWasDroppedDrawsNothing)
{
    QM_NEEDS_DISPLAY();
    for (const auto& way : kDrops) {
        CHudStaticText* text = CDrawableManager::GetSingleton()->CreateHudStaticText(3);
        mMade.push_back(text);
        text->SetFont("data/GUI/verdana.ttf", 32);
        text->GetMultiColorString()->SetText(L"HH");
        // A failed assertion leaves the test here with the text still in mMade, so TearDown
        // destroys it.
        ASSERT_GT(ReadText(DrawAndCapture()).box.right, 0) << way.name;

        // Fonts are cached by path and size together, so the name needs the same 32 that SetFont
        // was given.
        way.drop("data/GUI/verdana.ttf:32");
        // -1 is the untouched box: no pixel was lit.
        EXPECT_EQ(ReadText(DrawAndCapture()).box.right, -1) << way.name;
        EXPECT_EQ(text->GetMultiColorString()->GetFont(), nullptr) << way.name;
        text->SetFont("data/GUI/verdana.ttf", 32);  // asking again loads it afresh
        EXPECT_GT(ReadText(DrawAndCapture()).box.right, 0) << way.name;
        CDrawableManager::GetSingleton()->DestroyDrawable(text);
        mMade.pop_back();
    }
}

}  // namespace
