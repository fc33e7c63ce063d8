// The header of a map file: its version and its size in tiles. Owned by the
// map it describes.
#pragma once

namespace Map {

struct SMapHeader
{
    int version = 3;
    int width = 0;
    int height = 0;
};

}  // namespace Map
