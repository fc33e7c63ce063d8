/*
 * Checks what happens when an object bleeds: the amount floats up as red text, a blood splat is
 * made, and one of the object's damage sounds is picked at random. The splat and the sound draw
 * from the same rand() sequence, so the tests seed it, skip the splat's draws and work out which
 * sound must follow. The message system is a singleton and is cleared around each test.
 */
#include "Logic/Stats/CBleeder.h"

#include "GUI/Messages/CMessageSystem.h"
#include "Logic/Stats/IBleedTarget.h"
#include "GUI/CTextArea.h"
#include "Rendering/CMultiColorString.h"
#include "Utils/CRand.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Stands in for a bleeding object. It reports a chosen number of sounds and remembers which
// indexes were asked for instead of playing them.
class CFakeTarget : public IBleedTarget
{
public:
    explicit CFakeTarget(size_t sounds) : mSounds(sounds) {}
    sf::Vector2f GetBleedPosition() const override { return sf::Vector2f(1.0f, 1.0f); }
    size_t GetDamagedSoundCount() const override { return mSounds; }
    void PlayDamagedSound(size_t index) override { mPlayed.push_back(index); }

    size_t mSounds;
    std::vector<size_t> mPlayed;
};

class CBleederTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made first, so its own seeding does not fall between a test's seed and draws.
        CRand::GetSingleton();
        Messages()->Clear();
    }
    void TearDown() override { Messages()->Clear(); }

    static CMessageSystem* Messages() { return CMessageSystem::GetSingleton(); }
    // Floating messages are appended, so the last is the newest. At least one must exist, as
    // back() on an empty list is undefined.
    static const GUI::CTextArea* Newest() { return Messages()->GetFloating().back()->mTextArea; }
};

void SkipSplatDraws()
{
    // Has to match the number of draws the splat makes; a preset that drew more or fewer would
    // shift each sound index expected below.
    for (int draw = 0; draw < 3; ++draw)
        rand();
}

TEST_F(CBleederTest, TheAmountFloatsInRedWithoutDecimals)
{
    CFakeTarget target(0);
    CBleeder bleeder(&target);
    const struct
    {
        float amount;
        const wchar_t* shown;
    } cases[] = {{0.4f, L"0"}, {12.6f, L"13"}, {200.0f, L"200"}, {7.0f, L"7"}};
    for (const auto& c : cases) {
        bleeder.Bleed(c.amount);
        EXPECT_EQ(Newest()->GetText(), c.shown) << c.amount;
        EXPECT_EQ(Newest()->GetSFString()->GetColor(), sf::Color(255, 0, 0)) << c.amount;
    }
    EXPECT_EQ(Messages()->GetFloating().size(), 4u);
}

TEST_F(CBleederTest, AnActorCriesOutWithOneOfItsSounds)
{
    // The blood splat's preset draws its picture, turn and life first.
    std::vector<size_t> expected;
    srand(7);
    for (int i = 0; i < 5; ++i) {
        SkipSplatDraws();
        // The fourth draw of each round, modulo the three sounds, is the index that Bleed() should
        // pick.
        expected.push_back(static_cast<uint32_t>(rand()) % 3u);
    }

    CFakeTarget actor(3);
    CBleeder bleeder(&actor);
    // Seeded again with the same number so that the bleeder meets the sequence used for the
    // expected indexes.
    srand(7);
    for (int i = 0; i < 5; ++i)
        bleeder.Bleed(10.0f);
    EXPECT_EQ(actor.mPlayed, expected);
}

TEST_F(CBleederTest, WithoutSoundsNothingIsDrawn)
{
    srand(5);
    SkipSplatDraws();
    int first = rand();
    CFakeTarget silent(0);
    CBleeder bleeder(&silent);
    srand(5);
    // With no sounds the index draw must be left out, as there is nothing to choose from. The
    // splat takes three draws, so the next rand() gives the fourth number of the sequence.
    bleeder.Bleed(10.0f);
    EXPECT_EQ(rand(), first);
    EXPECT_TRUE(silent.mPlayed.empty());
}

TEST(CBleederDeathTest, NeedsAnObject)
{
    // The pattern holds __null because that is what NULL expands to in GCC's headers, and the
    // assertion prints its expanded condition.
    EXPECT_DEATH(CBleeder bleeder(nullptr), "mAttached!=__null, file src/Logic/Stats/CBleeder");
}

}  // namespace
