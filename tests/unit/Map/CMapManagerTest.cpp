// The map manager: its hold on the scene index, which it steps in the frame
// also while frozen, in the pause menu and loading; switching and saving maps.
#include "../Support/Display.h"
#include "Map/CMapManager.h"

#include "../Support/NoticeTexts.h"
#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"
#include "Commands/CCommands.h"
#include "../Support/WorldFixture.h"
#include "CGame.h"
#include "CTimeManipulator.h"
#include "GUI/CRoot.h"
#include "Input/CPlayerController.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Conditions/CConditionManager.h"
#include "Logic/MapObjects/CDoor.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Map/CCollisionMap.h"
#include "MapTestSupport.h"
#include "Utils/FileUtils.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

class CMapManagerTest : public WorldFixture
{
};

TEST_F(CMapManagerTest, ItsFrameStepRefilesWhatMoved)
{
    CPhysical* p = Spawn(PHYSICAL_MONSTER, 5, 3);
    Map::CMapManager::GetSingleton()->FrameStarted(0.025f);
    EXPECT_EQ(p->GetSceneNode()->GetNodeId(), 30);
    EXPECT_EQ(mScene->GetPhysicalCount(PHYSICAL_MONSTER), 1);
}

TEST_F(CMapManagerTest, StepsDuringFreezePauseMenuAndLoading)
{
    Map::CMapManager* maps = Map::CMapManager::GetSingleton();
    EXPECT_FALSE(maps->FramesDuringPause(EPV_PAUSED));
    EXPECT_FALSE(maps->FramesDuringPause(EPV_CONSOLE));
    EXPECT_TRUE(maps->FramesDuringPause(EPV_FROZEN));
    EXPECT_TRUE(maps->FramesDuringPause(EPV_PAUSE_MENU));
    EXPECT_TRUE(maps->FramesDuringPause(EPV_LOADING));
}

}  // namespace

// Switching maps, scheduling through the loading routine, the random levels'
// files and saving.
namespace {

class CMapSwitchTest : public MapTest
{
protected:
    CMapSwitchTest()
    {
        mScratch.Write("data/maps/a.xml", MapText(6, 4, "<region name=\"to-b\" x=\"5\" y=\"2\">"
                                                        "<next-map>data/maps/b.xml</next-map>"
                                                        "<next-map-region>entry</next-map-region></region>"
                                                        "<region name=\"well\" x=\"1\" y=\"1\"/>"));
        mScratch.Write("data/maps/b.xml", MapText(8, 8, "<region name=\"entry\" x=\"1\" y=\"1\"/>"));
    }
    ~CMapSwitchTest() override { RunLoadingRoutine(); }

    // Frames until the scheduled routine has run and its loading screen has gone.
    static void RunLoadingRoutine()
    {
        CGame* game = CGame::GetSingleton();
        for (int frame = 0; frame < 5 && game->IsLoadingScheduled(); ++frame) {
            game->MainLoopStep();
            game->AdvanceLogic(0.03f);
        }
    }

