// Debug shapes drawn into a window under the virtual display: outlines in their
// class colours at their map positions, lifetimes in logic steps.
#include "../Support/Display.h"
#include "Rendering/CPrimitivesDrawer.h"

#include "../Support/StderrCapture.h"
#include "RenderingTestSupport.h"

#include <SFML/Graphics/RenderWindow.hpp>

namespace {

// The drawer is a singleton that holds its shapes from test to test, so each test empties it both
// before and after itself.
class CPrimitivesDrawerTest : public CWindowTest
{
protected:
    void SetUp() override
    {
        // The window comes first because draining draws into it. TearDown goes the other way round
        // and drains while the window still exists.
        CWindowTest::SetUp();
        Quietly([&] { mDrawer = CPrimitivesDrawer::GetSingleton(); });
        Drain();
    }
    void TearDown() override
    {
        Drain();
        CWindowTest::TearDown();
    }
    // Ends every shape left by an earlier test.
    void Drain()
    {
        // Passing time only runs lifetimes down; shapes are removed by Draw, after they have been
        // shown one last time. Both calls are needed, in this order, and a billion seconds is
        // beyond any lifetime used here.
        mDrawer->FrameStarted(1e9f);
        mDrawer->Draw(mWindow);
        ASSERT_EQ(mDrawer->GetShapeCount(), 0u);
    }
    // Only the drawer: other tests may leave drawables in the list whose images
    // the cache has dropped since.
    sf::Image DrawAndCapture()
    {
        // Black is the background that the dark pixels in the checks are compared with.
        mWindow->clear(sf::Color::Black);
        mDrawer->Draw(mWindow);
        return Capture();
    }
    // How many pixels of the frame have that colour.
    static int CountColor(const sf::Image& frame, const sf::Color& color)
    {
        int count = 0;
        // Only exact matches count, so a blended or smoothed pixel would be missed.
        for (unsigned y = 0; y < frame.getSize().y; ++y)
            for (unsigned x = 0; x < frame.getSize().x; ++x)
                count += frame.getPixel(x, y) == color;
        return count;
    }

