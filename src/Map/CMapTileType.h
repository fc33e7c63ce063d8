// One tile type of a map: the code the "tiles" text uses and the image part
// its tiles show. Owned by the map.
#pragma once

#include <string>

namespace Map {

class CMapTileType
{
public:
    CMapTileType(const std::string& code, const std::string& image, int index)
        : mCode(code), mImage(image), mIndex(index)
    {
    }

    std::string mCode;
    std::string mImage;
    // Negative shows the whole image.
    int mIndex;
};

}  // namespace Map
