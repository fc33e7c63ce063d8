// The animations file: its syntax, its messages and the frame centre rule;
// looking animations up; play states stepped by the manager; the shipped file.
#include "Rendering/Animations/CAnimationManager.h"

#include "../../Support/StderrCapture.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "../../Support/ScratchDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The manager is a singleton and the first animation of a name wins, so each test reads blocks
// under names of its own.
class CAnimationManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { mManager = CAnimationManager::GetSingleton(); }

    // Reads the text as an animations file and answers what it printed.
    std::string Read(const std::string& text)
    {
        // Every call writes the same file again, so a test can read several texts one after the
        // other.
        const std::string path = mDir.Write("test.anims", text);
        // Syntax errors do not make the read fail: it must answer true even for broken text, and
        // the messages are the only sign of trouble.
        return StderrOf([&] { EXPECT_TRUE(mManager->ReadFromFile(path)); });
    }
    std::string Stderr(const std::function<void()>& action)
    {
        return StderrOf([&] { action(); });
    }

    CAnimationManager* mManager = nullptr;
    ScratchDir mDir;
};

TEST_F(CAnimationManagerTest, ReadsFramesWithRunningEndTimes)
{
    // Comment lines and the empty line are skipped, blanks and carriage returns around the name
    // are trimmed, and text after either brace is ignored. None of this may print anything.
    EXPECT_EQ(Read("# comment\n"
                   "// another\n"
                   "\n"
                   "  t-two-frames  \r\n"
                   "{ rest ignored\n"
                   "\t0.25 \"a.png\" 0 0 64 64\r\n"
                   "0.5 \"b.png\" 64 0 128 64 0 0 1 32 16 // not a comment here\n"
                   "} rest ignored\n"),
              "");
    SAnimation* animation = mManager->GetAnimation("t-two-frames");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->name, "t-two-frames");
    ASSERT_EQ(animation->frames.size(), 2u);
    // The file gives durations while the frames keep end times: 0.25, then 0.25 + 0.5 = 0.75,
    // which is also the total length.
    EXPECT_FLOAT_EQ(animation->TotalLength(), 0.75f);
    EXPECT_FLOAT_EQ(animation->frames[0].endTime, 0.25f);
    EXPECT_EQ(animation->frames[0].frame.image, "a.png");
    EXPECT_EQ(animation->frames[0].frame.rect, (IntRect{0, 0, 64, 64}));
    const SAnimationFrame& second = animation->frames[1].frame;
    EXPECT_EQ(second.image, "b.png");
    EXPECT_EQ(second.rect, (IntRect{64, 0, 128, 64}));
    // After the image come four numbers for the rectangle, two for the centre, one for the flip
    // and two for the size, so the 1 is the flip and 32 16 the size.
    EXPECT_TRUE(second.flip);
    EXPECT_EQ(second.size, sf::Vector2i(32, 16));
}

TEST_F(CAnimationManagerTest, FieldsFromTheFirstUnreadableOneAreZero)
{
    // In the second frame reading stops at the x. The 1 and 2 before it are kept, and the numbers
    // after it are lost, so the 1 meant as the flip never arrives. What Read returns is left
    // unchecked, as only the frames matter here.
    Read("t-short\n{\n0.5 \"img.png\"\n0.25 \"img.png\" 1 2 x 4 5 6 1 7 8\nnothing\n}\n");
    SAnimation* animation = mManager->GetAnimation("t-short");
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->frames.size(), 3u);
    const SAnimationFrame& bare = animation->frames[0].frame;
    EXPECT_EQ(bare.rect, IntRect());
    EXPECT_EQ(bare.center, sf::Vector2f(0, 0));
    EXPECT_FALSE(bare.flip);
    EXPECT_EQ(bare.size, sf::Vector2i(0, 0));
    const SAnimationFrame& cut = animation->frames[1].frame;
    EXPECT_EQ(cut.rect, (IntRect{1, 2, 0, 0}));
    EXPECT_FALSE(cut.flip);
    // A line that is no number at all still makes a frame, of no duration.
    EXPECT_FLOAT_EQ(animation->frames[2].endTime, 0.75f);
}

