// The death events of game objects as the quests see them: identifier then
// genre; nothing when the world is cleared or the map changes; quest actions
// held until a deletion is over, even one that sends the game to the main menu.
#include "../../Support/Display.h"
#include "QuestTestSupport.h"

#include "Commands/LogicCommands.h"
#include "Commands/MiscCommands.h"
#include "GUI/CNotepad.h"
#include "Logic/CEnemy.h"
#include "Logic/CLogic.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayerManager.h"
#include "Map/CMapManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "../../Support/StderrCapture.h"

#include <gtest/gtest.h>

using namespace Quests;

namespace {

// Adds the real object manager and scene to the quest fixture. Both are singletons that outlive a
// test, so each test has to leave them empty for the next.
class QuestDeathsTest : public QuestTest
{
protected:
    void SetUp() override
    {
        QuestTest::SetUp();
        mManager = CPhysicalManager::GetSingleton();
        mScene = Map::CMapManager::GetSingleton()->GetSceneManager();
        mScene->Initialize(sf::Vector2i(32, 16));
    }
    void TearDown() override
    {
        // Taken down in the reverse of SetUp: the objects go first, then the scene that held them,
        // then the base fixture.
        mManager->Clear(true);
        mScene->DropResources();
        QuestTest::TearDown();
    }

    // The object belongs to the manager, so the pointer is good only until a Step() or a clear
    // deletes it. Tests use an empty identifier or genre for objects that should not match by it.
    CPhysical* Spawn(const std::wstring& id, const std::wstring& genre = L"")
    {
        CPhysical* physical = mManager->CreatePhysical(id);
        physical->SetGenre(genre);
        physical->SetPosition(sf::Vector2f(4.0f, 4.0f), true);
        return physical;
    }
    // The manager's own frame step, which deletes what is marked.
    void Step() { mManager->FrameStarted(0.025f); }

    CPhysicalManager* mManager = nullptr;
    CQuadTreeSceneManager* mScene = nullptr;
};

}  // namespace

TEST_F(QuestDeathsTest, ADeletedObjectRaisesItsIdentifierThenItsGenre)
{
    // The start nodes tell the two orders apart. With the identifier first, node 1 wins, and its
    // child then catches the genre of the same object. With the genre first, node 2 would win and
    // record "genre-first".
    Load("<startNode>1</startNode><startNode>2</startNode>" +
         Node(1, Req("PhysicalDeathById", "boss1") + Record("id") + Child(3)) +
         Node(2, Req("PhysicalDeathByGenre", "skeleton") + Record("genre-first")) +
         Node(3, Req("PhysicalDeathByGenre", "skeleton") + Record("genre")));
    // An object with neither name is deleted in the same step, and its death must meet none of
    // these requirements.
    Spawn(L"", L"")->MarkForDelete();
    Spawn(L"boss1", L"skeleton")->Kill();
    Step();
    EXPECT_EQ(RecordedCalls(), (std::vector<std::wstring>{L"id", L"genre"}));
}

TEST_F(QuestDeathsTest, ClearingTheWorldOrChangingTheMapIsNoDeath)
{
    CQuest* quest = Load("<startNode>1</startNode>" +
                         Node(1, Req("PhysicalDeathById", "burrow") + Req("PhysicalDeathByGenre", "slime", "2") +
                              Record("cleared")));
    Spawn(L"burrow");
    Spawn(L"", L"slime");
    mManager->Clear(true);
    Spawn(L"burrow");
    Spawn(L"", L"slime");
    mScene->ClearScene();
    // A replaced player is no death either.
    CPlayerManager::GetSingleton()->LoadPlayer(0);
    // The second load replaces the player made by the first.
    CPlayerManager::GetSingleton()->LoadPlayer(0);
    Step();
    EXPECT_TRUE(RecordedCalls().empty());
    // Still one burrow and two slimes wanted, so none of the removals above was counted.
    EXPECT_EQ(quest->GetNodes()[1].mRequirements[0].GetCount(), 1u);
    EXPECT_EQ(quest->GetNodes()[1].mRequirements[1].GetCount(), 2u);

    // Killed, then cleared before the deletion: that was a death.
    Spawn(L"burrow")->Kill();
    Spawn(L"", L"slime")->Kill();
    // This slime is alive when the world is cleared. Only the killed one counts, taking the slimes
    // from 2 to 1; had both counted, the node would be met and "cleared" recorded.
    Spawn(L"", L"slime");
    mManager->Clear(true);
    EXPECT_EQ(quest->GetNodes()[1].mRequirements[0].GetCount(), 0u);
    EXPECT_EQ(quest->GetNodes()[1].mRequirements[1].GetCount(), 1u);
    EXPECT_TRUE(RecordedCalls().empty());
}

TEST_F(QuestDeathsTest, ActionsWaitUntilTheDeletionIsOverAndThenRunInOrder)
{
    // Each action destroys another object; none may run while the walk holds the list.
    Load("<startNode>1</startNode>" +
         Node(1, Req("PhysicalDeathById", "a") + "<action>destroy-physical b</action>" + Record("a") + Child(2)) +
         Node(2, Req("PhysicalDeathById", "b") + "<action>clear-physicals</action>" + Record("b")));
    // The actions below are console commands and do nothing until their group is registered.
    mCommands->RegisterCommands(LogicCommands);
    // Nameless objects make the list long, so that a clear in the middle of the walk would have
    // much to pull away from under it.
    for (int i = 0; i < 20; ++i)
        Spawn(L"");
    Spawn(L"a")->Kill();
    Spawn(L"b");
    Spawn(L"c")->Kill();
    // The death of "a" meets node 1, whose action destroys "b". That death meets node 2, whose
    // action clears the world. Both run within this one step, after the walk over the list.
    Step();
    EXPECT_EQ(RecordedCalls(), (std::vector<std::wstring>{L"a", L"b"}));
    // Another step deletes whatever the clear has only marked.
    Step();
    EXPECT_TRUE(mManager->GetPhysicals().empty());
}

TEST_F(QuestDeathsTest, ABossDeathThatSendsTheGameToTheMainMenuEndsCleanly)
{
    QM_NEEDS_DISPLAY();
    CLogic* logic = CLogic::GetSingleton();
    mCommands->RegisterCommands(MiscCommands);
    // Leaving for the menu is the node's first action, so the word and the note show that the rest
    // of the node still runs after the world is gone.
    Load("<startNode>1</startNode>" +
         Node(1, Req("PhysicalDeathById", "boss") + "<action>exit-to-main-menu</action>" + Record("left") +
              "<note><page>Boss</page><content>down</content></note>"));
    logic->SetState(L"playing");
    CEnemy* boss = mManager->CreateEnemy(L"boss");
    boss->SetPosition(sf::Vector2f(5.0f, 5.0f), true);
    // The guards are alive when the boss's death empties the world, so the exit has more to remove
    // than the object being deleted.
    for (int i = 0; i < 10; ++i)
        Spawn(L"guard" + std::to_wstring(i), L"skeleton");
    boss->MarkForDelete();
    StderrCapture capture;
    Step();
    capture.Take();
    EXPECT_EQ(RecordedCalls(), (std::vector<std::wstring>{L"left"}));
    EXPECT_EQ(logic->GetState(), L"main-menu");
    EXPECT_TRUE(mManager->GetPhysicals().empty());
    // The note written after the exit is kept, and on a single page.
    ASSERT_EQ(GUI::CNotepad::GetSingleton()->GetPages().size(), 1u);
}
