// The displayable commands act on the sprite of the last spawn-displayable.
#include "CommandTestSupport.h"

#include "Commands/AnimCommands.h"
#include "Rendering/Animations/CAnimationManager.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CQMSprite.h"

#include <cwctype>

namespace {

class AnimCommandsTest : public CCommandsTest
{
protected:
    void SetUp() override
    {
        CCommandsTest::SetUp();
        CAnimationManager* animations = CAnimationManager::GetSingleton();  // registers the table
        // The numbers in the file are the frame lengths, 1 and 3, so t-cmd lasts 4 in all; the
        // rewind checks below depend on that sum. The scratch folder is needed only while the file
        // is read.
        ScratchDir dir;
        ASSERT_TRUE(animations->ReadFromFile(dir.Write("cmd.anims", "t-cmd\n{\n1 \"a.png\"\n3 \"b.png\"\n}\n")));
        gTextDisplayable = nullptr;
    }
    void TearDown() override
    {
        // Each spawn overwrites the global pointer, so this list is what leads back to the earlier
        // sprites. The global is cleared afterwards because it would point at a destroyed sprite.
        for (CDisplayable* displayable : mSpawned)
            CDrawableManager::GetSingleton()->DestroyDrawable(displayable);
        gTextDisplayable = nullptr;
        CCommandsTest::TearDown();
    }
    CDisplayable* Spawn()
    {
        Run(L"spawn-displayable");
        mSpawned.push_back(gTextDisplayable);
        return gTextDisplayable;
    }

    std::vector<CDisplayable*> mSpawned;
};

TEST_F(AnimCommandsTest, TheAnimationManagerRegistersTheTableInOrder)
{
    const std::vector<std::wstring> expected = {
        L"spawn-displayable", L"set-displayable-image", L"set-displayable-position", L"set-displayable-center",
        L"set-displayable-scale", L"set-displayable-rect", L"set-displayable-animation",
        L"set-displayable-animation-play", L"set-displayable-animation-stop", L"set-displayable-animation-loop",
        L"set-displayable-animation-rewind-to"};
    const std::vector<CCommands::SCommandPair>& commands = mCommands->GetCommands();
    size_t first = 0;
    // The table may hold other commands before these, so the search finds where they begin. If the
    // first name is missing, first ends at the table's size and the assertion stops the test
    // before anything is indexed.
    while (first < commands.size() && commands[first].mName != expected[0])
        ++first;
    ASSERT_LE(first + expected.size(), commands.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(commands[first + i].mName, expected[i]);
        // The help key follows from the name: set-displayable-rect gives
        // $MAN_SET_DISPLAYABLE_RECT.
        std::string key = "$MAN_";
        for (wchar_t c : expected[i])
            key += c == L'-' ? '_' : static_cast<char>(towupper(c));
        EXPECT_STREQ(commands[first + i].mHelpKey, key.c_str());
    }
}

TEST_F(AnimCommandsTest, NothingHappensBeforeASpawn)
{
    // Without a sprite each command has to do nothing and print nothing, even with valid
    // arguments.
    for (const wchar_t* line : {L"set-displayable-image a.png", L"set-displayable-position 1 2",
                                L"set-displayable-animation t-cmd", L"set-displayable-animation-stop",
                                L"set-displayable-animation-loop 0", L"set-displayable-animation-rewind-to 1"})
        EXPECT_EQ(ConsoleLines([&] { Run(line); }), std::vector<std::string>()) << line;
    EXPECT_EQ(gTextDisplayable, nullptr);
}

TEST_F(AnimCommandsTest, LaterCommandsChangeOnlyTheLastSpawnedSprite)
{
    CDisplayable* first = Spawn();
    CDisplayable* second = Spawn();
    ASSERT_NE(first, second);
    EXPECT_EQ(first->GetZIndex(), 50);
    EXPECT_EQ(second->GetZIndex(), 50);

    // Positions are given in units of 64, so 2 3 becomes 128, 192. The lone 9 is then dropped
    // whole and does not replace x, while the bad second scale is read as 0 and still applied.
    Run(L"set-displayable-position 2 3");
    Run(L"set-displayable-position 9");  // too few: ignored
    Run(L"set-displayable-scale 2 x");   // not a number: 0
    Run(L"set-displayable-rect 1 2 30 40");
    Run(L"set-displayable-center 5 5");
    EXPECT_EQ(second->GetPosition(), sf::Vector2f(128, 192));
    EXPECT_EQ(second->GetScale(), sf::Vector2f(2, 0));
    EXPECT_EQ(second->GetSFSprite()->GetSubRect(), (IntRect{1, 2, 30, 40}));
    EXPECT_EQ(first->GetPosition(), sf::Vector2f(0, 0));
    EXPECT_EQ(first->GetScale(), sf::Vector2f(1, 1));
}

TEST_F(AnimCommandsTest, AnimationCommandsSteerThePlayState)
{
    Spawn();
    Run(L"set-displayable-animation-stop");  // no animation yet: nothing
    Run(L"set-displayable-animation t-cmd");
    SAnimationState* state = gTextDisplayable->GetAnimationState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->animation->name, "t-cmd");

    // The steps run in order on one state, so each row also shows what its command left alone. For
    // looping, abc counts as off, 2 and -1 as on, and a missing argument changes nothing.
    // Rewinding takes a share of the length, held between 0 and 1: 0.25 of 4 is 1, while 1.5 ends
    // at 4 and -3 at 0.
    const struct
    {
        const wchar_t* line;
        bool loop;
        bool stopped;
        float time;
    } steps[] = {
        {L"set-displayable-animation-loop abc", false, false, 0.0f},
        {L"set-displayable-animation-loop 2", true, false, 0.0f},
        {L"set-displayable-animation-loop -1", true, false, 0.0f},
        {L"set-displayable-animation-loop", true, false, 0.0f},
        {L"set-displayable-animation-rewind-to 0.25", true, false, 1.0f},
        {L"set-displayable-animation-rewind-to 1.5", true, false, 4.0f},
        {L"set-displayable-animation-rewind-to -3", true, false, 0.0f},
        {L"set-displayable-animation-stop", true, true, 0.0f},
        {L"set-displayable-animation-play", true, false, 0.0f},
    };
    for (const auto& step : steps) {
        Run(step.line);
        EXPECT_EQ(state->loop, step.loop) << step.line;
        EXPECT_EQ(state->stopped, step.stopped) << step.line;
        EXPECT_FLOAT_EQ(state->time, step.time) << step.line;
    }
}

}  // namespace
