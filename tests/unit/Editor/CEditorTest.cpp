// The editor core: its palettes from the cached data, modes and their log, the
// workspace's clicks, drags and held keys, painting tiles, marking and erasing,
// the mouse through the camera's zoom, the console's keys, and leaving it.
#include "../Support/Display.h"
#include "EditorTestSupport.h"

#include "Console/CConsole.h"
#include "Editor/CDoodahResource.h"
#include "Editor/CPhysicalResource.h"
#include "Editor/CTileResource.h"
#include "GUI/CWindow.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/CLogic.h"
#include "Map/CDoodahDescriptor.h"
#include "Map/CMapObjectDescriptor.h"
#include "Map/CTile.h"
#include "Utils/KeyCodes.h"

namespace {

// Plays the editor the way a user would: a map is opened, the editor started and an entry chosen,
// then mouse and key events go in as window pixels and key codes. Step lets time pass, 0.025 s at
// a time, which held keys and the marking under the mouse need before they show. The results are
// read from the editor's getters, the map's descriptors and tiles, and the log. The window is 800
// x 600 pixels and a cell is 64 pixels.
class CEditorTest : public EditorTest
{
protected:
    // Adds up the four channels, so an untinted node gives 4 and a tint shows as a smaller sum
    // without each channel being compared.
    static float ColourSum(const CSceneNode* node)
    {
        float r, g, b, a;
        node->GetDisplayable()->GetColor(&r, &g, &b, &a);
        return r + g + b + a;
    }
    // Counts the tiles that no longer carry the ground code "gr". It counts cells, not placings,
    // so painting a cell twice still adds one.
    int PaintedTiles(Map::CMap* map) const
    {
        int painted = 0;
        for (const auto& tile : map->GetMapTiles())
            painted += tile->GetCode() != "gr";
        return painted;
    }
};

}  // namespace

TEST_F(CEditorTest, InitBuildsThePalettesFromTheCachedDataAndFreezesTheWorld)
{
    std::string log;
    log = StderrOf([&] { mEditor->Init(); });
    EXPECT_NE(log.find("found 1 tiles\n"), std::string::npos) << log;
    EXPECT_NE(log.find("found 1 doodahs\n"), std::string::npos) << log;
    EXPECT_NE(log.find("found 3 physicals\n"), std::string::npos) << log;
    EXPECT_NE(Find<CTileResource>(mEditor->GetTileSet(), kSand), nullptr);
    EXPECT_NE(Find<CDoodahResource>(mEditor->GetDoodahSet(), kRock), nullptr);
    EXPECT_NE(Find<CPhysicalResource>(mEditor->GetPhysicalSet(), kWall), nullptr);
    EXPECT_TRUE(mEditor->IsEnabled());
    EXPECT_TRUE(CGame::GetSingleton()->IsFrozen());
    // A second start keeps the palettes its window was built from.
    CEditorResourceSet* tiles = mEditor->GetTileSet();
    // The set must be the same object, because the window holds what was built from it; building a
    // new one would leave the window with the old.
    Quietly([&] { mEditor->Init(); });
    EXPECT_EQ(mEditor->GetTileSet(), tiles);
}

TEST_F(CEditorTest, ModeChangesAreLoggedOnceAndThePreviewShowsOnlyWhilePlacing)
{
    Start();
    mEditor->SetSelected(Find<CTileResource>(mEditor->GetTileSet(), kSand));
    EXPECT_TRUE(mEditor->GetPreview()->mVisible);
    EXPECT_EQ(StderrOf([&] { mEditor->SetMode(CEditor::PHYSICALS_ERASING_MODE, false); }),
              "Editor mode set to PHYSICALS_ERASING_MODE\n");
    EXPECT_FALSE(mEditor->GetPreview()->mVisible);
    // Setting the mode it is already in must stay silent, so the log has one line for each real
    // change.
    EXPECT_EQ(StderrOf([&] { mEditor->SetMode(CEditor::PHYSICALS_ERASING_MODE, false); }), "");
    EXPECT_EQ(StderrOf([&] { mEditor->SetMode(CEditor::PLACEMENT_MODE, false); }),
              "Editor mode set to PLACEMENT_MODE\n");
    EXPECT_TRUE(mEditor->GetPreview()->mVisible);
}

