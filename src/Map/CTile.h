// One tile of a map's grid: its code and the sprite that shows it. Owned by the
// map; the tile destroys its sprite with it. The sprite is made the first time
// culling shows the tile, so a map read only to check it draws nothing. A map
// holds a million of them, so a tile keeps no copy of its image's name: it
// points at its tile type's, which the map keeps as long as it has tiles; and
// tiles are made side by side in large blocks (Memory::CSlotBlocks) instead
// of one heap block each.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <cstddef>
#include <string>

class CDisplayable;

namespace Map {

class CTile final
{
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* tile);

    explicit CTile(const std::string& code) : mCode(code) {}
    ~CTile();
    CTile(const CTile&) = delete;
    CTile& operator=(const CTile&) = delete;

    // The image part the tile shows; hidden until culled into view. The
    // name must live as long as the tile.
    void InitializeTile(const std::string& image, int index);
    void SetPosition(float x, float y);
    // Nothing for a tile that was never initialised (one added by a resize).
    void SetVisible(bool visible);

    const std::string& GetCode() const { return mCode; }
    bool IsInitialized() const { return mInitialized; }
    CDisplayable* GetSprite() const { return mSprite; }

private:
    void MakeSprite();

    std::string mCode;
    const std::string* mImage = nullptr;
    int mIndex = -1;
    bool mInitialized = false;
    sf::Vector2f mPosition;
    CDisplayable* mSprite = nullptr;
};

}  // namespace Map