    CPrimitivesDrawer* mDrawer = nullptr;
};

TEST_F(CPrimitivesDrawerTest, BuiltInClassesAndNewOnes)
{
    QM_NEEDS_DISPLAY();
    // name | colour
    const std::pair<const char*, sf::Color> builtIn[] = {
        {"", sf::Color::Red},          {"explosion", sf::Color::Blue}, {"region", sf::Color::Green},
        {"region-hl", sf::Color::Red}, {"red-line", sf::Color::Red},   {"blue-line", sf::Color::Blue}};
    for (const auto& [name, color] : builtIn) {
        const CPrimitiveClass* cls = mDrawer->GetClass(name);
        EXPECT_EQ(cls->mName, name);
        EXPECT_EQ(cls->mColor, color) << name;
        EXPECT_FLOAT_EQ(cls->mLifetime, 0.5f) << name;
    }
    // An unknown name makes a class with black and half a second. The second request must find
    // that same object, so settings made through the pointer last.
    CPrimitiveClass* made = mDrawer->GetClass("test-new-class");
    EXPECT_EQ(made, mDrawer->GetClass("test-new-class"));
    EXPECT_EQ(made->mColor, sf::Color::Black);
    EXPECT_FLOAT_EQ(made->mLifetime, 0.5f);
    EXPECT_EQ(mDrawer->GetZIndex(), CPrimitivesDrawer::kLayer);
}

TEST_F(CPrimitivesDrawerTest, RectangleOutlineKeepsToItsCorners)
{
    QM_NEEDS_DISPLAY();
    // The corners are given in reverse order, lower right first. In pixels the area runs from (64,
    // 64) to (128, 192), and the outline stays inside it: columns 64 and 127, rows 64 and 191.
    // Columns 63 and 128 stay black.
    mDrawer->DrawRect(sf::Vector2f(2.0f, 3.0f), sf::Vector2f(1.0f, 1.0f), 1.0f);
    const sf::Image frame = DrawAndCapture();
    // pixel | lit
    const std::tuple<unsigned, unsigned, bool> pixels[] = {
        {64, 64, true},   {127, 191, true}, {64, 120, true},  {127, 120, true}, {96, 64, true},
        {96, 191, true},  {96, 128, false}, {63, 120, false}, {128, 120, false}, {96, 63, false},
        {96, 192, false},
    };
    for (const auto& [x, y, lit] : pixels)
        EXPECT_EQ(frame.getPixel(x, y), lit ? sf::Color::Red : sf::Color::Black) << x << "," << y;
}

TEST_F(CPrimitivesDrawerTest, LinesAndCirclesInTheirClassColours)
{
    QM_NEEDS_DISPLAY();
    // From pixel (32, 32) to (288, 32), exactly on the edge between rows 31 and 32. Which of the
    // two lights up is left to the graphics driver.
    mDrawer->DrawLine(mDrawer->GetClass("red-line"), sf::Vector2f(0.5f, 0.5f), sf::Vector2f(4.5f, 0.5f), 1.0f);
    // Runs down x = 32 from y = 96 to 224, which is 128 pixels and the blue count expected below.
    // It does not cross the other shapes, so no blue is covered.
    mDrawer->DrawLine(mDrawer->GetClass("blue-line"), sf::Vector2f(0.5f, 1.5f), sf::Vector2f(0.5f, 3.5f), 1.0f);
    // A radius of half a map unit is 32 pixels, so the outline passes through (160, 160) on the
    // left and (192, 128) at the top.
    mDrawer->DrawCircle(mDrawer->GetClass("region"), sf::Vector2f(3.0f, 2.5f), 0.5f, 1.0f);
    const sf::Image frame = DrawAndCapture();
    // A one-pixel line through pixel edges lights one of the two rows beside them.
    EXPECT_TRUE(frame.getPixel(100, 31) == sf::Color::Red || frame.getPixel(100, 32) == sf::Color::Red);
    EXPECT_EQ(frame.getPixel(100, 29), sf::Color::Black);
    EXPECT_EQ(frame.getPixel(100, 34), sf::Color::Black);
    EXPECT_TRUE(frame.getPixel(31, 150) == sf::Color::Blue || frame.getPixel(32, 150) == sf::Color::Blue);
    EXPECT_EQ(frame.getPixel(29, 150), sf::Color::Black);
    EXPECT_EQ(CountColor(frame, sf::Color::Blue), 128);
    // The circle around (192, 160): only its outline, the centre stays dark.
    EXPECT_EQ(frame.getPixel(192, 160), sf::Color::Black);
    EXPECT_EQ(frame.getPixel(160, 160), sf::Color::Green);
    EXPECT_EQ(frame.getPixel(192, 128), sf::Color::Green);
    // The circumference is about 201 pixels. The lower bound leaves room for how the driver steps
    // along the curve but fails if large parts are missing.
    EXPECT_GT(CountColor(frame, sf::Color::Green), 150);
}

TEST_F(CPrimitivesDrawerTest, ZeroLifetimeIsDrawnExactlyOnce)
{
    QM_NEEDS_DISPLAY();
    // Two shapes end in the same draw, so removing one must not make the drawer skip or keep the
    // other.
    mDrawer->DrawRect(sf::Vector2f(1.0f, 1.0f), sf::Vector2f(2.0f, 2.0f), 0.0f);
    mDrawer->DrawRect(sf::Vector2f(3.0f, 1.0f), sf::Vector2f(4.0f, 2.0f), 0.0f);
    EXPECT_EQ(DrawAndCapture().getPixel(64, 64), sf::Color::Red);
    EXPECT_EQ(mDrawer->GetShapeCount(), 0u);
    // Without any call to FrameStarted the second frame is empty: drawing alone ends a shape of
    // lifetime 0.
    EXPECT_EQ(CountColor(DrawAndCapture(), sf::Color::Red), 0);
}

TEST_F(CPrimitivesDrawerTest, ClassLifetimeRunsOutAfterTwentySteps)
{
    QM_NEEDS_DISPLAY();
    // A negative lifetime stands for that of the class, 0.5 seconds, which is 20 steps of 0.025.
    mDrawer->DrawCircle(sf::Vector2f(2.0f, 2.0f), 1.0f, -1.0f);
    for (int step = 0; step < 19; ++step)
        mDrawer->FrameStarted(0.025f);
    // After 19 steps 0.475 seconds have passed and the shape stays. This extra draw also shows
    // that drawing does not shorten a lifetime.
    mDrawer->Draw(mWindow);
    EXPECT_EQ(mDrawer->GetShapeCount(), 1u);
    mDrawer->FrameStarted(0.025f);
    // The 20th step uses up the lifetime, but removal waits for the draw, so the shape is still
    // seen once.
    EXPECT_GT(CountColor(DrawAndCapture(), sf::Color::Red), 0);  // its last frame
    EXPECT_EQ(mDrawer->GetShapeCount(), 0u);
}

TEST_F(CPrimitivesDrawerTest, LifetimesRunOnlyWhileFrozenOrRunning)
{
    QM_NEEDS_DISPLAY();
    // variant | stepped
    const std::pair<EPauseVariant, bool> variants[] = {{EPV_PAUSED, false},     {EPV_CONSOLE, false},
                                                       {EPV_FROZEN, true},      {EPV_PAUSE_MENU, false},
                                                       {EPV_LOADING, false}};
    // Of these five variants only EPV_FROZEN answers true; under the other four, shapes keep the
    // lifetime they had when the pause began.
    for (const auto& [variant, stepped] : variants)
        EXPECT_EQ(mDrawer->FramesDuringPause(variant), stepped) << variant;
}

}  // namespace