    Map::CMapManager* mMaps = Map::CMapManager::GetSingleton();
};

TEST_F(CMapSwitchTest, SettingAMapMakesItsRegionsAndSizesTheWorld)
{
    StderrCapture captured;
    ASSERT_TRUE(mMaps->SetMap("data/maps/a.xml", true, ""));
    const std::string err = captured.Take();
    ASSERT_NE(mMaps->GetCurrentMap(), nullptr);
    EXPECT_EQ(mMaps->GetCurrentMap()->GetFilename(), "data/maps/a.xml");
    EXPECT_EQ(mMaps->GetSceneManager()->GetSize(), sf::Vector2i(6, 4));
    EXPECT_EQ(mMaps->GetCollisionMap()->GetSize(), sf::Vector2i(24, 16));
    EXPECT_NE(CPhysicalManager::GetSingleton()->GetPhysicalById(L"to-b"), nullptr);
    EXPECT_NE(CPhysicalManager::GetSingleton()->GetPhysicalById(L"well"), nullptr);
    EXPECT_NE(err.find("Map data/maps/a.xml loaded in "), std::string::npos);
    EXPECT_TRUE(mMaps->GetHideLoadingScreen());
    EXPECT_FLOAT_EQ(mMaps->GetTimeOnMap(), 0.0f);
    mMaps->FrameStarted(0.25f);
    EXPECT_FLOAT_EQ(mMaps->GetTimeOnMap(), 0.25f);

    // The same map again changes nothing, with or without a region.
    const std::size_t objects = CPhysicalManager::GetSingleton()->GetPhysicals().size();
    EXPECT_TRUE(mMaps->SetMap("data/maps/a.xml", true, ""));
    EXPECT_TRUE(mMaps->SetMap("data/maps/a.xml", true, "well"));
    EXPECT_EQ(CPhysicalManager::GetSingleton()->GetPhysicals().size(), objects);
    EXPECT_FLOAT_EQ(mMaps->GetTimeOnMap(), 0.25f);
}

// A missing or broken map is read before the current one is left: the game
// stays on its map, with its objects and the hero where they were.
TEST_F(CMapSwitchTest, AMapThatCannotBeReadKeepsTheOldMapAndTheHero)
{
    mScratch.Write("data/maps/broken.xml", "<map><version>3</version><width>");
    mScratch.Write("data/maps/empty.xml", "");
    for (const char* file : {"data/maps/none.xml", "data/maps/broken.xml", "data/maps/empty.xml"}) {
        StderrCapture captured;
        ASSERT_TRUE(mMaps->SetMap("data/maps/a.xml", true, ""));
        CPlayer* hero = CPhysicalManager::GetSingleton()->CreatePlayer(L"player0");
        CPlayerManager::GetSingleton()->RegisterPlayer(hero, 0);
        hero->SetPosition(sf::Vector2f(2.5f, 1.5f), true);
        const size_t objects = CPhysicalManager::GetSingleton()->GetPhysicals().size();
        EXPECT_FALSE(mMaps->SetMap(file, true, "entry")) << file;
        captured.Take();
        ASSERT_NE(mMaps->GetCurrentMap(), nullptr) << file;
        EXPECT_EQ(mMaps->GetCurrentMap()->GetFilename(), "data/maps/a.xml");
        EXPECT_EQ(CPhysicalManager::GetSingleton()->GetPhysicals().size(), objects) << file;
        EXPECT_NE(CPhysicalManager::GetSingleton()->GetPhysicalById(L"well"), nullptr) << file;
        EXPECT_EQ(CPlayerManager::GetSingleton()->GetPlayerByNumber(0), hero);
        EXPECT_EQ(hero->GetPosition(), sf::Vector2f(2.5f, 1.5f)) << file;
        const auto& lines = CConsole::GetSingleton()->GetOutputLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), L"Cannot load map: " + std::wstring(file, file + strlen(file))),
                  lines.end());
        CPlayerManager::GetSingleton()->UnregisterPlayer(0);
        Leave();
    }
}

// With no map to stay on (a map viewed from the command line, a new game's
// first map) the window would show nothing: the reason is said on the screen
// as well. With a map to stay on the log has it, and the game plays on.
TEST_F(CMapSwitchTest, AMapThatCannotBeReadWithNoneToStayOnSaysWhyOnTheScreen)
{
    GUI::CRoot::GetSingleton();
    for (const bool onAMap : {false, true}) {
        StderrCapture captured;
        if (onAMap) {
            ASSERT_TRUE(mMaps->SetMap("data/maps/a.xml", true, ""));
        }
        CMessageSystem::GetSingleton()->Clear();
        EXPECT_FALSE(mMaps->SetMap("data/maps/none.xml", true, ""));
        captured.Take();
        const std::vector<std::wstring> expected =
            onAMap ? std::vector<std::wstring>() : std::vector<std::wstring>{L"Cannot load map: data/maps/none.xml"};
        EXPECT_EQ(NoticeTexts(), expected) << "on a map " << onAMap;
        Leave();
    }
    CMessageSystem::GetSingleton()->Clear();
}