TEST_F(CEditorTest, ALeftClickWithNothingChosenDoesNothing)
{
    Map::CMap* map = Open(8, 8);
    Start();
    Move(100, 100);
    Press(0, 100, 100);
    // With no entry chosen the press doesn't even begin a drag, so later moves have nothing to
    // paint.
    EXPECT_FALSE(mEditor->IsLeftHeld());
    EXPECT_EQ(PaintedTiles(map), 0);
    EXPECT_TRUE(map->GetDoodahDescriptors().empty());
}

TEST_F(CEditorTest, TheEditorWindowsAreaNeitherPlacesNorDragsButReleasesThere)
{
    Map::CMap* map = Open(16, 16);
    Start();
    mEditor->SetSelected(Find<CTileResource>(mEditor->GetTileSet(), kSand));
    // The workspace ends at 80 % of the width, 640 pixels; 641 is the editor window.
    Move(641, 100);
    Press(0, 641, 100);
    Press(1, 641, 100);
    EXPECT_FALSE(mEditor->IsLeftHeld());
    EXPECT_FALSE(mEditor->IsRightHeld());
    EXPECT_EQ(PaintedTiles(map), 0);
    Press(0, 100, 100);
    Press(1, 100, 100);
    EXPECT_EQ(PaintedTiles(map), 1);
    // The buttons go down in the workspace and up over the editor window. That release has to
    // count, or the editor would go on painting and dragging with no button held.
    Release(0, 700, 100);
    Release(1, 700, 100);
    EXPECT_FALSE(mEditor->IsLeftHeld());
    EXPECT_FALSE(mEditor->IsRightHeld());
}

TEST_F(CEditorTest, HeldKeysTurnAndScaleWithinTheirRanges)
{
    Start();
    // The turning speed is 90 degrees a second, so 200 steps of 0.025 s make 450 degrees, a full
    // turn and 90 more. The scale is held long enough to reach its ends, 10 and 0.1.
    const struct
    {
        int key;
        int steps;
        float rotation, scale;
    } cases[] = {
        {KeyCodes::Left, 200, 90.0f, 1.0f},     // 450 degrees in 5 s
        {KeyCodes::Right, 200, -90.0f, 1.0f},
        {KeyCodes::Up, 1200, 0.0f, 10.0f},      // 30 s
        {KeyCodes::Down, 1200, 0.0f, 0.1f},
    };
    for (const auto& c : cases) {
        // Choosing the entry again clears the rotation: the Up row expects 0 although the row
        // before it ended at -90.
        mEditor->SetSelected(Find<CTileResource>(mEditor->GetTileSet(), kSand));
        mEditor->KeyPressed(SKeyEvent{c.key});
        Step(c.steps);
        mEditor->KeyReleased(SKeyEvent{c.key});
        // More steps after the release show that the turning and scaling have stopped.
        Step(10);
        EXPECT_NEAR(mEditor->GetRotation(), c.rotation, 0.01f) << c.key;
        EXPECT_NEAR(mEditor->GetScale(), c.scale, 1e-4f) << c.key;
    }
}

TEST_F(CEditorTest, DraggingWithTheRightButtonMovesTheMapWithThePointer)
{
    Open(40, 40);
    Start();
    CCamera* camera = CCamera::GetSingleton();
    camera->SetPosition(sf::Vector2f(20.0f, 20.0f));
    const sf::Vector2f before = camera->GetPositionInGame();
    Move(300, 300);
    Press(1, 300, 300);
    Move(364, 300);
    camera->Update(0.025f);
    // The pointer went 64 pixels to the right, one cell. The map follows it, so the camera moves
    // one cell to the left.
    EXPECT_NEAR(camera->GetPositionInGame().x, before.x - 1.0f, 1e-4f);
    EXPECT_NEAR(camera->GetPositionInGame().y, before.y, 1e-4f);
    // At half the zoom a pixel shows twice the world.
    camera->SetZoom(0.5f);
    Move(428, 300);
    camera->Update(0.025f);
    // The drag is measured from where the button went down: 428 - 300 = 128 pixels, which at half
    // the zoom are 256 world pixels or 4 cells. Adding this move to the earlier one would give 1 +
    // 2 = 3.
    EXPECT_NEAR(camera->GetPositionInGame().x, before.x - 4.0f, 1e-4f);
}

