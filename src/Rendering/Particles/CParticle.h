// One particle: a plain record the systems own in fixed arrays. Positions are
// world pixels (64 a map unit); life 0 or less means dead.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <cstdint>

namespace part {

struct CParticle
{
    float x = 0.0f;
    float y = 0.0f;
    sf::Color color = sf::Color(255, 255, 255, 255);
    float life = -1.0f;
    // Degrees, counter-clockwise on screen, as every sprite of the game.
    float rotation = 0.0f;
    // A factor on the texture rectangle's width and height.
    float size = 1.0f;
    int32_t texture = 0;
    float rotationRate = 0.0f;
    float sizeRate = 0.0f;
    float lifeRate = 0.0f;
    // Pixels per second.
    float vx = 0.0f;
    float vy = 0.0f;
};

// The alpha that follows a life: life x 255, clamped to 0..255.
inline uint8_t AlphaOfLife(float life)
{
    const float alpha = life * 255.0f;
    if (!(alpha > 0.0f))
        return 0;
    if (alpha > 255.0f)
        return 255;
    return static_cast<uint8_t>(alpha);
}

}  // namespace part