// A map's door shares its descriptor's condition with every visit: a keeper
// (here another door) killed on the last visit is alive again when the map is
// entered anew, and the gate must follow that, not what held before.
TEST_F(CMapSwitchTest, ADoorOfAMapLeftAndEnteredAgainFollowsTheWorldItFinds)
{
    mScratch.Write("data/physicals/door.xml", "<root type=\"door\"/>");
    mScratch.Write("data/maps/d.xml",
                   MapText(8, 8, "<objtype code=\"dr\" file=\"data/physicals/door.xml\"/>"
                                 "<obj code=\"dr\" x=\"5.5\" y=\"5.5\" name=\"keeper\"/>"
                                 "<obj code=\"dr\" x=\"2.5\" y=\"2.5\" name=\"gate\">"
                                 "<cond check=\"once\"><type>killed</type><param>keeper</param></cond></obj>"));
    StderrCapture captured;
    auto gateOpen = [] {
        CDoor* gate = dynamic_cast<CDoor*>(CPhysicalManager::GetSingleton()->GetPhysicalById(L"gate"));
        EXPECT_NE(gate, nullptr);
        if (!gate)
            return false;
        for (int step = 0; step < 3; ++step) {
            CConditionManager::GetSingleton()->FrameStarted(0.025f);
            gate->Update(0.025f);
        }
        return gate->LetThrough();
    };
    auto killKeeper = [] {
        CPhysical* keeper = CPhysicalManager::GetSingleton()->GetPhysicalById(L"keeper");
        ASSERT_NE(keeper, nullptr);
        keeper->MarkForDelete();
    };
    ASSERT_TRUE(mMaps->SetMap("data/maps/d.xml", true, ""));
    EXPECT_FALSE(gateOpen());
    killKeeper();
    EXPECT_TRUE(gateOpen());
    ASSERT_TRUE(mMaps->SetMap("data/maps/b.xml", true, ""));
    for (int step = 0; step < 5; ++step)
        CConditionManager::GetSingleton()->FrameStarted(0.025f);
    ASSERT_TRUE(mMaps->SetMap("data/maps/d.xml", true, ""));
    EXPECT_FALSE(gateOpen());
    killKeeper();
    EXPECT_TRUE(gateOpen());
    captured.Take();
}

// Players placed at a region face its rotation, and the map's objects carry
// their descriptor's number for the editor.
TEST_F(CMapSwitchTest, PlayersPlacedAtARegionFaceItsRotation)
{
    mScratch.Write("data/maps/c.xml", MapText(8, 8, "<objtype code=\"wa\" file=\"data/physicals/wall.xml\"/>"
                                                    "<obj code=\"wa\" x=\"3.5\" y=\"3.5\" rot=\"45\"/>"
                                                    "<region name=\"porch\" x=\"2\" y=\"2\" rot=\"90\"/>"));
    StderrCapture captured;
    CPlayer* hero = CPhysicalManager::GetSingleton()->CreatePlayer(L"player0");
    CPlayerManager::GetSingleton()->RegisterPlayer(hero, 0);
    ASSERT_TRUE(mMaps->SetMap("data/maps/c.xml", true, "porch"));
    captured.Take();
    EXPECT_EQ(hero->GetRotation(), 90);
    EXPECT_EQ(hero->GetPosition(), sf::Vector2f(2.0f, 2.0f));
    int numbered = 0;
    for (CPhysical* physical : CPhysicalManager::GetSingleton()->GetPhysicals())
        if (physical->GetRotation() == 45 && physical->GetSceneNode() &&
            physical->GetSceneNode()->GetMapObjectId() > 0)
            ++numbered;
    EXPECT_EQ(numbered, 1);
    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
}

