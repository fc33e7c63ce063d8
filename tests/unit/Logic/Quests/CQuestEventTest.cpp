// Which raised events a stored requirement event counts: same kind and same
// key, case and all; the difficulty kind by the game's factor instead.
#include "Logic/Quests/CQuestEvent.h"

#include "Logic/CLogic.h"
#include "../../Support/StderrCapture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Quests;

TEST(CQuestEventTest, KeyedKindsMatchTheSameKindAndTheExactKey)
{
    // Each row pairs a stored event with a raised one. The rows that must fail differ in one
    // respect only: letter case, a shortened key, or the kind with the key unchanged.
    const struct
    {
        questEventType storedType;
        const wchar_t* storedKey;
        questEventType raisedType;
        const wchar_t* raisedKey;
        bool equal;
    } cases[] = {
        {QET_PHYSICAL_DEATH_BY_ID, L"boss1", QET_PHYSICAL_DEATH_BY_ID, L"boss1", true},
        {QET_PHYSICAL_DEATH_BY_ID, L"boss1", QET_PHYSICAL_DEATH_BY_ID, L"Boss1", false},
        {QET_PHYSICAL_DEATH_BY_ID, L"boss1", QET_PHYSICAL_DEATH_BY_ID, L"boss", false},
        {QET_PHYSICAL_DEATH_BY_ID, L"skeleton", QET_PHYSICAL_DEATH_BY_GENRE, L"skeleton", false},
        {QET_ITEM_TAKEN, L"amulet", QET_ITEM_GIVEN, L"amulet", false},
        {QET_ITEM_GIVEN, L"amulet", QET_ITEM_GIVEN, L"amulet", true},
        {QET_STATEMENT_DISPLAY, L"intro", QET_STATEMENT_DISPLAY, L"intro", true},
        {QET_STATEMENT_DISPLAY, L"", QET_STATEMENT_DISPLAY, L"", true},
    };
    for (const auto& c : cases) {
        // CreateQuestEvent returns a raw pointer that the caller owns, so both events go straight
        // into smart pointers.
        std::unique_ptr<CQuestEvent> stored(CreateQuestEvent(c.storedType, c.storedKey));
        std::unique_ptr<CQuestEvent> raised(CreateQuestEvent(c.raisedType, c.raisedKey));
        EXPECT_EQ(stored->Equal(raised.get()), c.equal) << c.storedType << " " << c.raisedType;
    }
}

TEST(CQuestEventTest, ADifficultyEventMatchesWhileTheFactorIsItsKey)
{
    StderrCapture capture;
    CLogic* logic = CLogic::GetSingleton();
    // Throws away whatever fetching the logic singleton printed.
    capture.Take();
    // The stored key is read as a number and compared with the current factor. The raised event's
    // key plays no part, which is why it can be any text.
    CDifficultySet stored(L"1.5");
    CDifficultySet raised(L"anything");
    // Has the same key text as the stored event but another kind, so it must not match even while
    // the factor is 1.5.
    CPhysicalDeathByGenre other(L"1.5");
    logic->SetDifficultyFactor(1.5f);
    EXPECT_TRUE(stored.Equal(&raised));
    EXPECT_FALSE(stored.Equal(&other));
    logic->SetDifficultyFactor(2.0f);
    EXPECT_FALSE(stored.Equal(&raised));
    // The logic object is a singleton, so the factor is set back to 1 for the tests that follow.
    logic->SetDifficultyFactor(1.0f);
}

TEST(CQuestEventTest, ACopyKeepsKindAndKey)
{
    CItemTaken taken(L"amulet");
    // The copy is made and held through the base type, so the checks show that it kept the derived
    // kind along with the key.
    std::unique_ptr<CQuestEvent> copy(CopyQuestEvent(taken));
    EXPECT_EQ(copy->GetType(), QET_ITEM_TAKEN);
    EXPECT_TRUE(copy->Equal(&taken));
}
