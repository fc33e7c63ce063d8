// The table of every generated file, grouped by family. Add a row to add an asset.
#include "families/Families.h"

namespace assetgen {

namespace {

using tiles::Ground;
using tiles::Shore;
using tiles::Doodah;

std::vector<Output> buildTable() {
    return {
        // Ground tiles: 64x64, one map unit each.
        {"maps/themes/test/rgrass.png", [] { return tiles::ground(Ground::RoughGrass); }},
        {"maps/themes/meadow/grass.png", [] { return tiles::ground(Ground::Grass); }},
        {"maps/themes/meadow/rough-grass.png", [] { return tiles::ground(Ground::RoughGrass); }},
        {"maps/themes/meadow/dirt.png", [] { return tiles::ground(Ground::Dirt); }},
        {"maps/themes/meadow/stone-floor.png", [] { return tiles::ground(Ground::StoneFloor); }},
        {"maps/themes/meadow/water.png", [] { return tiles::ground(Ground::Water); }},
        {"maps/themes/meadow/water-edge-n.png", [] { return tiles::waterEdge(Shore::North); }},
        {"maps/themes/meadow/water-edge-s.png", [] { return tiles::waterEdge(Shore::South); }},
        {"maps/themes/meadow/water-edge-e.png", [] { return tiles::waterEdge(Shore::East); }},
        {"maps/themes/meadow/water-edge-w.png", [] { return tiles::waterEdge(Shore::West); }},
        {"maps/masks/mask1.png", [] { return tiles::blendMask(1); }},
        {"maps/masks/mask2.png", [] { return tiles::blendMask(2); }},
        {"maps/masks/mask3.png", [] { return tiles::blendMask(3); }},
        {"maps/doodahs/bush.png", [] { return tiles::doodah(Doodah::Bush); }},
        {"maps/doodahs/rock.png", [] { return tiles::doodah(Doodah::Rock); }},
        {"maps/doodahs/flowers.png", [] { return tiles::doodah(Doodah::Flowers); }},
        {"maps/doodahs/stump.png", [] { return tiles::doodah(Doodah::Stump); }},
        {"maps/doodahs/tree.png", [] { return tiles::doodah(Doodah::Tree); }},
        {"physicals/walls/stone-wall.png", [] { return tiles::stoneWall(); }},
        {"physicals/walls/invisible-wall.png", [] { return tiles::invisibleWall(); }},
    };
}

}  // namespace

const std::vector<Output>& outputs() {
    static const std::vector<Output> table = buildTable();
    return table;
}

}  // namespace assetgen