// A point-and-click walk aims at a place of the map left: it ends with the
// switch, and the hero stands still at the next map's region.
TEST_F(CMapSwitchTest, AWalkToATargetStopsAtAMapSwitch)
{
    StderrCapture captured;
    CPlayer* hero = CPhysicalManager::GetSingleton()->CreatePlayer(L"player0");
    CPlayerManager::GetSingleton()->RegisterPlayer(hero, 0);
    // Of the players' category, as its template makes it: the scene keeps it across the switch.
    hero->SetCategory(PHYSICAL_PLAYER);
    ASSERT_TRUE(mMaps->SetMap("data/maps/a.xml", true, ""));
    CPlayerController* controller = dynamic_cast<CPlayerController*>(hero->GetController());
    ASSERT_NE(controller, nullptr);
    controller->SetWalkTarget(true, sf::Vector2f(5.0f, 3.0f), true);
    // Moving within the same map keeps the walk.
    ASSERT_TRUE(mMaps->SetMap("data/maps/a.xml", true, "well"));
    EXPECT_TRUE(controller->GetWalkToTarget());
    // A region's switch: the world stands still under the loading hold until
    // the next map is there, and the walk ends with the old map.
    mMaps->ScheduleSetMap("data/maps/b.xml", true, "entry");
    CGame* game = CGame::GetSingleton();
    // No game time in the step that runs the switch: on a loaded machine its
    // frame would be long enough to take logic steps and end the hold at once.
    CTimeManipulator* time = CTimeManipulator::GetSingleton();
    const float maxStep = time->mMaxStep;
    time->mMaxStep = 0.0f;
    game->MainLoopStep();
    time->mMaxStep = maxStep;
    EXPECT_TRUE(game->HasHold(FH_LOADING));
    RunLoadingRoutine();
    const std::string printed = captured.Take();
    ASSERT_EQ(mMaps->GetCurrentMap()->GetFilename(), "data/maps/b.xml") << printed;
    EXPECT_FALSE(game->HasHold(FH_LOADING));
    EXPECT_FALSE(controller->GetWalkToTarget()) << printed;
    EXPECT_EQ(hero->GetPosition(), sf::Vector2f(1.0f, 1.0f));
    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
}

TEST_F(CMapSwitchTest, ARegionWithANextMapSwitchesThroughTheLoadingRoutine)
{
    QM_NEEDS_DISPLAY();
    StderrCapture captured;
    ASSERT_TRUE(mMaps->SetMap("data/maps/a.xml", true, ""));
    auto* exit = static_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(L"to-b"));
    ASSERT_NE(exit, nullptr);
    exit->Trigger(nullptr);
    // Nothing switches in the step that asked.
    EXPECT_TRUE(CGame::GetSingleton()->IsLoadingScheduled());
    EXPECT_EQ(mMaps->GetCurrentMap()->GetFilename(), "data/maps/a.xml");
    RunLoadingRoutine();
    const std::string err = captured.Take();
    EXPECT_FALSE(CGame::GetSingleton()->IsLoadingScheduled());
    ASSERT_NE(mMaps->GetCurrentMap(), nullptr);
    EXPECT_EQ(mMaps->GetCurrentMap()->GetFilename(), "data/maps/b.xml");
    EXPECT_NE(err.find("ScheduleSetMap(data/maps/b.xml, 1, entry)\n"), std::string::npos);
    EXPECT_EQ(CPhysicalManager::GetSingleton()->GetPhysicalById(L"to-b"), nullptr);
    EXPECT_NE(CPhysicalManager::GetSingleton()->GetPhysicalById(L"entry"), nullptr);
}

