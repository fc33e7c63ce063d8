/*
 * Pins the shaping function to worked values, then draws repeatedly from the shared generator to
 * check that results stay between 0.00001 and 0.99999.
 */
#include "Utils/CRand.h"

#include <gtest/gtest.h>

TEST(CRand, ShapeMovesTowardsTheEdgeOfTheDrawnSide)
{
    const struct
    {
        float mode, uniform, expected;
    } cases[] = {
        {0.5f, 0.5f, 0.5f * 0.1f + 0.99999f * 0.9f},  // upper side, r = 0
        {0.5f, 0.0f, 0.5f},                           // lower side, r = 1: d clamps to 0
        {0.0f, 0.5f, 0.00001f + (0.99999f - 0.00001f) * (0.1f / (0.5f / 0.99999f + 0.1f) - 0.1f)},
        {2.0f, 0.99999f, 0.99999f},  // mode clamped to 0.99999, draw on the upper side
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CRand::Shape(c.mode, c.uniform), c.expected, 1e-5f) << c.mode << " " << c.uniform;
}

TEST(CRand, RndfStaysInsideItsRange)
{
    CRand* random = CRand::GetSingleton();
    // Modes below 0 and above 1 are included because even an out-of-range mode must give a result
    // inside the bounds.
    for (float mode : {-1.0f, 0.0f, 0.3f, 0.5f, 1.0f, 2.0f}) {
        for (int i = 0; i < 200; ++i) {
            float r = random->Rndf(mode);
            EXPECT_GE(r, 0.00001f);
            EXPECT_LE(r, 0.99999f);
        }
    }
}
