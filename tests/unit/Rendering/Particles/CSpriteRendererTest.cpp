// The particle renderer: its file, the shared sprite's sub-rectangle changes,
// particles it never draws, and what reaches the window.
#include "../../Support/Display.h"
#include "Rendering/Particles/CSpriteRenderer.h"

#include "../../Support/ScratchDir.h"
#include "../../Support/StderrCapture.h"
#include "../RenderingTestSupport.h"
#include "Rendering/Particles/CParticle.h"

#include <gtest/gtest.h>
#include <vector>

using part::CParticle;
using part::renderer::CSpriteRenderer;

namespace {

// Checks the shared sprite renderer from its XML file to the pixels in a window. Loading appends
// rectangles to a table, and a particle's texture index picks one of them. Render collects quads
// and counts how often the index changes, and Flush draws them to the window and empties the
// batch. The renderer is a singleton, so the table, the counters and the last index carry over
// from one call to the next within a test.
const char* const kRenderer = R"(<root type="particle-renderer">
  <spriterenderer images="missing.png">
    <img x-offset="0" y-offset="0" w="4" h="4"/><img x-offset="4" y-offset="0" w="4" h="8"/>
  </spriterenderer></root>)";

// Builds a particle that the renderer will accept if its index is in the table: life must be above
// zero, as dead ones are skipped. Size keeps its default unless a test sets it.
CParticle Live(float x, float y, int texture)
{
    CParticle p;
    p.x = x;
    p.y = y;
    p.life = 1.0f;
    p.texture = texture;
    p.color = sf::Color(255, 255, 255, 255);
    return p;
}