TEST_F(CMapSwitchTest, RandomLevelsAlternateBetweenTwoFilesAndAFailedOneDoesNotSwitch)
{
    const std::string dir = FileUtils::GetUserDir() + "/generated_maps/rnd";
    EXPECT_EQ(mMaps->GetNextRandomMapFile(), dir + "0.xml");
    mScratch.Write("data/maps/level10.xml", MapText(2, 2));
    StderrCapture captured;
    ASSERT_TRUE(mMaps->SetMap("data/maps/level10.xml", true, ""));
    EXPECT_EQ(mMaps->GetNextRandomMapFile(), dir + "1.xml");
    const int level = mMaps->GetCurrentMapLevel();
    mMaps->NextMap();
    const std::string err = captured.Take();
    EXPECT_EQ(mMaps->GetCurrentMapLevel(), level + 1);
    EXPECT_NE(err.find("Map level = " + std::to_string(level + 1) + "\n"), std::string::npos);
    EXPECT_NE(err.find("FAILED!"), std::string::npos);
    EXPECT_FALSE(CGame::GetSingleton()->IsLoadingScheduled());
    EXPECT_EQ(mMaps->GetCurrentMap()->GetFilename(), "data/maps/level10.xml");
    mMaps->SetCurrentMapLevel(level);
}

TEST_F(CMapSwitchTest, SavesTheCurrentMapAndEmptyMaps)
{
    StderrCapture captured;
    ASSERT_TRUE(mMaps->SetMap("data/maps/b.xml", true, ""));
    captured.Take();
    ASSERT_TRUE(mMaps->SaveMap(mScratch / "saved.xml"));
    EXPECT_NE(ReadBytes(mScratch / "saved.xml").find("<region name=\"entry\""), std::string::npos);

    ASSERT_TRUE(mMaps->SaveEmptyMap(mScratch / "empty.xml", sf::Vector2i(2, 3)));
    const std::string text = ReadBytes(mScratch / "empty.xml");
    EXPECT_NE(text.find("<tiletype code=\"aa\" image=\"data/maps/themes/test/rgrass.png\"/>"), std::string::npos);
    EXPECT_NE(text.find("<tiles>aa aa aa aa aa aa </tiles>"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(mScratch / "empty.xml.tmp"));
    EXPECT_FALSE(mMaps->SaveEmptyMap(mScratch / "missing/empty.xml", sf::Vector2i(2, 3)));
}

}  // namespace

// A region's on-enter effect runs in the collision pass, which walks the scene:
// clearing the world from there waits for the pass to end.
TEST_F(CMapSwitchTest, WorldClearsAskedForDuringThePassWaitForItsEnd)
{
    QM_NEEDS_DISPLAY();
    for (const char* line : {"unload-map", "clear-logic", "exit-to-main-menu"}) {
        const std::string file = std::string("data/maps/clear-") + line + ".xml";
        mScratch.Write(file, MapText(6, 4, std::string("<region name=\"spot\" x=\"2\" y=\"2\">"
                                                       "<effect-on-enter type=\"console\"><text>") +
                                               line + "</text></effect-on-enter></region>"));
        StderrCapture quiet;
        ASSERT_TRUE(mMaps->SetMap(file, true, "")) << line;
        auto* spot = static_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(L"spot"));
        ASSERT_NE(spot, nullptr) << line;
        {
            CPhysicalManager::CPassScope pass;
            spot->Trigger(nullptr);
            EXPECT_NE(mMaps->GetCurrentMap(), nullptr) << line;
        }
        quiet.Take();
        EXPECT_EQ(mMaps->GetCurrentMap(), nullptr) << line;
    }
}

// A region whose next map is this map and whose next region is itself would
// switch and save twice a second while the hero stands on it: it does nothing.
TEST_F(CMapSwitchTest, ARegionLeadingToItselfDoesNothing)
{
    mScratch.Write("data/maps/self.xml", MapText(6, 4, "<region name=\"loop\" x=\"2\" y=\"2\">"
                                                       "<next-map>data/maps/self.xml</next-map>"
                                                       "<next-map-region>loop</next-map-region></region>"));
    StderrCapture capture;
    ASSERT_TRUE(mMaps->SetMap("data/maps/self.xml", true, ""));
    auto* loop = static_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(L"loop"));
    ASSERT_NE(loop, nullptr);
    loop->Trigger(nullptr);
    loop->Update(CDynamicRegion::COOLDOWN);
    loop->Trigger(nullptr);
    const std::string err = capture.Take();
    EXPECT_FALSE(CGame::GetSingleton()->IsLoadingScheduled());
    const std::string warning = "WARNING: region loop leads to itself in data/maps/self.xml; it does nothing";
    ASSERT_NE(err.find(warning), std::string::npos);
    EXPECT_EQ(err.find(warning, err.find(warning) + 1), std::string::npos);
}

