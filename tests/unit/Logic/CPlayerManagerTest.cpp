// The roster: registering and replacing players by number, lookups, placing
// the players together, god mode for all, shared experience, and a player
// template that cannot be had.
#include "Logic/CPlayerManager.h"

#include "../Support/StderrCapture.h"
#include "Input/CPlayerController.h"
#include "Logic/CPlayer.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "../Support/WorldFixture.h"

#include <string>

namespace {

// The whole line with its newline, because the text from StderrOf is compared for equality: any
// other output during the same call would fail the test as well.
const char* const kNotFound = "warning: CPlayerManager::UnregisterPlayer(CPlayer*) - player not found in mPlayer\n";

class CPlayerManagerTest : public WorldFixture
{
protected:
    // Leaves the player out of the roster, so that a test can register him itself and watch what
    // RegisterPlayer prints.
    CPlayer* Make(const std::wstring& id = L"")
    {
        CPlayer* player = QuietPlayer(id);
        Quietly([&] { player->GetStats()->SetBaseAspect(aLevel, 1.0f); });
        return player;
    }

    // The order of calls matters as much as the number n: a player's place in the roster's list
    // follows the order of registration, and the placing tests expect offsets by that place.
    CPlayer* MakeRegistered(unsigned n, sf::Vector2f at = sf::Vector2f())
    {
        CPlayer* player = Make();
        player->SetPosition(at, true);
        Quietly([&] { Roster()->RegisterPlayer(player, n); });
        return player;
    }

    // Fetched anew on each use, so that no test keeps a pointer to the roster of its own.
    static CPlayerManager* Roster() { return CPlayerManager::GetSingleton(); }
};

}  // namespace

TEST_F(CPlayerManagerTest, RegisteringReplacesThePlayerOfTheSameNumber)
{
    CPlayer* first = Make();
    // Reaches for the singleton once before the capture, so that anything printed on its first use
    // stays out of text that must be empty.
    Roster();
    // The first under its number replaces nobody, which is no fault.
    EXPECT_EQ(StderrOf([&] { Roster()->RegisterPlayer(first, 0); }), "");
    EXPECT_EQ(first->GetNumber(), 0);
    EXPECT_EQ(Roster()->GetPlayerByNumber(0), first);
    EXPECT_TRUE(Roster()->VerifyKnownPhysical(first));

    CPlayer* second = Make();
    EXPECT_EQ(StderrOf([&] { Roster()->RegisterPlayer(second, 0); }), "");
    // Comparing the whole list also shows that no null or stale entry is left where the first
    // player stood.
    EXPECT_EQ(Roster()->GetPlayers(), std::vector<CPlayer*>{second});
    EXPECT_TRUE(first->IsMarkedForDelete());
    // A player outside the roster has number -1. Replacing only marks him for deletion, so the
    // pointer stays valid until DestroyPhysical below.
    EXPECT_EQ(first->GetNumber(), -1);
    EXPECT_FALSE(Roster()->VerifyKnownPhysical(first));
    EXPECT_EQ(Roster()->GetPlayerByNumber(1), nullptr);

    // Already gone: only the warning.
    EXPECT_EQ(StderrOf([&] { Roster()->UnregisterPlayer(first); }), kNotFound);
    EXPECT_EQ(Roster()->GetPlayers().size(), 1u);
    // Deleted at last, the replaced player asks the roster for nothing.
    const std::string said = StderrOf([&] { mManager->DestroyPhysical(first); });
    // The destructor's own message proves that the deletion ran inside the capture; without it,
    // the missing warning below would prove nothing.
    EXPECT_NE(said.find("CPlayer::~CPlayer()"), std::string::npos);
    EXPECT_EQ(said.find("not found"), std::string::npos) << said;
    EXPECT_EQ(Roster()->GetPlayers(), std::vector<CPlayer*>{second});
}

TEST_F(CPlayerManagerTest, DeletedPlayersLeaveTheRoster)
{
    CPlayer* first = MakeRegistered(0);
    CPlayer* second = MakeRegistered(1);
    // Unlike the replaced player above, this one is still registered when he is deleted, so the
    // deletion itself has to take him out, and without the warning.
    const std::string said = StderrOf([&] { mManager->DestroyPhysical(first); });
    EXPECT_NE(said.find("CPlayer::~CPlayer()"), std::string::npos);
    EXPECT_EQ(said.find("not found"), std::string::npos);
    EXPECT_EQ(Roster()->GetPlayers(), std::vector<CPlayer*>{second});
}

TEST_F(CPlayerManagerTest, ExperienceIsSharedUnlessSkillPointsAreIgnored)
{
    CPlayer* first = MakeRegistered(0);
    CPlayer* second = MakeRegistered(1);
    // Shared, the 30 points are split between two players, 15 each. In the second call each gets
    // the full 30 on top, which makes 45.
    Roster()->XPGained(30.0f, false, false);
    EXPECT_FLOAT_EQ(first->GetXP(), 15.0f);
    EXPECT_FLOAT_EQ(second->GetXP(), 15.0f);
    Roster()->XPGained(30.0f, true, true);
    EXPECT_FLOAT_EQ(first->GetXP(), 45.0f);
    EXPECT_FLOAT_EQ(second->GetXP(), 45.0f);
}

