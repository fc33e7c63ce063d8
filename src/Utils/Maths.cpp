/*
 * Computes push-outs between rectangles and circles, distances to segments and rectangles, and a
 * cone test. The push-outs work on the offset between the centres: a strict range test rejects
 * shapes that are apart, then the way out is chosen and the missing distance returned along it.
 * The rectangle cases share SideOf to pick a side, and the rectangle and segment distances are
 * built on PointToSegment. Nothing is kept between calls apart from the constant vectors.
 */
#include "Utils/Maths.h"

#include <algorithm>
#include <cmath>

namespace {

float Length(const sf::Vector2f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Dot(const sf::Vector2f& a, const sf::Vector2f& b)
{
    return a.x * b.x + a.y * b.y;
}

// Strictly between -limit and limit.
bool Within(float value, float limit)
{
    // Being strict, it treats shapes that only touch as separate, so a pair just pushed apart is
    // not pushed again, rounding aside.
    return -limit < value && value < limit;
}

// Where the box of half sizes hx, hy is left through, seen from offset d:
// the diagonals split it, and an offset on a diagonal counts as vertical.
enum class ESide { Top, Bottom, Right, Left };

ESide SideOf(const sf::Vector2f& d, float hx, float hy)
{
    // k is the height of the diagonal at this x. With hx 20, hy 10 and d (10, -6), k is 5 and the
    // side is Top; with d (10, 4) it is Right.
    float k = std::fabs(hy * d.x / hx);
    if (d.y <= -k)
        return ESide::Top;
    if (d.y >= k)
        return ESide::Bottom;
    return d.x >= 0 ? ESide::Right : ESide::Left;
}

}  // namespace

namespace Maths {

const sf::Vector2f& VectorUp()
{
    static const sf::Vector2f up(0.0f, -1.0f);
    return up;
}

const sf::Vector2f& VectorRight()
{
    static const sf::Vector2f right(1.0f, 0.0f);
    return right;
}

const sf::Vector2f& VectorZero()
{
    static const sf::Vector2f zero(0.0f, 0.0f);
    return zero;
}

sf::Vector2f Normalize(sf::Vector2f v)
{
    float length = Length(v);
    // A zero factor keeps the zero vector from turning into NaN.
    float factor = length == 0.0f ? 0.0f : 1.0f / length;
    return sf::Vector2f(v.x * factor, v.y * factor);
}

sf::Vector2f SeparateRects(const sf::Vector2f& centre1, const sf::Vector2f& size1, const sf::Vector2f& centre2,
                           const sf::Vector2f& size2)
{
    // Adding the half sizes reduces the problem to a point, the second centre, inside one larger
    // box around the first.
    float hx = (size1.x + size2.x) * 0.5f;
    float hy = (size1.y + size2.y) * 0.5f;
    sf::Vector2f d = centre2 - centre1;
    if (!Within(d.x, hx) || !Within(d.y, hy))
        return VectorZero();

    // Having passed the test above, both half sums are greater than zero, so SideOf can divide by
    // hx.
    switch (SideOf(d, hx, hy)) {
    case ESide::Top:
        return sf::Vector2f(0.0f, -hy - d.y);
    case ESide::Bottom:
        return sf::Vector2f(0.0f, hy - d.y);
    case ESide::Right:
        // With widths 10 and 6, hx is 8; centres 5 apart in x give a push of 3, which brings them
        // to 8.
        return sf::Vector2f(hx - d.x, 0.0f);
    case ESide::Left:
        break;
    }
    return sf::Vector2f(-hx - d.x, 0.0f);
}

sf::Vector2f SeparateRectCircle(const sf::Vector2f& rectCentre, const sf::Vector2f& rectSize,
                                const sf::Vector2f& circleCentre, const sf::Vector2f& previousCircleCentre,
                                float radius)
{
    float hx = rectSize.x * 0.5f;
    float hy = rectSize.y * 0.5f;
    sf::Vector2f d = circleCentre - rectCentre;
    sf::Vector2f before = previousCircleCentre - rectCentre;
    // A coarse test with the box widened by the radius. Circles near a corner can pass it without
    // touching; the check on f sorts those out.
    if (!Within(d.x, hx + radius) || !Within(d.y, hy + radius))
        return VectorZero();

    bool inside = Within(d.x, hx) && Within(d.y, hy);
    sf::Vector2f nearest;
    // The side comes from the previous centre but the point on it from the current one, so a fast
    // circle that has crossed the middle is still sent back the way it came.
    switch (SideOf(before, hx, hy)) {
    case ESide::Top:
        nearest = sf::Vector2f(std::clamp(d.x, -hx, hx), -hy);
        break;
    case ESide::Bottom:
        nearest = sf::Vector2f(std::clamp(d.x, -hx, hx), hy);
        break;
    case ESide::Right:
        nearest = sf::Vector2f(hx, std::clamp(d.y, -hy, hy));
        break;
    case ESide::Left:
        nearest = sf::Vector2f(-hx, std::clamp(d.y, -hy, hy));
        break;
    }

    sf::Vector2f toSide = nearest - d;
    // The tiny bias keeps a centre lying on the side from dividing by zero.
    float f = radius / (Length(toSide) + 0.0000001f);
    // The centre has to reach the side and then go one radius further: 3 deep with radius 5 gives
    // f = 5/3 and a push of 8.
    if (inside)
        return toSide * (1.0f + f);
    // f above 1 means the side point is nearer than the radius. The negative factor turns the push
    // away from the rectangle: at distance 3 with radius 5 it is 2 long.
    if (f > 1.0f)
        return toSide * (1.0f - f);
    return VectorZero();
}

sf::Vector2f SeparateCircles(const sf::Vector2f& centre1, float radius1, const sf::Vector2f& centre2, float radius2)
{
    float distance = Length(centre1 - centre2);
    // Concentric circles have no direction to be pushed in.
    if (!(radius1 + radius2 > distance && distance > 0.0f))
        return VectorZero();
    // Radii 5 and 4 at distance 6 give a push of 3, directed from the first centre to the second.
    return (centre2 - centre1) * (radius1 + radius2 - distance) / distance;
}

float PointToSegment(const sf::Vector2f& point, const sf::Vector2f& start, const sf::Vector2f& end)
{
    sf::Vector2f span = end - start;
    // A segment this short is treated as its start point, which also keeps the division below away
    // from zero.
    if (Within(span.x, 0.01f) && Within(span.y, 0.01f))
        return Length(point - start);
    // t is the projection's place along the segment, held to its ends: for (12, 0) and a segment
    // from (0, 0) to (10, 0), 1.2 becomes 1 and the distance is 2.
    float t = std::clamp(Dot(point - start, span) / Dot(span, span), 0.0f, 1.0f);
    return Length(point - (start + t * span));
}

float PointToRect(const sf::Vector2f& point, const sf::Vector2f& leftTop, const sf::Vector2f& rightBottom)
{
    sf::Vector2f leftBottom(leftTop.x, rightBottom.y);
    sf::Vector2f rightTop(rightBottom.x, leftTop.y);
    // Points beyond a corner are caught by the left and right tests, where clamping to the edge's
    // end gives the corner distance. The later tests see only points between the two sides.
    if (leftTop.x >= point.x)
        return PointToSegment(point, leftTop, leftBottom);
    if (point.x >= rightBottom.x)
        return PointToSegment(point, rightTop, rightBottom);
    if (leftTop.y >= point.y)
        return PointToSegment(point, leftTop, rightTop);
    if (point.y >= rightBottom.y)
        return PointToSegment(point, leftBottom, rightBottom);
    return 0.0f;
}

float SegmentToSegment(const sf::Vector2f& start1, const sf::Vector2f& end1, const sf::Vector2f& start2,
                       const sf::Vector2f& end2)
{
    // Two segments of length 10 crossing at their middles at right angles give 5, not 0.
    return std::min({PointToSegment(start1, start2, end2), PointToSegment(end1, start2, end2),
                      PointToSegment(start2, start1, end1), PointToSegment(end2, start1, end1)});
}

bool CircleInAngle(const sf::Vector2f& apex, const sf::Vector2f& direction, float angle,
                   const sf::Vector2f& circleCentre, float radius)
{
    float length = Length(direction);
    sf::Vector2f axis = length == 0.0f ? VectorZero() : direction / length;
    sf::Vector2f offset = circleCentre - apex;
    float along = Dot(axis, offset);
    // Refuses a circle lying wholly behind the apex. Distance ahead is not limited here, so a
    // maximum range is up to the caller.
    if (-radius > along)
        return false;

    // The melee reach of every ability is tuned to these exact numbers: pi as
    // 3.14, the distance from the axis cut to whole map units, and half the
    // cone's width at the circle's distance.
    float halfAngle = angle * 0.5f * 3.14f / 180.0f;
    // The cross product of axis and offset: its size is the circle's distance from the axis line,
    // its sign the side it lies on.
    float side = offset.x * -axis.y + offset.y * axis.x;
    float wholeSide = std::trunc(std::fabs(side));
    float reach = wholeSide - 0.5f * along * std::tan(halfAngle);
    // The cosine turns the sideways excess into a distance square to the cone's edge. For 90
    // degrees, 10 along and 7.9 aside, the side is cut to 7, reach is about 2.0 and the product
    // about 1.42: radius 2 hits, radius 1 misses.
    return static_cast<double>(radius) > std::cos(static_cast<double>(halfAngle)) * static_cast<double>(reach);
}

}  // namespace Maths