// A map that is not the game's own runs its console lines restricted,
// whoever asked for it and however late the lines run: a region of one map of
// the user directory leading to another a frame later, a door, a list, a
// switch asked for during the collision pass. The game's own map runs free,
// even when a save asks for it.
TEST_F(CMapSwitchTest, AMapThatIsNotTheGamesOwnRunsItsLinesRestrictedHoweverItIsReached)
{
    QM_NEEDS_DISPLAY();
    ScratchDir outside;
    const std::string planted = outside / "planted.xml";
    const std::string write = "save-empty-map " + planted + " 2 2";
    const std::string user = FileUtils::GetUserDir();
    mScratch.Write("data/physicals/door.xml", "<root type=\"door\"/>");
    const std::string spot = "<region name=\"spot\" x=\"2\" y=\"2\"><effect-on-enter type=\"console\"><text>" +
                             write + "</text></effect-on-enter></region>";
    const std::string list = "<region name=\"spot\" x=\"2\" y=\"2\"><effect-on-enter type=\"list\">"
                             "<effect type=\"console\"><text>" + write + "</text></effect></effect-on-enter></region>";
    const std::string door = "<objtype code=\"dr\" file=\"data/physicals/door.xml\"/>"
                             "<obj code=\"dr\" x=\"3.5\" y=\"1.5\" name=\"gate\"><effect-on-open type=\"console\">"
                             "<text>" + write + "</text></effect-on-open></obj>";
    const std::string toSecond = "<region name=\"exit\" x=\"5\" y=\"2\"><next-map>" + user +
                                 "/pack2.xml</next-map><next-map-region>spot</next-map-region></region>";
    enum How
    {
        Read,         // read at once, for the game
        FromASave,    // scheduled while a save runs
        DuringAPass,  // asked for by a save during the collision pass
        ByARegion     // the first map's region leads to it, a frame later
    };
    const struct
    {
        const char* name;
        std::string file;
        std::string extra;
        How how;
        bool restricted;
    } cases[] = {
        {"a region of the user directory's map a region leads to", user + "/pack2.xml", spot, ByARegion, true},
        {"a map of the user directory read for the game", user + "/pack2.xml", spot, Read, true},
        {"spelt with ./", user + "/./pack2.xml", spot, Read, true},
        {"nested in a list", user + "/pack2.xml", list, Read, true},
        {"a door", user + "/pack2.xml", door, Read, true},
        {"scheduled by a save", user + "/pack2.xml", spot, FromASave, true},
        {"asked by a save during the collision pass", user + "/pack2.xml", spot, DuringAPass, true},
        {"a shared map outside data/", "shared/gift.xml", spot, Read, true},
        {"the game's own, for a save", "data/maps/own.xml", spot, FromASave, false},
        {"the game's own, for the game", "data/maps/own.xml", door, Read, false},
    };
    for (const auto& c : cases) {
        Leave();
        for (const std::string& file : {c.file, user + "/pack1.xml", user + "/pack2.xml"})
            mCache->DropResource(file);
        std::filesystem::path path = c.file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << MapText(6, 4, c.extra);
        std::ofstream(user + "/pack1.xml") << MapText(6, 4, toSecond);
        StderrCapture quiet;
        switch (c.how) {
        case Read: ASSERT_TRUE(mMaps->SetMap(c.file, true, "")) << c.name; break;
        case FromASave: {
            CCommands::CRestrictedScope save;
            mMaps->ScheduleSetMap(c.file, true, "");
            break;
        }
        case DuringAPass: {
            CPhysicalManager::CPassScope pass;
            CCommands::CRestrictedScope save;
            mMaps->SetMap(c.file, true, "");
            break;
        }
        case ByARegion: {
            ASSERT_TRUE(mMaps->SetMap(user + "/pack1.xml", true, "")) << c.name;
            auto* exit = static_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(L"exit"));
            ASSERT_NE(exit, nullptr) << c.name;
            exit->Trigger(nullptr);
            break;
        }
        }
        RunLoadingRoutine();
        ASSERT_NE(mMaps->GetCurrentMap(), nullptr) << c.name << quiet.Take();
        ASSERT_TRUE(FileUtils::IsSameFile(mMaps->GetCurrentMap()->GetFilename(), c.file)) << c.name;
        if (CDoor* gate = dynamic_cast<CDoor*>(CPhysicalManager::GetSingleton()->GetPhysicalById(L"gate"))) {
            gate->Update(0.025f);  // shown closed, so opening it performs its effect
            gate->SetOpened(true);
            gate->Update(0.025f);
        } else {
            auto* region = static_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(L"spot"));
            ASSERT_NE(region, nullptr) << c.name << quiet.Take();
            region->Trigger(nullptr);
        }
        const std::string err = quiet.Take();
        EXPECT_FALSE(CCommands::GetSingleton()->IsRunningSaveGame()) << c.name;
        EXPECT_EQ(std::filesystem::exists(planted), !c.restricted) << c.name << "\n" << err;
        EXPECT_EQ(err.find("may not write to `" + planted + "'") != std::string::npos, c.restricted)
            << c.name << "\n" << err;
        std::filesystem::remove(planted);
    }
    for (const char* file : {"/pack1.xml", "/pack2.xml"})
        std::filesystem::remove(user + file);
}

