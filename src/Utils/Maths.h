// Plane geometry of the game world on float vectors: collision push-outs,
// distances, the melee cone test. Positions are map units; y grows downward.
#pragma once

#include <SFML/System/Vector2.hpp>

namespace Maths {

const sf::Vector2f& VectorUp();
const sf::Vector2f& VectorRight();
const sf::Vector2f& VectorZero();

// Unit vector in the same direction; the zero vector stays zero.
sf::Vector2f Normalize(sf::Vector2f v);

// Push-out vectors: zero when the shapes do not overlap, otherwise what moves
// the second shape (the circle for SeparateRectCircle) until they touch.
// Rectangles are given by centre and full size.
sf::Vector2f SeparateRects(const sf::Vector2f& centre1, const sf::Vector2f& size1, const sf::Vector2f& centre2,
                           const sf::Vector2f& size2);
// The side the circle leaves through is the one it came in by, judged from its
// centre before the last move.
sf::Vector2f SeparateRectCircle(const sf::Vector2f& rectCentre, const sf::Vector2f& rectSize,
                                const sf::Vector2f& circleCentre, const sf::Vector2f& previousCircleCentre,
                                float radius);
sf::Vector2f SeparateCircles(const sf::Vector2f& centre1, float radius1, const sf::Vector2f& centre2, float radius2);

float PointToSegment(const sf::Vector2f& point, const sf::Vector2f& start, const sf::Vector2f& end);
// The rectangle by its top-left and bottom-right corners; 0 strictly inside.
float PointToRect(const sf::Vector2f& point, const sf::Vector2f& leftTop, const sf::Vector2f& rightBottom);
// The smallest end-to-segment distance; crossing segments are not detected.
float SegmentToSegment(const sf::Vector2f& start1, const sf::Vector2f& end1, const sf::Vector2f& start2,
                       const sf::Vector2f& end2);

// Whether the melee cone (apex, axis of any length, full opening angle in
// degrees) touches the circle.
bool CircleInAngle(const sf::Vector2f& apex, const sf::Vector2f& direction, float angle,
                   const sf::Vector2f& circleCentre, float radius);

}  // namespace Maths
