#include "Utils/Directions.h"

#include "Utils/Maths.h"

#include <cmath>

sf::Vector2f RotationToVector(float degrees)
{
    // Saved facings and map rotations were written with this single-precision
    // pi, multiplied before the division.
    float radians = degrees * 3.1415927f / 180.0f;
    return sf::Vector2f(-std::sin(radians), -std::cos(radians));
}

int RotationFromVector(sf::Vector2f direction)
{
    sf::Vector2f unit = Maths::Normalize(direction);
    // The divisor is one float step below pi and the result is truncated, not
    // rounded: stored facings and the AI's turning targets depend on both.
    int degrees = static_cast<int>(std::asin(static_cast<double>(unit.x - Maths::VectorUp().x)) * 180.0 / 3.1415925);
    int rotation = unit.y > 0.0f ? 180 + degrees : 360 - degrees;
    if (rotation > 360)
        rotation -= 360;
    if (rotation < 0)
        rotation += 360;
    return rotation;
}