TEST_F(CEditorTest, TheMouseIsReadThroughTheCamerasView)
{
    Start();
    CCamera* camera = CCamera::GetSingleton();
    Move(320, 128);
    EXPECT_EQ(mEditor->GetMousePosInWorld(), sf::Vector2f(5.0f, 2.0f));
    // Zoom 0.5 shows 1600 x 1200 world pixels about the same centre (400, 300).
    camera->SetZoom(0.5f);
    // The view's left edge is at 400 - 800 = -400 and its top at 300 - 600 = -300. The mouse
    // offsets double to 640 and 256, which gives the cell position (3.75, -0.6875).
    EXPECT_EQ(mEditor->GetMousePosInWorld(), sf::Vector2f((-400.0f + 640.0f) / 64.0f, (-300.0f + 256.0f) / 64.0f));
}

TEST_F(CEditorTest, TilesPaintAlongADragAndDoodahsOnlyOnThePress)
{
    Map::CMap* map = Open(8, 8);
    Start();
    mEditor->SetSelected(Find<CTileResource>(mEditor->GetTileSet(), kSand));
    Move(32, 32);
    Press(0, 32, 32);
    // The press paints the first cell and the seven moves, from 96 to 480, one cell each, which
    // makes eight. The move after the release must add nothing.
    for (int x = 96; x < 512; x += 64)
        Move(x, 32);
    Release(0, 500, 32);
    Move(32, 160);
    EXPECT_EQ(PaintedTiles(map), 8);
    mEditor->SetSelected(Find<CDoodahResource>(mEditor->GetDoodahSet(), kRock));
    Press(0, 32, 160);
    for (int x = 96; x < 512; x += 64)
        Move(x, 160);
    EXPECT_EQ(map->GetDoodahDescriptors().size(), 1u);
}

TEST_F(CEditorTest, ADoodahUnderTheMouseIsTintedWhileMarkedAndAClickErasesIt)
{
    Map::CMap* map = Open(8, 8);
    Start();
    map->AddDoodah(kRock, 2.5f, 2.5f, Map::CDoodahDescriptor::LAYER_BACKGROUND, 0, 1, true);
    CSceneNode* node = Scene()->GetDisplayableAt(sf::Vector2f(2.5f, 2.5f));
    ASSERT_NE(node, nullptr);
    Quietly([&] { mEditor->SetMode(CEditor::DOODAHS_ERASING_MODE, false); });
    Move(160, 160);
    Step();
    EXPECT_EQ(mEditor->GetSelectedToErase(), node);
    // The marked node's channels add up to 2.7 instead of 4. Moving away has to give the full
    // colour back, as the check after the next step shows.
    EXPECT_NEAR(ColourSum(node), 1.0f + 0.5f + 0.5f + 0.7f, 0.02f);
    Move(400, 400);
    Step();
    EXPECT_EQ(mEditor->GetSelectedToErase(), nullptr);
    EXPECT_FLOAT_EQ(ColourSum(node), 4.0f);
    Move(160, 160);
    Step();
    // The click erases what the last step marked, so the mouse is moved back and a step run first.
    // The mark must be dropped along with the node, or the editor would keep a pointer to
    // something that is gone.
    Press(0, 160, 160);
    EXPECT_TRUE(map->GetDoodahDescriptors().empty());
    EXPECT_EQ(Scene()->GetDisplayableAt(sf::Vector2f(2.5f, 2.5f)), nullptr);
    EXPECT_EQ(mEditor->GetSelectedToErase(), nullptr);
}

