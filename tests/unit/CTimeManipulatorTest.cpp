#include "CTimeManipulator.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct TimeCase
{
    const char* name;
    int mode;
    float startScale;
    float frameTime;
    int frames;
    float scale;   // after the frames
    float result;  // of the last frame
};

const TimeCase kCases[] = {
    {"fresh faster frame", CTimeManipulator::MODE_FASTER, 1.0f, 0.02f, 1, 1.002f, 0.02004f},
    {"long frame clamped", CTimeManipulator::MODE_FASTER, 1.0f, 2.0f, 1, 1.2f, 0.1f},
    {"faster passes the maximum once", CTimeManipulator::MODE_FASTER, 1.49f, 0.2f, 3, 1.51f, 0.1f},
    // A frame longer than the largest step (a map loading on a slow machine)
    // moves a scale past its bound no further than a largest step would: the
    // game must not run at twice real time, nor backwards, from then on.
    {"long frame passes the maximum as a largest step", CTimeManipulator::MODE_FASTER, 1.45f, 8.0f, 1, 1.51f, 0.1f},
    {"long frame passes the minimum as a largest step", CTimeManipulator::MODE_SLOWER, 0.3f, 5.0f, 1, 0.24f, 0.1f},
    {"normal snaps near 1", CTimeManipulator::MODE_NORMAL, 1.005f, 0.02f, 1, 1.0f, 0.02f},
    {"normal snaps just below 1", CTimeManipulator::MODE_NORMAL, 0.995f, 0.02f, 1, 1.0f, 0.02f},
    {"normal rises from below", CTimeManipulator::MODE_NORMAL, 0.5f, 0.5f, 1, 0.55f, 0.1f},
    {"normal falls from above", CTimeManipulator::MODE_NORMAL, 1.5f, 0.05f, 1, 1.495f, 0.07475f},
    {"reverse clamped", CTimeManipulator::MODE_REVERSE, 1.3f, 0.3f, 1, 1.3f, -0.1f},
    {"reverse unscaled", CTimeManipulator::MODE_REVERSE, 1.3f, 0.05f, 1, 1.3f, -0.05f},
    {"slower passes the minimum once", CTimeManipulator::MODE_SLOWER, 0.26f, 0.2f, 2, 0.24f, 0.048f},
};

// The manipulator is a singleton: each test sets the state it starts from and
// puts the game's state back afterwards.
class CTimeManipulatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mTime = CTimeManipulator::GetSingleton();
        mSavedMode = mTime->mMode;
        mSavedScale = mTime->mScale;
        mSavedMaxStep = mTime->mMaxStep;
    }
    void TearDown() override
    {
        mTime->mMode = mSavedMode;
        mTime->mScale = mSavedScale;
        mTime->mMaxStep = mSavedMaxStep;
    }
    void Start(int mode, float scale)
    {
        mTime->mMode = mode;
        mTime->mScale = scale;
        mTime->mMaxStep = 0.1f;
    }

    CTimeManipulator* mTime = nullptr;
    int mSavedMode = 0;
    float mSavedScale = 0.0f;
    float mSavedMaxStep = 0.0f;
};

TEST_F(CTimeManipulatorTest, ModesOverFrames)
{
    for (const TimeCase& c : kCases) {
        Start(c.mode, c.startScale);
        float result = 0.0f;
        for (int i = 0; i < c.frames; ++i)
            result = mTime->ProcessTime(c.frameTime);
        EXPECT_NEAR(mTime->mScale, c.scale, 1e-5f) << c.name;
        EXPECT_NEAR(result, c.result, 1e-6f) << c.name;
        EXPECT_FLOAT_EQ(mTime->mLastFrameTime, c.frameTime) << c.name;
    }
}

TEST_F(CTimeManipulatorTest, NormalEasesBackToExactlyOne)
{
    Start(CTimeManipulator::MODE_NORMAL, 1.5f);
    int frames = 0;
    float previous = mTime->mScale;
    while (mTime->mScale != 1.0f && frames < 1000) {
        mTime->ProcessTime(0.025f);
        ++frames;
        if (mTime->mScale != 1.0f) {
            EXPECT_NEAR(previous - mTime->mScale, 0.0025f, 1e-5f) << frames;
            EXPECT_GT(mTime->mScale - 1.0f, 0.0f);
        }
        previous = mTime->mScale;
    }
    // (1.5 - 1.01) / 0.0025 falling frames, then one that snaps.
    EXPECT_NEAR(frames, 197, 1);
    EXPECT_EQ(mTime->mScale, 1.0f);
}

TEST_F(CTimeManipulatorTest, NormalSnapsAScaleThatIsNotANumber)
{
    Start(CTimeManipulator::MODE_NORMAL, std::nanf(""));
    EXPECT_FLOAT_EQ(mTime->ProcessTime(0.02f), 0.02f);
    EXPECT_EQ(mTime->mScale, 1.0f);
}

TEST_F(CTimeManipulatorTest, ScaleSurvivesModeChanges)
{
    Start(CTimeManipulator::MODE_FASTER, 1.0f);
    mTime->ProcessTime(1.0f);
    mTime->mMode = CTimeManipulator::MODE_REVERSE;
    mTime->ProcessTime(1.0f);
    EXPECT_NEAR(mTime->mScale, 1.1f, 1e-6f);
    mTime->mMode = CTimeManipulator::MODE_NORMAL;
    mTime->ProcessTime(0.5f);
    EXPECT_NEAR(mTime->mScale, 1.05f, 1e-6f);
}

}  // namespace
