// One decorative sprite (a doodah) of a map: image or animation, place, size,
// turn and layer. Owned by the map; makes its sprite and scene node each time
// the map becomes current.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <string>

namespace Map {

class CDoodahDescriptor
{
public:
    static constexpr int LAYER_FOREGROUND = 35;
    static constexpr int LAYER_BACKGROUND = 52;
    static constexpr int LAYER_ON_GROUND = 89;

    CDoodahDescriptor();

    // Files the sprite's scene node into the map manager's scene index, which
    // owns it from then on; nothing is filed when the image cannot be had.
    void Create();

    // "foreground", "background", anything else on the ground.
    static int LayerFromWord(const std::string& word);
    static const char* WordFromLayer(int layer);

    int GetNumber() const { return mNumber; }
    sf::Vector2f GetPosition() const { return sf::Vector2f(mX, mY); }
    static int GetCounter() { return msCounter; }

    std::string mFile;
    std::string mAnimName;
    float mX = 0.0f;
    float mY = 0.0f;
    float mScale = 1.0f;
    float mRot = 0.0f;
    int mLayer = LAYER_FOREGROUND;

private:
    int mNumber;
    static int msCounter;
};

}  // namespace Map