TEST_F(CEditorTest, MarksAnObjectNearTheMouseSkippingHiddenInvisibleWallsAndErasesIt)
{
    Map::CMap* map = Open(8, 8);
    Start();
    Quietly([&] {
        // The invisible wall is placed first and the visible one second, so the visible one is
        // descriptor 1 below. They stand at pixels (160, 160) and (352, 160).
        Find<CPhysicalResource>(mEditor->GetPhysicalSet(), kInvisibleWall)->Place(sf::Vector2f(2.5f, 2.5f), 0, 1, false);
        Find<CPhysicalResource>(mEditor->GetPhysicalSet(), kWall)->Place(sf::Vector2f(5.5f, 2.5f), 0, 1, false);
    });
    ASSERT_EQ(map->GetObjectDescriptors().size(), 2u);
    Quietly([&] { mEditor->SetMode(CEditor::MODIFYING_MODE, false); });
    Move(160, 160);
    Step();
    EXPECT_EQ(mEditor->GetSelectedToErase(), nullptr);
    Key('i');
    Step();
    ASSERT_NE(mEditor->GetSelectedToErase(), nullptr);
    // The second press hides the invisible walls again before the mouse goes on to the visible
    // one, which is marked either way.
    Key('i');
    Move(352, 160);
    Step();
    CSceneNode* wall = mEditor->GetSelectedToErase();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetMapObjectId(), map->GetObjectDescriptors()[1]->GetNumber());
    // An erase in the modifying mode goes back to placing.
    const std::string log = StderrOf([&] { Press(0, 352, 160); });
    EXPECT_EQ(log, "Editor mode set to PLACEMENT_MODE\n");
    ASSERT_EQ(map->GetObjectDescriptors().size(), 1u);
    EXPECT_NE(map->GetObjectDescriptors()[0]->mTemplate->GetFilename(), kWall);
}

TEST_F(CEditorTest, KeysTypedIntoTheConsoleLeaveTheEditorAlone)
{
    Open(8, 8);
    Start();
    mEditor->SetSelected(Find<CTileResource>(mEditor->GetTileSet(), kSand));
    CConsole::GetSingleton()->SetVisible(true);
    for (int key : {int('i'), int('m'), int('z'), int(KeyCodes::Up), int(KeyCodes::Left)})
        mEditor->KeyPressed(SKeyEvent{key});
    // Forty steps are a whole second; an arrow key that had got through would have turned or
    // scaled the entry by now.
    Step(40);
    EXPECT_FALSE(mEditor->AreInvisibleWallsShown());
    EXPECT_EQ(mEditor->GetMode(), CEditor::PLACEMENT_MODE);
    EXPECT_FALSE(mEditor->IsForeground());
    EXPECT_FLOAT_EQ(mEditor->GetScale(), 1.0f);
    EXPECT_FLOAT_EQ(mEditor->GetRotation(), 0.0f);
    CConsole::GetSingleton()->SetVisible(false);
    // The same key works once the console is closed, so it was the console that kept the keys
    // away.
    Key('z');
    EXPECT_TRUE(mEditor->IsForeground());
}