// A map whose region names it again by another spelling ("./", a link) is
// the map being played: the hero moves to the region, and no second copy of
// the map is read.
TEST_F(CMapSwitchTest, ARegionNamingItsOwnMapOtherwiseSpeltMovesTheHeroWithinIt)
{
    QM_NEEDS_DISPLAY();
    const std::string user = FileUtils::GetUserDir();
    std::filesystem::create_directories(user);
    std::filesystem::create_symlink(user + "/map1.xml", user + "/alias.xml");
    for (const std::string& spelt : {user + "/./map1.xml", user + "/../.Quillmoor/map1.xml", user + "/alias.xml"}) {
        Leave();
        std::ofstream(user + "/map1.xml")
            << MapText(6, 4, "<region name=\"again\" x=\"1\" y=\"1\"><next-map>" + spelt +
                                 "</next-map><next-map-region>far</next-map-region></region>"
                                 "<region name=\"loop\" x=\"2\" y=\"2\"><next-map>" + spelt +
                                 "</next-map><next-map-region>loop</next-map-region></region>"
                                 "<region name=\"far\" x=\"4\" y=\"3\"/>");
        for (const std::string& file : {spelt, user + "/map1.xml"})
            mCache->DropResource(file);
        StderrCapture quiet;
        ASSERT_TRUE(mMaps->SetMap(user + "/map1.xml", true, "")) << spelt;
        Map::CMap* played = mMaps->GetCurrentMap();
        auto* again = static_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(L"again"));
        ASSERT_NE(again, nullptr) << spelt;
        again->Trigger(nullptr);
        RunLoadingRoutine();
        EXPECT_EQ(mMaps->GetCurrentMap(), played) << spelt;
        EXPECT_EQ(mCache->GetMap(spelt), played) << spelt;
        // The region that leads to itself by another spelling does nothing.
        auto* loop = static_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(L"loop"));
        ASSERT_NE(loop, nullptr) << spelt;
        loop->Trigger(nullptr);
        const std::string err = quiet.Take();
        EXPECT_FALSE(CGame::GetSingleton()->IsLoadingScheduled()) << spelt;
        EXPECT_NE(err.find("WARNING: region loop leads to itself"), std::string::npos) << spelt << "\n" << err;
    }
    for (const char* file : {"/map1.xml", "/alias.xml"})
        std::filesystem::remove(user + file);
}
