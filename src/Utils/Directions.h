// Facing angles and unit directions. Degrees, 0 up, growing counter-clockwise
// on screen: 90 left, 180 down, 270 right.
#pragma once

#include <SFML/System/Vector2.hpp>

sf::Vector2f RotationToVector(float degrees);
// Whole degrees in 0..360; straight up and the zero vector give 360.
int RotationFromVector(sf::Vector2f direction);