TEST_F(CEditorTest, LeavingDisablesItUnfreezesTheWorldAndGivesTheCameraTheWindow)
{
    Map::CMap* map = Open(40, 40);
    Start();
    // In the editor the map's right edge may stop at the workspace's, 80 % of the view.
    CCamera* camera = CCamera::GetSingleton();
    // Cell 100 lies far beyond the 40-cell map, so the camera stops at its limit. In the editor
    // that is 40 + 0.2 x 800 / 64 = 42.5, and after leaving it is the map's own edge, 40.
    camera->SetPosition(sf::Vector2f(100.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->GetViewRectInGame().right, 40.0f + 0.2f * 800.0f / 64.0f);
    mEditor->SetSelected(Find<CTileResource>(mEditor->GetTileSet(), kSand));
    mEditor->Leave();
    EXPECT_FALSE(mEditor->IsEnabled());
    EXPECT_FALSE(CGame::GetSingleton()->IsFrozen());
    EXPECT_EQ(mEditor->GetSelected(), nullptr);
    EXPECT_FALSE(mEditor->GetPreview()->mVisible);
    // Events still arrive after leaving, and a disabled editor has to ignore them.
    Click(100, 100);
    Key(KeyCodes::Down);
    Step();
    EXPECT_EQ(PaintedTiles(map), 0);
    camera->SetPosition(sf::Vector2f(100.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->GetViewRectInGame().right, 40.0f);
}

TEST_F(CEditorTest, EveryWayOutOfTheEditorStateEndsTheEditor)
{
    QM_NEEDS_DISPLAY();
    Open(8, 8);
    CLogic* logic = nullptr;
    Quietly([&] { logic = CLogic::GetSingleton(); });
    // The editor is started afresh for each way out. The window is checked as well as the editor,
    // since both have to go when the state changes.
    for (const wchar_t* next : {L"main-menu", L"playing"}) {
        Quietly([&] { logic->StartEditor(); });
        EXPECT_TRUE(mEditor->IsEnabled());
        EXPECT_TRUE(logic->GetGameScreens()->GetEditorScreens()->GetWindow()->GetVisible());
        Quietly([&] { logic->SetState(next); });
        EXPECT_FALSE(mEditor->IsEnabled()) << next;
        EXPECT_FALSE(logic->GetGameScreens()->GetEditorScreens()->GetWindow()->GetVisible()) << next;
    }
    Quietly([&] {
        logic->StartEditor();
        logic->ExitToMainMenu();
    });
    EXPECT_FALSE(mEditor->IsEnabled());
    EXPECT_FALSE(CGame::GetSingleton()->IsFrozen());
}

// An editor that goes while it runs takes its freeze with it, and no other.
TEST_F(CEditorTest, AnEditorThatGoesGivesItsFreezeBack)
{
    Open(8, 8);
    Start();
    CGame* game = CGame::GetSingleton();
    // The world stays frozen while someone has a hold on it, and each hold has its owner. A second
    // one is taken so the test can tell giving back the editor's own from clearing them all.
    game->TakeHold(FH_COMMAND);
    ASSERT_TRUE(game->HasHold(FH_EDITOR));
    Quietly([&] { delete mEditor; });
    // Cleared at once, so nothing later in the fixture can use or delete the editor again.
    mEditor = nullptr;
    EXPECT_FALSE(game->HasHold(FH_EDITOR));
    EXPECT_TRUE(game->HasHold(FH_COMMAND));
}

TEST_F(CEditorTest, ClicksAndSweepsBeyondTheMapsEdgesPaintNothing)
{
    Map::CMap* map = Open(4, 3);
    Start();
    // A map smaller than the view stands in its middle: the workspace shows
    // beyond every edge, negative coordinates included.
    CCamera::GetSingleton()->SetPosition(sf::Vector2f(2.0f, 1.5f));
    ASSERT_LT(CCamera::GetSingleton()->GetViewTopLeft().x, 0.0f);
    mEditor->SetSelected(Find<CTileResource>(mEditor->GetTileSet(), kSand));
    for (int y = 0; y < 600; y += 20) {
        Move(0, y);
        Press(0, 0, y);
        // The sweep goes in steps of 8 and 20 pixels, both smaller than a cell, so none of the
        // map's cells is jumped over.
        for (int x = 0; x < 640; x += 8)
            Move(x, y);
        Release(0, 639, y);
    }
    const sf::Vector2f topLeft = CCamera::GetSingleton()->GetViewTopLeft();
    // Works out again, from the view's corner, how many of the swept points lay on the map.
    // Without at least one of them the counts below would say nothing about the edges.
    int inside = 0;
    for (int y = 0; y < 600; y += 20)
        for (int x = 0; x < 640; x += 8) {
            const float wx = (topLeft.x + x) / 64.0f, wy = (topLeft.y + y) / 64.0f;
            inside += wx >= 0 && wy >= 0 && wx < 4 && wy < 3;
        }
    ASSERT_GT(inside, 0);
    // Exactly the map's 4 x 3 cells are painted. The tile list hasn't grown, and sand has added
    // one type to the two the map had, however often it was placed.
    EXPECT_EQ(PaintedTiles(map), 12);
    EXPECT_EQ(map->GetMapTiles().size(), 12u);
    EXPECT_EQ(map->GetTileTypes().size(), 3u);
}