TEST_F(CPlayerManagerTest, GodModeForAll)
{
    CPlayer* first = MakeRegistered(0);
    CPlayer* second = MakeRegistered(1);
    Roster()->SetGodMode(true);
    EXPECT_TRUE(first->GetGodMode());
    EXPECT_TRUE(second->GetGodMode());
    Roster()->SetGodMode(false);
    EXPECT_FALSE(first->GetGodMode());
    EXPECT_FALSE(second->GetGodMode());
}

// The offset comes from the place in the list and not from the player's number. Registered second,
// player 1 lands at 4.0 + 0.1 = 4.1 beside player 0.
TEST_F(CPlayerManagerTest, PlayersGoNextToPlayerZeroByListPosition)
{
    {
        CPlayer* zero = MakeRegistered(0, sf::Vector2f(4.0f, 5.0f));
        CPlayer* one = MakeRegistered(1, sf::Vector2f(9.0f, 9.0f));
        Roster()->MovePlayersToFirstPlayer();
        EXPECT_EQ(zero->GetPosition(), sf::Vector2f(4.0f, 5.0f));
        EXPECT_FLOAT_EQ(one->GetPosition().x, 4.1f);
        EXPECT_FLOAT_EQ(one->GetPosition().y, 5.0f);
    }
    // The next case needs an empty list, as places count from its start. The players' pointers are
    // scoped to their block, so none can be used after the clearing.
    mManager->Clear(true);
    {
        // Registered the other way round, player 1 holds place 0 and gets no offset, so both end
        // on the same point.
        CPlayer* one = MakeRegistered(1, sf::Vector2f(9.0f, 9.0f));
        CPlayer* zero = MakeRegistered(0, sf::Vector2f(4.0f, 5.0f));
        Roster()->MovePlayersToFirstPlayer();
        EXPECT_EQ(one->GetPosition(), sf::Vector2f(4.0f, 5.0f));  // list position 0
        EXPECT_EQ(zero->GetPosition(), sf::Vector2f(4.0f, 5.0f));
    }
    mManager->Clear(true);
    CPlayer* alone = MakeRegistered(1, sf::Vector2f(2.0f, 2.0f));
    Roster()->MovePlayersToFirstPlayer();  // without player 0 nothing moves
    EXPECT_EQ(alone->GetPosition(), sf::Vector2f(2.0f, 2.0f));
}

TEST_F(CPlayerManagerTest, PlayersEnterAtARegionFacingItsWay)
{
    CPlayer* zero = MakeRegistered(0);
    CPlayer* one = MakeRegistered(1);
    CDynamicRegion* region = mManager->CreateRegion(L"entry");
    region->SetPosition(sf::Vector2f(6.0f, 3.0f), true);
    region->SetEntryRotation(180.0f);
    // Bystanders for the search by name: a monster, and an object whose id is found but which is
    // no region. That name and one that nobody has must both leave the players where they were.
    Spawn(PHYSICAL_MONSTER, 1.0f, 1.0f);
    mManager->Create<CPhysical>(L"not-a-region")->SetPosition(sf::Vector2f(1.0f, 1.0f), true);

    Roster()->MovePlayersToRegion("not-a-region");
    Roster()->MovePlayersToRegion("nowhere");
    EXPECT_EQ(zero->GetPosition(), sf::Vector2f());
    EXPECT_EQ(one->GetPosition(), sf::Vector2f());

    Roster()->MovePlayersToRegion("entry");
    EXPECT_EQ(zero->GetPosition(), sf::Vector2f(6.0f, 3.0f));
    // At a region the second place is 0.5 to the right, wider than the 0.1 used next to player
    // zero.
    EXPECT_EQ(one->GetPosition(), sf::Vector2f(6.5f, 3.0f));
    EXPECT_FLOAT_EQ(zero->GetController()->GetTrueRot(), 180.0f);
    EXPECT_FLOAT_EQ(one->GetController()->GetTrueRot(), 180.0f);
}

TEST_F(CPlayerManagerTest, AMissingTemplateIsAnErrorAndNoPlayer)
{
    // Counted before the attempt, so that a half-made player left in the world by the failed load
    // would show up at the end.
    const size_t objects = mManager->GetPhysicals().size();
    StderrCapture captured;
    CPlayer* player = Roster()->LoadPlayer(7);
    const std::string said = captured.Take();
    EXPECT_EQ(player, nullptr);
    // The file name is built from the requested number, and the error has to name it.
    EXPECT_NE(said.find("data/player/player7.xml"), std::string::npos) << said;
    EXPECT_NE(said.find("ERROR"), std::string::npos) << said;
    EXPECT_TRUE(Roster()->GetPlayers().empty());
    EXPECT_EQ(mManager->GetPhysicals().size(), objects);
}

TEST_F(CPlayerManagerTest, ALoadedPlayerTakesTheNameOfTheOneItReplaces)
{
    CPlayer* first = nullptr;
    CPlayer* second = nullptr;
    Quietly([&] {
        first = Roster()->LoadPlayer(0);
        second = Roster()->LoadPlayer(0);
    });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Scripts name the hero "player0", whatever game came before.
    EXPECT_EQ(second->GetUniqueId(), L"player0");
    // The first player still exists here, marked for deletion, so the id must already lead to the
    // second one.
    EXPECT_EQ(mManager->GetPhysicalById(L"player0"), second);
    EXPECT_TRUE(first->IsMarkedForDelete());
    EXPECT_EQ(Roster()->GetPlayers(), std::vector<CPlayer*>{second});
    Quietly([&] { mManager->Clear(true); });
    EXPECT_EQ(mManager->GetPhysicalById(L"player0"), nullptr);
}
