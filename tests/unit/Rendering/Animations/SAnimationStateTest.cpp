// Play-state timing: the frame shown at a time, looping, resting at the end,
// speed, stop and rewind.
#include "Rendering/Animations/SAnimationState.h"

#include "Rendering/Animations/SAnimation.h"

#include <gtest/gtest.h>

namespace {

// Frames "f0" to "f(n-1)", each lasting the given durations.
SAnimation MakeAnimation(std::initializer_list<float> durations)
{
    SAnimation animation;
    // Frames store the time at which they end, so the durations are summed up: 0.25, 0.25, 0.5
    // give the ends 0.25, 0.5 and 1.0.
    float end = 0.0f;
    int index = 0;
    for (float duration : durations) {
        end += duration;
        animation.frames.push_back(STimedAnimationFrame{
            end, SAnimationFrame("f" + std::to_string(index++), IntRect(), sf::Vector2f(), false, sf::Vector2i())});
    }
    return animation;
}

TEST(SAnimationStateTest, ShowsTheFirstFrameWhoseEndIsNotBeforeTheTime)
{
    // A time equal to an end still shows that frame: 0.25 gives f0 and 0.26 gives f1. Times before
    // the start show the first frame, times past the end the last. The boundary values are exact
    // in binary, so rounding cannot tip them over.
    SAnimation animation = MakeAnimation({0.25f, 0.25f, 0.5f});
    SAnimationState state(&animation);
    const struct
    {
        float time;
        const char* frame;
    } cases[] = {{-1.0f, "f0"}, {0.0f, "f0"}, {0.25f, "f0"}, {0.26f, "f1"}, {0.5f, "f1"},
                 {0.75f, "f2"}, {1.0f, "f2"}, {7.0f, "f2"}};
    for (const auto& c : cases) {
        state.time = c.time;
        EXPECT_EQ(state.GetCurrentFrame().image, c.frame) << c.time;
    }
}

TEST(SAnimationStateTest, AnimationsWithoutOrWithOneFrame)
{
    SAnimation empty;
    SAnimationState none(&empty);
    EXPECT_EQ(none.GetCurrentFrame().image, "NULL_ANIMATION");
    // The address is compared too, because the answer must be the shared null frame and not a copy
    // of it.
    EXPECT_EQ(&none.GetCurrentFrame(), &gNullFrame);
    // With a length of zero there is nothing to wrap around, so the time must stay at 0.
    none.AddTime(1.0f);
    EXPECT_EQ(none.time, 0.0f);

    SAnimation single = MakeAnimation({0.5f});
    SAnimationState one(&single);
    one.time = 3.0f;
    EXPECT_EQ(one.GetCurrentFrame().image, "f0");
}

TEST(SAnimationStateTest, AddTimeLoopsOrRestsAtTheEnd)
{
    SAnimation animation = MakeAnimation({0.25f, 0.25f});  // length 0.5
    // The first case wraps, 0.375 + 0.25 - 0.5 = 0.125. In the second the sum of 1.0 is exactly
    // two lengths and ends on 0.5. For 1e30, taking off one length at a time would never change
    // the float, so a loop doing that would not finish.
    const struct
    {
        float start;
        float step;
        float speed;
        bool loop;
        float expected;
    } cases[] = {
        {0.375f, 0.25f, 1.0f, true, 0.125f},
        {0.375f, 0.625f, 1.0f, true, 0.5f},  // a whole number of lengths lands on the end, not 0
        {0.375f, 0.625f, 1.0f, false, 0.5f},
        {0.0f, 0.1f, 2.0f, true, 0.2f},
        {0.0f, 0.1f, 0.0f, true, 0.0f},
        {0.1f, 0.5f, -1.0f, true, -0.4f},  // backwards has no lower bound
        {0.0f, 1e30f, 1.0f, true, 0.5f},   // a huge step must not spin
    };
    for (const auto& c : cases) {
        SAnimationState state(&animation);
        state.time = c.start;
        state.speed = c.speed;
        state.loop = c.loop;
        state.AddTime(c.step);
        EXPECT_GT(state.time, c.expected - 1e-6f) << c.start << " + " << c.step;
        EXPECT_LT(state.time, c.expected + 1e-6f) << c.start << " + " << c.step;
        // This bound has no tolerance: the time may not pass the length even by a rounding error.
        EXPECT_LE(state.time, 0.5f);
    }
}

TEST(SAnimationStateTest, StopKeepsTheTimeAndRewindTakesAFraction)
{
    SAnimation animation = MakeAnimation({0.5f, 1.5f});  // length 2
    SAnimationState state(&animation);
    EXPECT_TRUE(state.loop);
    EXPECT_FALSE(state.stopped);
    EXPECT_EQ(state.speed, 1.0f);
    state.time = 0.7f;
    state.Stop();
    EXPECT_TRUE(state.stopped);
    EXPECT_EQ(state.time, 0.7f);
    state.Play();
    EXPECT_FALSE(state.stopped);

    // The fraction is limited to 0 to 1 and multiplied by the length of 2, so 0.25 gives 0.5, 2.0
    // gives 2.0 and -1.0 gives 0.
    const struct
    {
        float fraction;
        float time;
    } cases[] = {{0.25f, 0.5f}, {2.0f, 2.0f}, {-1.0f, 0.0f}, {1.0f, 2.0f}};
    for (const auto& c : cases) {
        state.RewindTo(c.fraction);
        EXPECT_FLOAT_EQ(state.time, c.time) << c.fraction;
    }
}

}  // namespace