TEST(CSpriteRendererTest, ReadsRectanglesBehindEarlierOnesAndRefusesOtherFiles)
{
    ScratchDir dir;
    CSpriteRenderer* renderer = CSpriteRenderer::GetSingleton();
    EXPECT_FALSE(renderer->LoadConfiguration(dir.Write("wrong.xml", "<root type=\"particles\"/>")));
    EXPECT_FALSE(renderer->LoadConfiguration(dir / "none.xml"));
    const std::string path = dir.Write("renderer.xml", kRenderer);
    ASSERT_TRUE(renderer->LoadConfiguration(path));  // the image is missing: still read
    // An img directly under the root is read as well, and it lands behind the two loaded before,
    // giving three.
    ASSERT_TRUE(renderer->LoadConfiguration(dir.Write("root.xml", R"(<root type="particle-renderer">
        <img x-offset="8" y-offset="2" w="3"/></root>)")));
    const std::vector<IntRect>& rects = renderer->GetRectangles();
    ASSERT_EQ(rects.size(), 3u);
    // Rectangles are stored as left, top, right, bottom: offset 4,0 with size 4 by 8 becomes
    // 4,0,8,8.
    EXPECT_EQ(rects[1], (IntRect{4, 0, 8, 8}));
    // The missing h counts as zero, so bottom equals top.
    EXPECT_EQ(rects[2], (IntRect{8, 2, 11, 2}));
    EXPECT_EQ(renderer->GetImage(), nullptr);
}

TEST(CSpriteRendererTest, RectanglesPastTheIntRangeAreHeldWithALineNamingTheFile)
{
    ScratchDir dir;
    CSpriteRenderer* renderer = CSpriteRenderer::GetSingleton();
    // The table may already hold entries, so the new ones are found relative to this size.
    const size_t before = renderer->GetRectangles().size();
    std::string err = StderrOf([&] {
        // A failed ASSERT leaves only the lambda, not the test; the size check below stops the
        // test in that case.
        ASSERT_TRUE(renderer->LoadConfiguration(dir.Write("huge.xml", R"(<root type="particle-renderer">
            <img x-offset="2147483647" y-offset="-2147483648" w="2147483647" h="-2147483648"/>
            <img x-offset="1" y-offset="2" w="3" h="4"/></root>)")));
    });
    const std::vector<IntRect>& rects = renderer->GetRectangles();
    ASSERT_EQ(rects.size(), before + 2);
    const int edge = 1 << 24;
    // Offsets and sizes are each held to plus or minus 16777216 before they are added, so right is
    // 33554432 and the sum cannot overflow an int. The normal rectangle after it is untouched.
    EXPECT_EQ(rects[before], (IntRect{edge, -edge, 2 * edge, -2 * edge}));
    EXPECT_EQ(rects[before + 1], (IntRect{1, 2, 4, 6}));
    EXPECT_NE(err.find("huge.xml, line 2: a particle image rectangle reaches past"), std::string::npos) << err;
}

TEST(CSpriteRendererTest, SubRectangleChangesOnlyWithTheTextureIndex)
{
    ScratchDir dir;
    CSpriteRenderer* renderer = CSpriteRenderer::GetSingleton();
    ASSERT_TRUE(renderer->LoadConfiguration(dir.Write("renderer.xml", kRenderer)));
    // Two systems one after the other, all of index 1: set once.
    const std::vector<CParticle> first = {Live(1, 1, 1), Live(2, 2, 1)};
    const std::vector<CParticle> second = {Live(3, 3, 1)};
    renderer->Render(first.data(), 2);
    renderer->Render(second.data(), 1);
    EXPECT_EQ(renderer->GetSubRectChanges(), 1u);
    std::vector<CParticle> mixed = {Live(0, 0, 0), Live(0, 0, 1), Live(0, 0, 0)};
    renderer->Render(mixed.data(), 3);
    // The last index was 1, so the run 0, 1, 0 adds three changes to the first one. The quads add
    // up as 2 + 1 + 3 = 6, since nothing has been flushed.
    EXPECT_EQ(renderer->GetSubRectChanges(), 4u);
    EXPECT_EQ(renderer->GetBatchedQuads(), 6u);
}

TEST(CSpriteRendererTest, DeadParticlesAndIndicesOutsideTheTableAreNotDrawn)
{
    ScratchDir dir;
    CSpriteRenderer* renderer = CSpriteRenderer::GetSingleton();
    ASSERT_TRUE(renderer->LoadConfiguration(dir.Write("renderer.xml", kRenderer)));
    // Valid indices are 0 and 1, so these are one past the end, one below the start, and a good
    // index whose life is set to zero next.
    std::vector<CParticle> particles = {Live(0, 0, 2), Live(0, 0, -1), Live(0, 0, 0)};
    particles[2].life = 0.0f;
    renderer->Render(particles.data(), 3);
    EXPECT_EQ(renderer->GetBatchedQuads(), 0u);
    EXPECT_EQ(renderer->GetSubRectChanges(), 0u);
}

// Adds nothing to the window fixture; it gives these tests a suite name of their own.
class CSpriteRendererWindowTest : public CWindowTest
{
};

TEST_F(CSpriteRendererWindowTest, ParticlesShowAtTheirPixelsInTheirColour)
{
    QM_NEEDS_DISPLAY();
    CSpriteRenderer* renderer = CSpriteRenderer::GetSingleton();
    ASSERT_TRUE(renderer->LoadConfiguration(mDir.Write("renderer.xml", kRenderer)));
    // No image: the quads are drawn in the particles' colour.
    CParticle red = Live(100, 80, 1);
    red.size = 4.0f;  // 16 by 32 pixels
    red.color = sf::Color(255, 0, 0, 255);
    CParticle faded = Live(200, 80, 0);
    faded.size = 4.0f;
    // With alpha blending an alpha of zero must leave the black background as it is, even though
    // the quad is drawn.
    faded.color = sf::Color(0, 255, 0, 0);
    mWindow->clear(sf::Color::Black);
    renderer->SetBlendMode(part::BLEND_ALPHA);
    renderer->Render(&red, 1);
    renderer->Render(&faded, 1);
    renderer->Flush(*mWindow);
    const sf::Image shot = Capture();
    EXPECT_EQ(shot.getPixel(100, 80), sf::Color(255, 0, 0));
    // The quad is centred on the position, covering x 92 to 108 and y 64 to 96. This point is
    // inside only with the 4 by 8 rectangle of index 1; the 4 by 4 one would end at y 88. The next
    // check, x 110, is just outside.
    EXPECT_EQ(shot.getPixel(106, 94), sf::Color(255, 0, 0));
    EXPECT_EQ(shot.getPixel(110, 80), sf::Color::Black);
    EXPECT_EQ(shot.getPixel(200, 80), sf::Color::Black);
    EXPECT_EQ(renderer->GetBatchedQuads(), 0u);
}

}  // namespace