TEST_F(CAnimationManagerTest, CentreIsStoredRelativeToTheFrame)
{
    // The file gives the centre in sheet pixels. Unflipped, 40 50 in a frame starting at 32 16
    // becomes 40 - 32 = 8 and 50 - 16 = 34. Flipped, x is measured from the right edge instead, 96
    // - 40 = 56. A coordinate of 0 stays 0, each on its own: y does not become -16 in the third
    // case, nor x 96 in the fourth.
    const struct
    {
        const char* line;
        sf::Vector2f center;
    } cases[] = {
        {"0.1 \"c.png\" 32 16 96 80 40 50 0", {8, 34}},
        {"0.1 \"c.png\" 32 16 96 80 40 50 1", {96 - 40, 34}},
        {"0.1 \"c.png\" 32 16 96 80 40 0 0", {40, 0}},
        {"0.1 \"c.png\" 32 16 96 80 0 50 1", {0, 50}},
    };
    int index = 0;
    for (const auto& c : cases) {
        // A fresh name for each case is needed, because a repeated one would be discarded and the
        // lookup would return the frame of the first case.
        const std::string name = "t-centre-" + std::to_string(index++);
        Read(name + "\n{\n" + c.line + "\n}\n");
        SAnimation* animation = mManager->GetAnimation(name);
        ASSERT_NE(animation, nullptr) << c.line;
        EXPECT_EQ(animation->frames[0].frame.center, c.center) << c.line;
    }
}

TEST_F(CAnimationManagerTest, BlockErrorsAreWarnedWithTheirLineNumbers)
{
    // The second { is only reported, and the frame after it joins the open block, which the } on
    // the seventh line closes. The next { has no new name before it, so its block falls under
    // t-blocks again and is thrown away whole, second.png included. That last message carries no
    // line number.
    EXPECT_EQ(Read("}\n"
                   "t-blocks\n"
                   "{\n"
                   "0.5 \"first.png\"\n"
                   "{\n"
                   "0.5 \"first.png\"\n"
                   "}\n"
                   "{\n"
                   "0.5 \"second.png\"\n"
                   "}\n"
                   "t-open\n"
                   "{\n"
                   "0.5 \"open.png\"\n"),
              "warning: CAnimationManager::ReadFromFile found closing } outside block at line 1\n"
              "warning: CAnimationManager::ReadFromFile found double { at line 5\n"
              "warning: CAnimationManager::ReadFromFile - tried to assign existing SAnimation of name t-blocks, "
              "discarding\n");
    SAnimation* kept = mManager->GetAnimation("t-blocks");
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->frames.size(), 2u);  // the double { did not end the block
    EXPECT_EQ(kept->frames[0].frame.image, "first.png");
    // A block still open at the end of the file is dropped.
    EXPECT_NE(Stderr([&] { EXPECT_EQ(mManager->GetAnimation("t-open"), nullptr); }), "");
}

TEST_F(CAnimationManagerTest, FrameWithoutQuotesHasNoImage)
{
    // The missing quotes cost the frame its image but not its numbers: the bare word is passed
    // over and 0 0 8 8 is still read as the rectangle.
    EXPECT_EQ(Read("t-unquoted\n{\n0.5 img.png 0 0 8 8\n}\n"),
              "warning: CAnimationManager::ReadFromFile frame without an image name at line 3\n");
    SAnimation* animation = mManager->GetAnimation("t-unquoted");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->frames[0].frame.image, "");
    EXPECT_EQ(animation->frames[0].frame.rect, (IntRect{0, 0, 8, 8}));
}

TEST_F(CAnimationManagerTest, LookupsAndStatesReportMisuse)
{
    // The path was never written to, and a file that cannot be opened is what makes the read
    // answer false.
    EXPECT_FALSE(mManager->ReadFromFile(mDir / "missing.anims"));
    // An empty name answers null without a message, while an unknown one is reported.
    EXPECT_EQ(Stderr([&] { EXPECT_EQ(mManager->GetAnimation(""), nullptr); }), "");
    EXPECT_EQ(Stderr([&] { EXPECT_EQ(mManager->CreateAnimationState("t-nowhere"), nullptr); }),
              "warning: CAnimationManager::CreateAnimationState - unable to find `t-nowhere' animation in "
              "mAnimations map\n");
    EXPECT_EQ(Stderr([&] { EXPECT_EQ(mManager->CreateAnimationState(static_cast<SAnimation*>(nullptr)), nullptr); }),
              "");
    EXPECT_EQ(Stderr([&] { mManager->DestroyAnimationState(nullptr); }),
              "warning: CAnimationManager::DestroyAnimationState - animationState was NULL\n");
    SAnimation animation;
    // This state lives on the stack and was not created by the manager, so DestroyAnimationState
    // must find that it is not one of its own and leave it alone; deleting it would corrupt
    // memory.
    SAnimationState foreign(&animation);
    EXPECT_EQ(Stderr([&] { mManager->DestroyAnimationState(&foreign); }),
              "error: CAnimationManager::DestroyAnimationState - animationState was not found in set\n");
}

