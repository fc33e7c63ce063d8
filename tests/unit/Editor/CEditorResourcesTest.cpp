// The palette entries: object captions, the tile preview's cell, tile codes,
// tiles off the map, doodah layers, invisible walls that never turn, objects as
// map objects, the region entry, and nothing placed without a map.
#include "EditorTestSupport.h"

#include "Editor/CDoodahResource.h"
#include "Editor/CPhysicalResource.h"
#include "Editor/CRegionResource.h"
#include "Editor/CTileResource.h"
#include "Map/CDoodahDescriptor.h"
#include "Map/CMapObjectDescriptor.h"
#include "Map/CMapTileType.h"
#include "Map/CRegionDescriptor.h"
#include "Map/CTile.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CPrimitivesDrawer.h"
#include "Rendering/CQMSprite.h"
#include "Utils/KeyCodes.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Exercises the palette entries in two ways: directly, by calling Place or UpdateDisplayable with
// a position in map cells, and through the running editor, with mouse positions in window pixels.
// A cell is 64 pixels wide and high, so pixel 160 is cell position 2.5. What an entry did is then
// read from the open map's tiles and descriptors, from the scene, or from the preview sprite.
class CEditorResourcesTest : public EditorTest
{
protected:
    CEditorResourcesTest() : mPreview(CDrawableManager::GetSingleton()->CreateDisplayable(CEditor::PREVIEW_LAYER)) {}

    // Lists the codes row by row from the top left, so index = row x width + column.
    static std::vector<std::string> Codes(Map::CMap& map)
    {
        std::vector<std::string> codes;
        for (const auto& tile : map.GetMapTiles())
            codes.push_back(tile->GetCode());
        return codes;
    }
    // Takes cell positions, as the entries do, and converts them, because a sprite's own position
    // is in pixels.
    static void ExpectAt(const CDisplayable* sprite, float x, float y)
    {
        EXPECT_FLOAT_EQ(sprite->GetPosition().x, x * 64.0f);
        EXPECT_FLOAT_EQ(sprite->GetPosition().y, y * 64.0f);
    }

    // Owned here and lent to the entries as a plain pointer; it goes away with the fixture.
    std::unique_ptr<CDisplayable> mPreview;
};

}  // namespace

