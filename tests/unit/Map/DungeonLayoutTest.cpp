// The shipped dungeon's layout: a hero on his way to the closet must not step
// on the way down, which drops him to a random level without a word.
#include "../Support/ScratchDir.h"
#include "../Support/SourceDir.h"
#include "Map/CMap.h"
#include "Map/CMapObjectDescriptor.h"
#include "Map/CRegionDescriptor.h"
#include "MapTestSupport.h"

#include <algorithm>
#include <cmath>

namespace {

// The hero's radius, as data/player/player0.xml gives it.
const float kHeroRadius = 0.3f;

struct SBox
{
    sf::Vector2f centre;
    float half;
};

bool Touches(const sf::Vector2f& hero, const SBox& box)
{
    const float dx = std::max(0.0f, std::fabs(hero.x - box.centre.x) - box.half);
    const float dy = std::max(0.0f, std::fabs(hero.y - box.centre.y) - box.half);
    return dx * dx + dy * dy < kHeroRadius * kHeroRadius;
}

// Whether the hero touches one of the boxes anywhere on the straight walk.
bool WalkTouches(const sf::Vector2f& from, const sf::Vector2f& to, const std::vector<SBox>& boxes)
{
    const int steps = 400;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const sf::Vector2f at = from + (to - from) * t;
        for (const SBox& box : boxes)
            if (Touches(at, box))
                return true;
    }
    return false;
}

class DungeonLayoutTest : public MapTest
{
};

TEST_F(DungeonLayoutTest, TheWaysToTheClosetMissTheWayDown)
{
    ScopedWorkingDir source(SourceDir());
    Map::CMap* map = mCache->GetMap("data/maps/dungeon.xml");
    ASSERT_NE(map, nullptr);

    std::vector<SBox> rune, walls;
    for (const auto& region : map->GetRegionDescriptors())
        if (region->mNextMap == "@RANDOM")
            rune.push_back({region->mPosition, region->mScale / 2.0f});
    ASSERT_EQ(rune.size(), 1u);
    sf::Vector2f door;
    int doors = 0;
    for (const auto& object : map->GetObjectDescriptors()) {
        if (object->mCode == "sw")
            walls.push_back({object->GetPosition(), 0.5f});
        if (object->mCode == "dr") {
            door = object->GetPosition();
            ++doors;
        }
    }
    ASSERT_EQ(doors, 1);
    // In the exit hall, just east of the closet's door.
    const sf::Vector2f atTheDoor = door + sf::Vector2f(0.9f, 0.0f);

    struct SWalk
    {
        const char* what;
        sf::Vector2f from;
    };
    const SWalk walks[] = {
        {"down the west corridor", {6.0f, 10.5f}},
        {"down the east corridor", {15.0f, 10.5f}},
        {"west along the door's row", {15.5f, atTheDoor.y}},
    };
    for (const SWalk& walk : walks) {
        // Over open floor, or the walk is not one a hero can take.
        EXPECT_FALSE(WalkTouches(walk.from, atTheDoor, walls)) << walk.what;
        EXPECT_FALSE(WalkTouches(walk.from, atTheDoor, rune)) << walk.what;
    }
}

}  // namespace
