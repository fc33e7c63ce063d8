// One tile of a map's grid: its code and the sprite that shows it. Owned by the
// map; the tile destroys its sprite with it.
#pragma once

#include <string>

class CDisplayable;

namespace Map {

class CTile
{
public:
    explicit CTile(const std::string& code) : mCode(code) {}
    ~CTile();
    CTile(const CTile&) = delete;
    CTile& operator=(const CTile&) = delete;

    // Makes the sprite on first use, in the tiles' layer, hidden until culled into view.
    void InitializeTile(const std::string& image, int index);
    void SetPosition(float x, float y);
    void SetVisible(bool visible);

    const std::string& GetCode() const { return mCode; }
    CDisplayable* GetSprite() const { return mSprite; }

private:
    std::string mCode;
    CDisplayable* mSprite = nullptr;
};

}  // namespace Map
