// Logic rows that a console script cannot observe: what set-slot-ability hands
// to the bar and the controller, and that the destroying rows, run in the middle
// of the object step (as an effect's or a quest's console lines are), leave
// every object in place until the step is over.
#include "CommandTestSupport.h"

#include "../Support/StderrCapture.h"
#include "GUI/CGameScreens.h"
#include "Input/CPlayerController.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/Abilities/CAbilityTree.h"
#include "Logic/Abilities/SAbilityNode.h"
#include "Logic/CActor.h"
#include "Logic/CLogic.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/PhysicalCategories.h"
#include "Map/CMapManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"

#include <cwchar>
#include <map>

namespace {

class LogicCommandsTest : public CCommandsTest
{
protected:
    void SetUp() override
    {
        CCommandsTest::SetUp();
        Manager()->Clear(true);
        Map::CMapManager::GetSingleton()->GetSceneManager()->Initialize(sf::Vector2i(32, 16));
    }

    void TearDown() override
    {
        Quietly([&] { Manager()->Clear(true); });
        Map::CMapManager::GetSingleton()->GetSceneManager()->DropResources();
    }

    static CPhysicalManager* Manager() { return CPhysicalManager::GetSingleton(); }

    template <typename T = CPhysical>
    static T* Spawn(const std::wstring& id, physCategory category)
    {
        T* physical = Manager()->Create<T>(id);
        physical->SetCategory(category);
        return physical;
    }
};

typedef std::map<std::wstring, std::vector<bool>> Sightings;

// An object whose step runs console lines, as effects and quest actions do,
// and notes after each line which of the watched objects are still known (in
// the test's record: the object itself may be gone when the test reads it).
class CScriptedPhysical : public CPhysical
{
public:
    explicit CScriptedPhysical(const std::wstring& id) : CPhysical(id) {}

    void Update(float step) override
    {
        CPhysical::Update(step);
        for (const std::wstring& line : mLines) {
            CCommands::GetSingleton()->ParseCommand(line);
            for (const std::wstring& id : mWatched)
                (*mSeen)[line].push_back(CPhysicalManager::GetSingleton()->GetPhysicalById(id) != nullptr);
            // Its own fields are still readable after it asked for its own end.
            (*mSeen)[line].push_back(GetUniqueId() == L"runner");
        }
        mLines.clear();
    }

    std::vector<std::wstring> mLines;
    std::vector<std::wstring> mWatched;
    Sightings* mSeen = nullptr;
};

bool Known(const std::wstring& id)
{
    return CPhysicalManager::GetSingleton()->GetPhysicalById(id) != nullptr;
}

}  // namespace

TEST_F(LogicCommandsTest, SetSlotAbilityPutsTheNodesAbilityIntoThePlayersBar)
{
    CAbility bolt, ring;
    CAbilityTree tree;
    tree.GetNodes().resize(2);
    tree.GetNodes()[0].mCode = "bolt";
    tree.GetNodes()[0].mAbility = &bolt;
    tree.GetNodes()[1].mCode = "ring";
    tree.GetNodes()[1].mAbility = &ring;
    const std::vector<CAbilityTree*> trees{&tree};
    const std::vector<std::string> codes{"fire"};

    StderrCapture captured;
    CPlayer* player = Manager()->CreatePlayer(L"player0");
    CPlayerManager::GetSingleton()->RegisterPlayer(player, 0);
    player->BindAbilityTrees(&trees, &codes);
    captured.Take();
    SAbilityInstance owned;
    owned.mAbility = &ring;
    owned.mNode = &tree.GetNodes()[1];
    player->GetAbilityPerformer().GetInstances().push_back(owned);
    const size_t ringIndex = player->GetAbilityPerformer().GetInstances().size() - 1;

    // The bars are widgets: made before the lines are read, so their start-up says nothing here.
    Quietly([] { CLogic::GetSingleton()->GetGameScreens()->GetAbiBar(0); });
    EXPECT_EQ(ConsoleLines([&] { Run(L"set-slot-ability 0 1 fire ring"); }), std::vector<std::string>{});
    EXPECT_EQ(ConsoleLines([&] { Run(L"set-slot-ability 0 2 fire bolt"); }), std::vector<std::string>{});
    GUI::CGameScreens* screens = CLogic::GetSingleton()->GetGameScreens();
    EXPECT_EQ(screens->GetSlotAbility(0, 0), nullptr);
    EXPECT_EQ(screens->GetSlotAbility(0, 1), &ring);
    EXPECT_EQ(screens->GetSlotAbility(0, 2), &bolt);
    const CPlayerController* controller = player->GetPlayerController();
    EXPECT_EQ(controller->GetSlotIndex(0), -1);
    EXPECT_EQ(controller->GetSlotIndex(1), static_cast<int>(ringIndex));
    EXPECT_EQ(controller->GetSlotIndex(2), -1);  // shown, but not owned

    // A refused line leaves the bar as it was.
    EXPECT_EQ(ConsoleLines([&] { Run(L"set-slot-ability 0 1 fire nosuch"); }),
              std::vector<std::string>{"Invalid ability code!"});
    EXPECT_EQ(screens->GetSlotAbility(0, 1), &ring);
}

