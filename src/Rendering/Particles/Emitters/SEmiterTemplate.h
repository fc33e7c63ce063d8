// One emitter definition of the particles file, copied into every emitter
// made from it. Ranges are (minimum, maximum); angles in radians, radii in map
// units, the texture range indexes the particle renderer's rectangles.
#pragma once

#include <SFML/Graphics/Color.hpp>

namespace part {
namespace emiter {

// Per-particle rates: rotation and size added per second, life taken per
// second, and the force (x, y) that is the particle's first velocity in pixels
// per second.
struct SParticleMods
{
    float rotationRate = 0.0f;
    float sizeRate = 0.0f;
    float lifeRate = 0.0f;
    float forceX = 0.0f;
    float forceY = 0.0f;
};

struct SEmiterTemplate
{
    // Seconds of emission time one more particle slot costs (times 8, 32, ...).
    float speed = 0.01f;
    bool circle = false;
    float angleMin = 0.0f;
    float angleMax = 0.0f;
    float radiusMin = 0.0f;
    float radiusMax = 0.0f;
    float lifeMin = 0.0f;
    float lifeMax = 0.0f;
    float rotationMin = 0.0f;
    float rotationMax = 0.0f;
    float sizeMin = 0.0f;
    float sizeMax = 0.0f;
    sf::Color colorMin = sf::Color(255, 255, 255, 255);
    sf::Color colorMax = sf::Color(255, 255, 255, 255);
    // From start (inclusive) to end (exclusive); start alone when both are equal.
    int textureStart = 0;
    int textureEnd = 0;
    SParticleMods modsMin;
    SParticleMods modsMax;
};

}  // namespace emiter
}  // namespace part
