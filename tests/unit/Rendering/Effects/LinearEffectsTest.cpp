// Lightning bolts and straight beams: the bolt's shape by length, fading,
// drawing without failing, and one shared texture however many bolts come and go.
#include "../../Support/Display.h"
#include "Rendering/Effects/LinearEffects/CLightning.h"
#include "Rendering/Effects/LinearEffects/CStraightLightning.h"

#include "../RenderingTestSupport.h"
#include "Rendering/CDrawableManager.h"
#include "Utils/CRand.h"

#include <SFML/Graphics/Texture.hpp>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <gtest/gtest.h>
#include <memory>

namespace {

class LinearEffectsTest : public CWindowTest
{
};

TEST_F(LinearEffectsTest, BoltShapeFollowsItsLength)
{
    QM_NEEDS_DISPLAY();
    CRand::GetSingleton();
    srand(7);
    // Under 10 pixels: one straight line, for each bolt.
    CLightning shortBolt(sf::Vector2f(10, 10), sf::Vector2f(15, 13), 1.0f, 1, 1, 1);
    ASSERT_EQ(shortBolt.GetBoltA().size(), 1u);
    EXPECT_FLOAT_EQ(shortBolt.GetBoltA().front().x2, 15.0f);
    EXPECT_EQ(shortBolt.GetBoltB().size(), 1u);
    for (int i = 0; i < 20; ++i) {
        // 15 pixels: one pass, two halves and perhaps a branch; 20: two passes.
        CLightning one(sf::Vector2f(0, 0), sf::Vector2f(15, 0), 1.0f, 1, 1, 1);
        EXPECT_GE(one.GetBoltA().size(), 2u);
        EXPECT_LE(one.GetBoltA().size(), 3u);
        EXPECT_LE(std::abs(one.GetBoltA().front().y2), 32.0f);
        CLightning two(sf::Vector2f(0, 0), sf::Vector2f(20, 0), 1.0f, 1, 1, 1);
        EXPECT_GE(two.GetBoltA().size(), 4u);
        EXPECT_LE(two.GetBoltA().size(), 9u);
    }
}

// A bolt to a far point: 30,000 and 100,000 map units away, past what an int
// holds, and no point at all. Each shape stays within the piece limit and is
// made at once; the passes still run up to it.
TEST_F(LinearEffectsTest, FarBoltsStayWithinThePieceLimit)
{
    QM_NEEDS_DISPLAY();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        sf::Vector2f to;
        size_t fewest;
    } cases[] = {{{1.92e6f, 1.92e6f}, CLightning::MAX_PIECES / 3},
                 {{6.4e6f, 6.4e6f}, CLightning::MAX_PIECES / 3},
                 {{3.0e38f, 0.0f}, CLightning::MAX_PIECES / 3},
                 {{inf, 0.0f}, CLightning::MAX_PIECES / 3},
                 {{std::nanf(""), 5.0f}, 1}};
    for (const auto& c : cases) {
        CLightning bolt(sf::Vector2f(0, 0), c.to, 1.0f, 1, 1, 1);
        for (int reshape = 0; reshape < 3; ++reshape) {
            EXPECT_LE(bolt.GetBoltA().size(), CLightning::MAX_PIECES) << c.to.x;
            EXPECT_LE(bolt.GetBoltB().size(), CLightning::MAX_PIECES) << c.to.x;
            EXPECT_GE(bolt.GetBoltA().size(), c.fewest) << c.to.x;
            bolt.Animate(0.05f);
        }
    }
    CLightning drawn(sf::Vector2f(100, 100), sf::Vector2f(1.92e6f, 1.92e6f), 1.0f, 1, 1, 1);
    DrawAndCapture();
}

TEST_F(LinearEffectsTest, BoltAFadesAndReshapesBeamFades)
{
    QM_NEEDS_DISPLAY();
    CLightning bolt(sf::Vector2f(0, 0), sf::Vector2f(300, 0), 0.5f, 1, 1, 1);
    const float firstMid = bolt.GetBoltA().front().y2;
    bolt.Animate(0.25f);
    EXPECT_FLOAT_EQ(bolt.GetIntensity(), 0.5f);
    EXPECT_NE(bolt.GetBoltA().front().y2, firstMid);
    bolt.Animate(0.5f);
    EXPECT_FLOAT_EQ(bolt.GetIntensity(), 0.0f);

    CStraightLightning beam(sf::Vector2f(5, 5), sf::Vector2f(5, 5), 6.4f, 1.0f, 1, 0, 0, 0.75f);
    beam.Animate(0.5f);
    EXPECT_FLOAT_EQ(beam.GetAlpha(), 0.25f);
    beam.Animate(0.5f);
    EXPECT_FLOAT_EQ(beam.GetAlpha(), 0.0f);
    // A beam of no length draws a quad of no width and does not fail.
    DrawAndCapture();
}

// A texture made per bolt would push the next free texture name up by one for
// each; shared textures leave it where it was.
TEST_F(LinearEffectsTest, TextureCountStaysFlatOverAThousandBolts)
{
    QM_NEEDS_DISPLAY();
    auto nextTextureName = [] {
        sf::Texture probe;
        probe.create(1, 1);
        return probe.getNativeHandle();
    };
    // Images get their textures when first drawn, so the warm-up draws.
    {
        CLightning warm(sf::Vector2f(0, 0), sf::Vector2f(100, 100), 1.0f, 1, 1, 1);
        CStraightLightning warmBeam(sf::Vector2f(0, 0), sf::Vector2f(100, 100), 6.4f, 1.0f, 1, 1, 1, 1);
        CDrawableManager::GetSingleton()->DrawFrame(nullptr);
    }
    const unsigned before = nextTextureName();
    for (int i = 0; i < 1000; ++i) {
        auto bolt = std::make_unique<CLightning>(sf::Vector2f(0, 0), sf::Vector2f(50, 80), 1.0f, 1, 1, 1);
        auto beam = std::make_unique<CStraightLightning>(sf::Vector2f(0, 0), sf::Vector2f(50, 80), 6.4f, 1.0f, 1, 1,
                                                         1, 1);
        if (i % 100 == 0)
            CDrawableManager::GetSingleton()->DrawFrame(nullptr);
    }
    EXPECT_LE(nextTextureName(), before + 2);
}

TEST_F(LinearEffectsTest, BoltsDrawTheirColourBetweenTheirEnds)
{
    QM_NEEDS_DISPLAY();
    CLightning bolt(sf::Vector2f(160, 20), sf::Vector2f(160, 220), 1.0f, 0.0f, 0.0f, 1.0f);
    mWindow->setView(sf::View(sf::FloatRect(0, 0, kWidth, kHeight)));
    const sf::Image picture = DrawAndCapture();
    unsigned blue = 0;
    for (unsigned y = 0; y < kHeight; ++y) {
        for (unsigned x = 0; x < kWidth; ++x) {
            const sf::Color c = picture.getPixel(x, y);
            if (c.b > 100 && c.r < 60)
                ++blue;
        }
    }
    EXPECT_GT(blue, 200u);
}

}  // namespace