TEST_F(LogicCommandsTest, DestroyingRowsRunDuringTheObjectStepWaitForItsEnd)
{
    CScriptedPhysical* runner = Spawn<CScriptedPhysical>(L"runner", PHYSICAL_NONE);
    Spawn(L"doomed", PHYSICAL_NONE);
    Spawn<CActor>(L"victim", PHYSICAL_NONE);
    Spawn<CActor>(L"monster", PHYSICAL_MONSTER);
    runner->mLines = {L"destroy-physical doomed", L"destroy-physical runner", L"kill-actor victim",
                      L"kill-all monster"};
    runner->mWatched = {L"runner", L"doomed", L"victim", L"monster"};
    Sightings seen;
    runner->mSeen = &seen;

    Quietly([&] { CLogic::UpdatePhysicals(0.025f); });

    // Inside the step every object, the runner itself included, stayed whole.
    EXPECT_EQ(seen.size(), 4u);
    for (const auto& [line, known] : seen)
        EXPECT_EQ(known, std::vector<bool>(5, true)) << std::string(line.begin(), line.end());
    // Destroyed at the end of the step; the killed ones go with the next frame step.
    EXPECT_FALSE(Known(L"runner"));
    EXPECT_FALSE(Known(L"doomed"));
    EXPECT_TRUE(Known(L"victim"));
    EXPECT_TRUE(Known(L"monster"));
    Quietly([&] { Manager()->FrameStarted(0.025f); });
    EXPECT_FALSE(Known(L"victim"));
    EXPECT_FALSE(Known(L"monster"));
    EXPECT_TRUE(Manager()->GetPhysicals().empty());
}

TEST_F(LogicCommandsTest, ClearPhysicalsDuringTheObjectStepEmptiesTheWorldAfterIt)
{
    CScriptedPhysical* runner = Spawn<CScriptedPhysical>(L"runner", PHYSICAL_NONE);
    Spawn(L"bystander", PHYSICAL_NONE);
    runner->mLines = {L"clear-physicals"};
    runner->mWatched = {L"runner", L"bystander"};
    Sightings seen;
    runner->mSeen = &seen;

    Quietly([&] { CLogic::UpdatePhysicals(0.025f); });
    EXPECT_EQ(seen[L"clear-physicals"], std::vector<bool>(3, true));
    // Marked only: the frame step deletes them.
    EXPECT_TRUE(Known(L"runner"));
    EXPECT_TRUE(Known(L"bystander"));
    Quietly([&] { Manager()->FrameStarted(0.025f); });
    EXPECT_TRUE(Manager()->GetPhysicals().empty());
}

// Numbers typed or saved that the game cannot hold: each row is refused or
// clamped, with its line, and the next row still runs.
TEST_F(LogicCommandsTest, HostileNumbersAreRefusedOrClampedWithALine)
{
    CAbility bolt;
    CAbilityTree tree;
    tree.GetNodes().resize(1);
    tree.GetNodes()[0].mCode = "bolt";
    tree.GetNodes()[0].mAbility = &bolt;
    const std::vector<CAbilityTree*> trees{&tree};
    const std::vector<std::string> codes{"fire"};
    CPlayer* player = nullptr;
    Quietly([&] {
        player = Manager()->CreatePlayer(L"player0");
        CPlayerManager::GetSingleton()->RegisterPlayer(player, 0);
        player->BindAbilityTrees(&trees, &codes);
    });
    CLogic* logic = CLogic::GetSingleton();
    Map::CMapManager* maps = Map::CMapManager::GetSingleton();
    const float factor = logic->GetDifficultyFactor();
    const int level = maps->GetCurrentMapLevel();

    const struct
    {
        const wchar_t* line;
        std::vector<std::string> said;
    } rows[] = {
        {L"add-xp nan", {"failed to parse value: nan"}},
        {L"add-xp inf ignore-skill-points", {"failed to parse value: inf"}},
        {L"add-skill-points player0 2147483647", {}},
        {L"add-skill-points player0 2147483647", {"add-skill-points: skill points capped at 2147483647"}},
        {L"set-difficulty-factor -100", {"set-difficulty-factor: the factor must be a positive number, not -100"}},
        {L"force-buy-ability player0 fire bolt 2000000000", {"force-buy-ability: 2000000000 levels asked, giving 1000"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ConsoleLines([&] { Run(row.line); }), row.said) << std::string(row.line, row.line + wcslen(row.line));
    EXPECT_FLOAT_EQ(player->GetXP(), 0.0f);
    EXPECT_EQ(player->GetSkillPoints(), 2147483647);
    EXPECT_FLOAT_EQ(logic->GetDifficultyFactor(), factor);
    ASSERT_EQ(player->GetAbilityPerformer().GetInstances().size(), 1u);
    const int mostLevels = SAbilityNode::MAX_LEVELS;
    EXPECT_EQ(player->GetAbilityPerformer().GetInstances()[0].mLevel, mostLevels);

    // A huge finite amount ends at the last level instead of levelling for ever.
    EXPECT_NE(StderrOf([&] { Run(L"add-xp 1e10 ignore-skill-points silent"); }).find("experience 1e+10 capped at 1.07374e+09"),
              std::string::npos);
    EXPECT_FLOAT_EQ(player->GetXP(), 1073741824.0f);

    // The last map level has no next one; the level stays in range.
    const std::string err = StderrOf([&] {
        Run(L"set-map-level 2147483647");
        Run(L"next-map");
    });
    EXPECT_NE(err.find("map level 2147483647 out of range, using 9999"), std::string::npos);
    EXPECT_NE(err.find("Cannot generate the next level: level 9999 is the last"), std::string::npos);
    const int lastLevel = Map::CMapManager::MAX_MAP_LEVEL;
    EXPECT_EQ(maps->GetCurrentMapLevel(), lastLevel);
    maps->SetCurrentMapLevel(level);
}
