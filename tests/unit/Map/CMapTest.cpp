// Map contents and the editor's operations: codes, resizing, tiles, culling,
// erasing and the descriptors' numbers.
#include "Map/CMap.h"

#include "../Support/StderrCapture.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Map/CDoodahDescriptor.h"
#include "Map/CMapObjectDescriptor.h"
#include "Map/CMapObjectType.h"
#include "Map/CMapTileType.h"
#include "Map/CRegionDescriptor.h"
#include "Map/CTile.h"
#include "MapTestSupport.h"
#include "Rendering/CDisplayable.h"

namespace {

// Edits maps through their public calls and reads back the tiles, descriptors, outlines and
// serialized text that result. Some tests start from a bare Map::CMap, others from XML that
// MapText() builds and the map code reads. Tiles come back as one list, row by row, so a tile sits
// at x + y * width and its index moves when the width changes. Error and log lines are collected
// by a StderrCapture, which has to exist before the call that prints them. Descriptor numbers run
// on across maps, so the tests compare them with a counter or number read at run time.
class CMapTest : public MapTest
{
protected:
    // Flattens the map's tiles to their codes in list order, so one index check covers both a
    // tile's place and its content.
    static std::vector<std::string> Codes(Map::CMap& map)
    {
        std::vector<std::string> codes;
        for (const auto& tile : map.GetMapTiles())
            codes.push_back(tile->GetCode());
        return codes;
    }
};

// Codes are two letters with the first one moving fastest: "aa", "ba" and so on. Asking again for
// a known image returns its code and adds no type.
TEST_F(CMapTest, TileCodesAreAllocatedInOrderAndOncePerImage)
{
    Map::CMap empty;
    EXPECT_EQ(empty.GetOrCreateTileCode("data/t/grass.png"), "aa");
    EXPECT_EQ(empty.GetOrCreateTileCode("data/t/dirt.png"), "ba");
    EXPECT_EQ(empty.GetOrCreateTileCode("data/t/grass.png"), "aa");
    EXPECT_EQ(empty.GetTileTypes().size(), 2u);
    EXPECT_EQ(empty.GetTileTypes()[0]->mIndex, -1);
    // Grass and dirt took the first two codes, so this loop brings the total to 500. The last type
    // has index 499 = 19 * 26 + 5, which gives "f" (5) followed by "t" (19).
    for (int i = 2; i < 500; ++i)
        empty.GetOrCreateTileCode("data/t/" + std::to_string(i));
    EXPECT_EQ(empty.GetTileTypes().back()->mCode, "ft");
    // The limit is 500 types. One image more yields the text "error" in place of a code, and the
    // list must not grow.
    EXPECT_EQ(empty.GetOrCreateTileCode("data/t/one-more.png"), "error");
    EXPECT_EQ(empty.GetTileTypes().size(), 500u);
}

// The template pointer identifies the type: a second request for the same wall returns the same
// object, not an equal copy. The template has to be loaded into the cache first, since the type is
// made from it.
TEST_F(CMapTest, ObjectTypesAreMadeOncePerTemplate)
{
    Map::CMap map;
    ASSERT_NE(mCache->LoadPhysicalTemplate("data/physicals/wall.xml", 0), 0u);
    CPhysicalTemplate* wall = mCache->GetPhysicalTemplate("data/physicals/wall.xml");
    Map::CMapObjectType* type = map.GetOrCreateMapObjectCode(wall);
    EXPECT_EQ(type->mCode, "aa");
    EXPECT_EQ(map.GetOrCreateMapObjectCode(wall), type);
    EXPECT_EQ(map.GetMapObjectTypeIndex("aa"), 0);
    EXPECT_EQ(map.GetMapObjectTypeIndex("ba"), -1);
    // "ba" belongs to no type of this map, so the call adds no descriptor.
    map.AddMapObject("ba", 1, 1, 0, false, "");
    EXPECT_TRUE(map.GetObjectDescriptors().empty());
    // The angle is kept as a whole number and cut, not rounded: 45.7 becomes 45.
    map.AddMapObject("aa", 1, 2, 45.7f, false, "");
    ASSERT_EQ(map.GetObjectDescriptors().size(), 1u);
    EXPECT_EQ(map.GetObjectDescriptors()[0]->mRot, 45);
    EXPECT_EQ(map.GetObjectDescriptors()[0]->mTemplate, wall);
}

// A wider map needs new tiles inside the list, at the end of each old row, and not just at its
// back. Appending alone would shift the old tiles to other fields.
TEST_F(CMapTest, GrowingAddsTilesAtRowEndsAndNewRows)
{
    Map::CMap* map = Read("data/maps/g.xml", MapText(3, 3));
    ASSERT_NE(map, nullptr);
    // A marked tile at the end of the first row shows whether old tiles keep their place: it is at
    // index 2 before and after, and the first added tile follows it at index 3.
    map->SetTile(2, 0, "di");
    ASSERT_TRUE(map->Resize(5, 4, ""));
    EXPECT_EQ(map->GetSize(), sf::Vector2i(5, 4));
    const std::vector<std::string> codes = Codes(*map);
    ASSERT_EQ(codes.size(), 20u);
    EXPECT_EQ(codes[2], "di");
    EXPECT_EQ(codes[3], "gr");  // the fill is the first tile type's code
    // An image given to Resize() becomes a new tile type and is used as the fill. Growing from 5
    // to 6 columns puts the first new tile at index 5.
    ASSERT_TRUE(map->Resize(6, 4, "data/t/new.png"));
    // "aa" is the first code that neither "gr" nor "di" holds.
    EXPECT_EQ(map->GetMapTiles()[5]->GetCode(), "aa");
    EXPECT_EQ(map->GetTileTypes().back()->mImage, "data/t/new.png");
}

// After the cut to 5 columns, valid x positions end below 5. The region at 7, the sprite at 6 and
// the object at exactly 5 all go, while the region at 2 and the sprite at 1 stay.
TEST_F(CMapTest, ShrinkingDropsTilesAndWhatStandsOutside)
{
    Map::CMap* map = Read("data/maps/s.xml", MapText(10, 10,
                                                     "<region x=\"2\" y=\"2\"/><region x=\"7\" y=\"2\"/>"
                                                     "<sprite x=\"6\" y=\"1\"/><sprite x=\"1\" y=\"9\"/>"
                                                     "<obj code=\"\" templateFile=\"data/physicals/wall.xml\" x=\"5\"/>"));
    ASSERT_NE(map, nullptr);
    // The marked tile moves from index 4 + 9 * 10 = 94 to 4 + 9 * 5 = 49, the last of the 50 that
    // remain.
    map->SetTile(4, 9, "di");
    StderrCapture captured;
    ASSERT_TRUE(map->Resize(5, 10, ""));
    captured.Take();
    EXPECT_EQ(map->GetSize(), sf::Vector2i(5, 10));
    EXPECT_EQ(map->GetMapTiles().size(), 50u);
    EXPECT_EQ(map->GetMapTiles()[49]->GetCode(), "di");
    EXPECT_EQ(map->GetRegionDescriptors().size(), 1u);
    EXPECT_EQ(map->GetDoodahDescriptors().size(), 1u);
    EXPECT_TRUE(map->GetObjectDescriptors().empty());
}

// A refused edit returns false and leaves the map's size as it was.
TEST_F(CMapTest, BadResizesAndTileEditsAreRefused)
{
    Map::CMap* map = Read("data/maps/r.xml", MapText(2, 2));
    ASSERT_NE(map, nullptr);
    StderrCapture refused;
    EXPECT_FALSE(map->Resize(0, 3, ""));
    // On a map two tiles wide the last column is 1, so x = 2 is the first position outside.
    EXPECT_FALSE(map->SetTile(2, 0, "gr"));
    Map::CMap empty;
    EXPECT_FALSE(empty.SetTile(0, 0, "gr"));
    const std::string err = refused.Take();
    EXPECT_NE(err.find("ERROR: Invalid new map size: 0 x 3 (CMap::Resize())"), std::string::npos);
    EXPECT_EQ(map->GetSize(), sf::Vector2i(2, 2));
    // A map with tiles but no tile types cannot be grown without an image.
    Map::CMap* noTypes = Read("data/maps/r2.xml", MapText(2, 2));
    // With the types gone there is no first type whose code could fill the new column, and the
    // empty image name offers no replacement.
    noTypes->ClearTiles();
    StderrCapture noTileTypes;
    EXPECT_FALSE(noTypes->Resize(3, 2, ""));
    EXPECT_NE(noTileTypes.Take().find("ERROR: couldn't find any tile type!"), std::string::npos);
}

// The view is given in map units and turned into a window of whole tiles, clamped to the map.
// Tiles that leave the window must be hidden again by the next call.
TEST_F(CMapTest, CullingShowsTheTilesInView)
{
    Map::CMap* map = Read("data/maps/c.xml", MapText(20, 20));
    ASSERT_NE(map, nullptr);
    Rect<float> view;
    view.left = 10.5f;
    view.top = 3.2f;
    view.right = 22.9f;
    view.bottom = 14.0f;
    map->CullVisibility(view);
    // The left and top edges are cut to 10 and 3. The bottom edge 14.0 gives 15, one past its
    // whole part, and the right edge 22.9 is held at 19, the last column of a map 20 wide.
    EXPECT_EQ(map->GetVisibleWindow(), (IntRect{10, 3, 19, 15}));
    // Tile (12, 5) lies inside the first window and outside the second, so the same reference
    // shows it being turned on and then off.
    const Map::CTile& inView = *map->GetMapTiles()[12 + 5 * 20];
    ASSERT_NE(inView.GetSprite(), nullptr);
    EXPECT_TRUE(inView.GetSprite()->mVisible);
    map->CullVisibility(Rect<float>());
    EXPECT_EQ(map->GetVisibleWindow(), (IntRect{0, 0, 1, 1}));
    EXPECT_FALSE(inView.GetSprite()->mVisible);
    // Far past the map, no tile is shown and nothing outside the list is touched.
    view = Rect<float>{40.0f, 40.0f, 50.0f, 50.0f};
    map->CullVisibility(view);
    // A tile that was not shown may have no sprite yet, so a null sprite counts as hidden here.
    EXPECT_FALSE(map->GetMapTiles().back()->GetSprite() && map->GetMapTiles().back()->GetSprite()->mVisible);
}

// Regions are searched in file order and those without a next map are passed over, so the third
// one wins over the fourth. A map without such a region answers (0, 0), which callers cannot tell
// from an exit at that spot.
TEST_F(CMapTest, TheExitIsTheFirstRegionWithANextMap)
{
    Map::CMap* none = Read("data/maps/e0.xml", MapText(4, 4, "<region x=\"1\" y=\"1\"/>"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetExitPos(), sf::Vector2f(0, 0));
    Map::CMap* map = Read("data/maps/e.xml", MapText(4, 4, "<region x=\"1\" y=\"1\"/><region x=\"2\" y=\"1\"/>"
                                                           "<region x=\"3\" y=\"2.5\"><next-map>a</next-map></region>"
                                                           "<region x=\"1\" y=\"3\"><next-map>b</next-map></region>"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetExitPos(), sf::Vector2f(3, 2.5f));
    // Lookup goes by the descriptor's number, not by its index in the list.
    const int third = map->GetRegionDescriptors()[2]->GetNumber();
    EXPECT_EQ(map->GetRegionDescriptorById(third), map->GetRegionDescriptors()[2].get());
    EXPECT_EQ(map->GetRegionDescriptorById(-1), nullptr);
}

// Numbers are handed out by a counter per descriptor class and stay with their descriptor: erasing
// the first doodah does not renumber the second.
TEST_F(CMapTest, DescriptorsAreNumberedOnePastTheLast)
{
    Map::CMap map;
    // The counter has to be read before anything is added, as it may already stand above zero from
    // earlier tests.
    const int doodahs = Map::CDoodahDescriptor::GetCounter();
    map.AddDoodah("data/t/grass.png", 1, 1, 35, 0, 1, false);
    map.AddDoodah("data/t/grass.png", 2, 1, 52, 0, 1, false);
    EXPECT_EQ(map.GetDoodahDescriptors()[0]->GetNumber(), doodahs + 1);
    EXPECT_EQ(map.GetDoodahDescriptors()[1]->GetNumber(), doodahs + 2);
    map.EraseDoodah(doodahs + 1);
    // No doodah has the number -1, so this erases nothing.
    map.EraseDoodah(-1);
    ASSERT_EQ(map.GetDoodahDescriptors().size(), 1u);
    EXPECT_EQ(map.GetDoodahDescriptors()[0]->GetNumber(), doodahs + 2);
    const int objects = Map::CMapObjectDescriptor::GetCounter();
    EXPECT_EQ(Map::CMapObjectDescriptor().GetNumber(), objects + 1);
}

// Erasing takes the descriptor off the map's list but does not destroy it, because the trigger
// region made from it keeps reading its texts. ReleaseRetiredRegions() is what finally destroys
// it.
TEST_F(CMapTest, AnErasedRegionOutlivesItsTriggerRegionUntilTheMapIsLeft)
{
    Map::CMap* map = Read("data/maps/er.xml", MapText(4, 4));
    ASSERT_NE(map, nullptr);
    Map::CRegionDescriptor* descriptor = new Map::CRegionDescriptor("gate", sf::Vector2f(2, 2), 1.0f);
    descriptor->mNextMap = "data/maps/next.xml";
    map->AddRegion(descriptor, false);
    // The descriptor's name serves as the trigger region's id in the physical manager.
    CDynamicRegion* region = static_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(L"gate"));
    ASSERT_NE(region, nullptr);
    StderrCapture captured;
    map->EraseRegion(descriptor->GetNumber());
    EXPECT_TRUE(map->GetRegionDescriptors().empty());
    // The trigger region still reads the descriptor's texts.
    ASSERT_NE(region->GetNextMap(), nullptr);
    EXPECT_EQ(*region->GetNextMap(), "data/maps/next.xml");
    // After this call the texts behind GetNextMap() are gone, so the region must not be asked for
    // them any more.
    map->ReleaseRetiredRegions();
    EXPECT_NE(captured.Take().find("destroying region descriptor gate\n"), std::string::npos);
}

// A region added by hand shows its outline at once; the regions a map makes
// when it becomes current do not.
TEST_F(CMapTest, AnAddedRegionShowsItsOutline)
{
    StderrCapture captured;
    mScratch.Write("data/maps/ol.xml", MapText(4, 4, "<region name=\"read\" x=\"1\" y=\"1\"/>"));
    ASSERT_TRUE(Map::CMapManager::GetSingleton()->SetMap("data/maps/ol.xml", true, ""));
    Map::CMap* map = Map::CMapManager::GetSingleton()->GetCurrentMap();
    map->AddRegion(new Map::CRegionDescriptor("added", sf::Vector2f(2, 2), 1.0f), false);
    // Drops what loading and adding printed; only the regions' state matters below.
    captured.Take();
    // Gives null both for an unknown id and for a physical of another class, so the assertions
    // below cover the two cases.
    auto region = [](const wchar_t* id) {
        return dynamic_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(id));
    };
    ASSERT_NE(region(L"added"), nullptr);
    ASSERT_NE(region(L"read"), nullptr);
    EXPECT_TRUE(region(L"added")->GetDebugDrawing());
    EXPECT_FALSE(region(L"read")->GetDebugDrawing());
}

// The next map decides whether either element is written. A region name alone is left out, while a
// map alone brings an empty next-map-region element with it.
TEST_F(CMapTest, ARegionWritesItsNextMapTogetherWithItsRegionOnly)
{
    Map::CRegionDescriptor withRegionOnly("a", sf::Vector2f(1, 2), 1.5f);
    withRegionOnly.mNextMapRegion = "entry";
    EXPECT_EQ(withRegionOnly.Serialize(), "<region name=\"a\" x=\"1\" y=\"2\" rot=\"0\" scale=\"1.5\">\n</region>\n");
    Map::CRegionDescriptor withMapOnly("b", sf::Vector2f(1, 2), 1.0f);
    withMapOnly.mNextMap = "m.xml";
    EXPECT_EQ(withMapOnly.Serialize(), "<region name=\"b\" x=\"1\" y=\"2\" rot=\"0\" scale=\"1\">\n"
                                       "\t<next-map>m.xml</next-map>\n\t<next-map-region></next-map-region>\n"
                                       "</region>\n");
}

}  // namespace