TEST_F(CAnimationManagerTest, StepAdvancesTheStatesThatAreNotStopped)
{
    Read("t-step\n{\n1 \"a.png\"\n1 \"b.png\"\n}\n");
    SAnimationState* running = mManager->CreateAnimationState("t-step");
    SAnimationState* stopped = mManager->CreateAnimationState("t-step");
    ASSERT_NE(running, nullptr);
    ASSERT_NE(stopped, nullptr);
    EXPECT_NE(running, stopped);
    stopped->Stop();
    running->speed = 2.0f;
    // 20 steps of 0.025 s are 0.5 s, and at speed 2 the running state gets to 1.0. That is short
    // of the length of 2, so looping plays no part.
    for (int i = 0; i < 20; ++i)
        mManager->FrameStarted(0.025f);
    EXPECT_FLOAT_EQ(running->time, 1.0f);
    EXPECT_EQ(stopped->time, 0.0f);
    EXPECT_FALSE(mManager->FramesDuringPause(EPV_PAUSED));
    // States made by the manager go without a message. Destroying them also keeps them from being
    // stepped on in later tests.
    EXPECT_EQ(Stderr([&] {
                  mManager->DestroyAnimationState(running);
                  mManager->DestroyAnimationState(stopped);
              }),
              "");
}

TEST_F(CAnimationManagerTest, ShippedAnimationsCutTheirSheetsInFrames)
{
    // The frame counts are tied to the shipped file and must change with it. Nothing is read in
    // this test, so the names have to be in the manager already.
    const struct
    {
        const char* name;
        size_t frames;
    } cases[] = {
        {"hero-idle", 4},     {"hero-walk", 8},      {"hero-attack", 6},     {"hero-death", 6},
        {"hero2-idle", 4},    {"hero2-walk", 8},     {"hero2-attack", 6},    {"hero2-death", 6},
        {"slime-idle", 4},    {"slime-walk", 8},     {"slime-attack", 6},    {"slime-death", 6},
        {"skeleton-idle", 4}, {"skeleton-walk", 8},  {"skeleton-attack", 6}, {"skeleton-death", 6},
        {"spider-idle", 4},   {"spider-walk", 8},    {"spider-attack", 6},   {"spider-death", 6},
        {"chest", 1},         {"chest-break", 3},    {"explosion", 8},       {"fireball", 4},
    };
    for (const auto& c : cases) {
        SAnimation* animation = mManager->GetAnimation(c.name);
        ASSERT_NE(animation, nullptr) << c.name;
        EXPECT_EQ(animation->frames.size(), c.frames) << c.name;
        for (const STimedAnimationFrame& timed : animation->frames) {
            const SAnimationFrame& frame = timed.frame;
            // The sheet has to load before its size can be compared, hence the assertion ahead of
            // the bounds.
            System::Resource::CImage* image = System::Resource::CResourceManager::GetSingleton()->GetImage(frame.image);
            ASSERT_NE(image, nullptr) << frame.image;
            EXPECT_GE(frame.rect.left, 0) << c.name;
            EXPECT_GE(frame.rect.top, 0) << c.name;
            // A frame may touch the right or bottom border of its sheet but not cross it. The size
            // is unsigned in SFML and is cast so that both sides compare as signed numbers.
            EXPECT_LE(frame.rect.right, static_cast<int>(image->getSize().x)) << c.name;
            EXPECT_LE(frame.rect.bottom, static_cast<int>(image->getSize().y)) << c.name;
            EXPECT_GT(frame.rect.right, frame.rect.left) << c.name;
        }
    }
}

}  // namespace
