// The sizes a map may have: every map of the game, hand-made, empty or
// generated, is held whole in memory together with a walkability grid of
// sixteen cells a tile, so a crafted size must not reach the allocator.
#pragma once

#include <string>

namespace Map {

constexpr long long MAX_MAP_SIDE = 4096;
constexpr long long MAX_MAP_TILES = 1024 * 1024;

// False, after a line that names the map, unless each side is 1 to
// MAX_MAP_SIDE tiles and there are at most MAX_MAP_TILES tiles.
bool CheckMapSize(long long width, long long height, const std::string& what);

}  // namespace Map