TEST_F(CEditorResourcesTest, AnObjectsCaptionIsItsBaseNamesWordsOneALine)
{
    // The folders and the extension are dropped, hyphens become line breaks, and a further break
    // follows the last word. An empty name gives an empty caption, not a lone break.
    const struct
    {
        const char* file;
        const wchar_t* caption;
    } cases[] = {
        {"data/physicals/monsters/cave-bat.xml", L"cave\nbat\n"},
        {"data/physicals/obstacles/chest.xml", L"chest\n"},
        {"data//physicals/walls/invisible-wall-trunk.xml", L"invisible\nwall\ntrunk\n"},
        {"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPhysicalResource::Caption(c.file), c.caption) << c.file;
}

TEST_F(CEditorResourcesTest, TheTilePreviewCoversTheCellUnderTheMouseUnturnedAmongTheTiles)
{
    CTileResource tile(kSand);
    tile.PrepareDisplayable(mPreview.get());
    // The position is rounded down to its cell and moved to the middle: 3.9 gives 3 + 0.5 = 3.5,
    // and 4.1 gives 4.5. The rotation of 45, the scale of 3 and the foreground flag are passed in
    // on purpose, to show that a tile takes none of them.
    tile.UpdateDisplayable(mPreview.get(), sf::Vector2f(3.9f, 7.2f), 45.0f, 3.0f, true);
    ExpectAt(mPreview.get(), 3.5f, 7.5f);
    tile.UpdateDisplayable(mPreview.get(), sf::Vector2f(4.1f, 7.2f), 45.0f, 3.0f, true);
    ExpectAt(mPreview.get(), 4.5f, 7.5f);
    EXPECT_FLOAT_EQ(mPreview->GetRotation(), 0.0f);
    EXPECT_EQ(mPreview->GetScale(), sf::Vector2f(1.0f, 1.0f));
    EXPECT_EQ(mPreview->GetZIndex(), CTileResource::PREVIEW_LAYER);
}

TEST_F(CEditorResourcesTest, ATileImageKeepsItsCodeAndANewImageGetsANewOne)
{
    Map::CMap* map = Open(4, 3);
    CTileResource sand(kSand);
    CTileResource dirt("data/t/dirt.png");
    sand.Place(sf::Vector2f(1.5f, 0.5f), 0, 1, false);
    sand.Place(sf::Vector2f(2.9f, 2.1f), 0, 1, false);
    dirt.Place(sf::Vector2f(0.2f, 1.7f), 0, 1, false);
    // The map opens with two tile types. Sand is new and adds one, its second placing reuses that
    // one, and the dirt image already belongs to "di". The newest type is at the back, which is
    // how its made-up code is found.
    ASSERT_EQ(map->GetTileTypes().size(), 3u);
    const std::string sandCode = map->GetTileTypes().back()->mCode;
    EXPECT_EQ(map->GetTileTypes().back()->mImage, kSand);
    // With four columns, (1.5, 0.5) is index 1, (0.2, 1.7) is index 1 x 4 + 0 = 4, and (2.9, 2.1)
    // is index 2 x 4 + 2 = 10.
    EXPECT_EQ(Codes(*map), (std::vector<std::string>{"gr", sandCode, "gr", "gr",  //
                                                     "di", "gr", "gr", "gr",      //
                                                     "gr", "gr", sandCode, "gr"}));
}

TEST_F(CEditorResourcesTest, TilesOffTheMapChangeNothing)
{
    Map::CMap* map = Open(4, 3);
    const std::vector<std::string> before = Codes(*map);
    CTileResource sand(kSand);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Left of and above the edge (truncating would give 0), one past the last column
    // (row x width + column would reach the next row) and row, far off, not a number.
    const sf::Vector2f outside[] = {{-0.5f, 1.0f}, {1.0f, -0.2f}, {4.0f, 1.0f}, {1.0f, 3.0f},
                                    {-70.0f, 900.0f}, {nan, 1.0f}};
    for (const sf::Vector2f& at : outside) {
        sand.Place(at, 0, 1, false);
        EXPECT_EQ(Codes(*map), before) << at.x << ", " << at.y;
    }
    // A refused placing must not register the sand image either, so the count stays at two. The
    // placing after it, just inside the last cell, shows that this same entry does work on the
    // map.
    EXPECT_EQ(map->GetTileTypes().size(), 2u);
    sand.Place(sf::Vector2f(3.99f, 2.99f), 0, 1, false);
    EXPECT_NE(Codes(*map).back(), "gr");
}

TEST_F(CEditorResourcesTest, WithoutAMapNoEntryPlacesAnything)
{
    Open(4, 3);
    // A map is opened and then given up, which leaves no current map; the last check confirms it.
    Quietly([] { Map::CMapManager::GetSingleton()->SetCurrentMapAsVisited(); });
    CTileResource tile(kSand);
    CDoodahResource doodah(kRock);
    CPhysicalResource wall(kWall);
    CRegionResource region(CPrimitivesDrawer::GetSingleton()->GetClass("region"));
    // The vector's type is spelled out because the four pointers have different types, and a bare
    // braced list couldn't be deduced.
    for (IEditorResource* entry : std::vector<IEditorResource*>{&tile, &doodah, &wall, &region})
        entry->Place(sf::Vector2f(1.5f, 1.5f), 0, 1, false);
    EXPECT_EQ(CPhysicalManager::GetSingleton()->GetPhysicals().size(), 0u);
    EXPECT_EQ(Map::CMapManager::GetSingleton()->GetCurrentMap(), nullptr);
}

TEST_F(CEditorResourcesTest, ZPutsTheDoodahPreviewAndTheNextDoodahInFront)
{
    Map::CMap* map = Open(8, 8);
    Start();
    auto* rock = Find<CDoodahResource>(mEditor->GetDoodahSet(), kRock);
    ASSERT_NE(rock, nullptr);
    mEditor->SetSelected(rock);
    // Pixel (160, 96) is cell position (2.5, 1.5). The preview takes up the mouse and the layer in
    // a step, so each look at it follows one.
    Move(160, 96);
    Step();
    EXPECT_EQ(mEditor->GetPreview()->GetZIndex(), CDoodahResource::PREVIEW_BACKGROUND_LAYER);
    Key('z');
    Step();
    EXPECT_EQ(mEditor->GetPreview()->GetZIndex(), CDoodahResource::PREVIEW_FOREGROUND_LAYER);
    ExpectAt(mEditor->GetPreview(), 2.5f, 1.5f);
    Click(160, 96);
    // The key is a toggle: the first press put the preview in front, and this one sends the second
    // doodah to the background.
    Key('z');
    Click(224, 96);
    ASSERT_EQ(map->GetDoodahDescriptors().size(), 2u);
    EXPECT_EQ(map->GetDoodahDescriptors()[0]->mLayer, Map::CDoodahDescriptor::LAYER_FOREGROUND);
    EXPECT_EQ(map->GetDoodahDescriptors()[1]->mLayer, Map::CDoodahDescriptor::LAYER_BACKGROUND);
    EXPECT_EQ(map->GetDoodahDescriptors()[0]->GetPosition(), sf::Vector2f(2.5f, 1.5f));
    // Each doodah is made at once, with its node in the scene.
    EXPECT_NE(Scene()->GetDisplayableAt(sf::Vector2f(2.5f, 1.5f)), nullptr);
}

TEST_F(CEditorResourcesTest, TheDoodahPreviewTakesTheRotationAndTheScaleOnItsSprite)
{
    CDoodahResource rock(kRock);
    rock.PrepareDisplayable(mPreview.get());
    rock.UpdateDisplayable(mPreview.get(), sf::Vector2f(2.0f, 3.0f), 30.0f, 2.5f, false);
    // Unlike a tile, a doodah isn't moved to the middle of its cell: (2, 3) stays as given. Its
    // scale is read from the SFML sprite inside the displayable, not from the displayable.
    ExpectAt(mPreview.get(), 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(mPreview->GetRotation(), 30.0f);
    EXPECT_EQ(mPreview->GetSFSprite()->GetScale(), sf::Vector2f(2.5f, 2.5f));
}

TEST_F(CEditorResourcesTest, AnInvisibleWallNeverTurnsHoweverTheKeysTurnedIt)
{
    Map::CMap* map = Open(8, 8);
    Start();
    auto* wall = Find<CPhysicalResource>(mEditor->GetPhysicalSet(), kInvisibleWall);
    auto* turned = Find<CPhysicalResource>(mEditor->GetPhysicalSet(), kWall);
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(turned, nullptr);
    // The walls are placed in this order, so descriptor 0 is the invisible one. Twenty steps of
    // 0.025 s at 90 degrees a second make 45 degrees. Choosing an entry starts again from no
    // rotation; otherwise the second wall would reach 90.
    for (CPhysicalResource* entry : {wall, turned}) {
        Quietly([&] { mEditor->SetSelected(entry); });
        mEditor->KeyPressed(SKeyEvent{KeyCodes::Left});
        Move(96, 96);
        Step(20);
        mEditor->KeyReleased(SKeyEvent{KeyCodes::Left});
        EXPECT_NEAR(mEditor->GetPreview()->GetRotation(), entry == wall ? 0.0f : 45.0f, 1e-3f) << entry->GetFilename();
        Click(96, 96);
    }
    ASSERT_EQ(map->GetObjectDescriptors().size(), 2u);
    EXPECT_EQ(map->GetObjectDescriptors()[0]->mRot, 0);
    EXPECT_NEAR(map->GetObjectDescriptors()[1]->mRot, 45, 1);
}

TEST_F(CEditorResourcesTest, AnObjectBecomesAMapObjectOfItsTemplateWithOneCode)
{
    Map::CMap* map = Open(8, 8);
    CPhysicalResource wall(kWall);
    wall.Place(sf::Vector2f(1.5f, 2.5f), 0, 1, false);
    wall.Place(sf::Vector2f(5.0f, 6.0f), 0, 1, false);
    const auto& objects = map->GetObjectDescriptors();
    ASSERT_EQ(objects.size(), 2u);
    // Placing the same entry twice must not define its template twice in the map, so both objects
    // carry one code.
    EXPECT_EQ(objects[0]->mCode, objects[1]->mCode);
    EXPECT_EQ(objects[0]->mTemplate, wall.GetTemplate());
    EXPECT_EQ(objects[1]->GetPosition(), sf::Vector2f(5.0f, 6.0f));
    EXPECT_TRUE(objects[1]->mName.empty());
    // Made at once, and found by the editor through its node.
    CSceneNode* node = Scene()->GetPhysicalAt(sf::Vector2f(5.0f, 6.0f));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetMapObjectId(), objects[1]->GetNumber());
}

TEST_F(CEditorResourcesTest, TheRegionEntryOutlinesItsSquareAndAddsAnUnnamedRegion)
{
    Map::CMap* map = Open(8, 8);
    CRegionResource region(CPrimitivesDrawer::GetSingleton()->GetClass("region"));
    const size_t shapes = CPrimitivesDrawer::GetSingleton()->GetShapeCount();
    // A region has no sprite, so null is fine as the displayable here: the outline goes to the
    // primitives drawer, where it adds one shape.
    region.UpdateDisplayable(nullptr, sf::Vector2f(3.0f, 3.0f), 0, 2.0f, false);
    EXPECT_EQ(CPrimitivesDrawer::GetSingleton()->GetShapeCount(), shapes + 1);
    Quietly([&] { region.Place(sf::Vector2f(3.0f, 4.0f), 0, 2.0f, false); });
    ASSERT_EQ(map->GetRegionDescriptors().size(), 1u);
    const Map::CRegionDescriptor& added = *map->GetRegionDescriptors()[0];
    // The entry gives no name, so the region gets "region" and its own number, which keeps the
    // names of two regions apart.
    EXPECT_EQ(added.mName, "region" + std::to_string(added.GetNumber()));
    EXPECT_EQ(added.mPosition, sf::Vector2f(3.0f, 4.0f));
    EXPECT_FLOAT_EQ(added.mScale, 2.0f);
}
