/*
 * Checks the geometry helpers for directions, separation of overlapping shapes, distances and cone
 * tests against tables of worked cases. Each test walks its table and names the current case in a
 * trace, so a failure can be matched to its row. The y axis points down, so "up" is (0, -1)
 * throughout. Several rows fix results at ties, at exact contact and for zero-length input, where
 * a rewrite of a formula would most easily change behaviour.
 */
#include "Utils/Directions.h"
#include "Utils/Maths.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

typedef sf::Vector2f V;

const float kTolerance = 1e-5f;

// A failure is reported at the lines in this helper, so callers need a SCOPED_TRACE to show which
// case it was.
void ExpectNear(const V& expected, const V& actual)
{
    EXPECT_NEAR(expected.x, actual.x, kTolerance);
    EXPECT_NEAR(expected.y, actual.y, kTolerance);
}

TEST(MathsTest, Normalize)
{
    struct Case {
        V input;
        V expected;
    };
    // The zero vector has no direction and must come back as zero rather than as a division by
    // zero. (3, 4) has length 5, which gives (0.6, 0.8), and even a length of 0.001 is scaled up
    // to 1.
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0}},
        {{3, 4}, {0.6f, 0.8f}},
        {{-5, 0}, {-1, 0}},
        {{0, -0.001f}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.input.x << ", " << c.input.y << ")");
        ExpectNear(c.expected, Maths::Normalize(c.input));
    }
}

TEST(DirectionsTest, RotationToVectorTurnsCounterClockwiseFromUp)
{
    struct Case {
        float degrees;
        V expected;
    };
    // The pattern is (-sin, -cos) of the angle: 90 degrees gives (-1, 0), which is left. Negative
    // angles wrap, so -90 equals 270.
    const std::vector<Case> cases = {
        {0, {0, -1}},   {45, {-0.70710678f, -0.70710678f}}, {90, {-1, 0}}, {135, {-0.70710678f, 0.70710678f}},
        {180, {0, 1}},  {270, {1, 0}},                      {360, {0, -1}}, {-90, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        ExpectNear(c.expected, RotationToVector(c.degrees));
    }
}

TEST(DirectionsTest, RotationFromVectorGivesWholeDegreesUpTo360)
{
    struct Case {
        // The length does not matter: (0, -5) gives the same 360 as (0, -1). The way back is not
        // symmetrical, since RotationToVector accepts both 0 and 360 for up.
        V direction;
        int expected;
    };
    const std::vector<Case> cases = {
        // The axes; up and the zero vector give 360, never 0.
        {{0, -1}, 360},
        {{-1, 0}, 90},
        {{0, 1}, 180},
        {{1, 0}, 270},
        {{0, 0}, 360},
        {{0, -5}, 360},
        // The diagonals come out whole only because of the short pi divisor.
        {{-1, -1}, 45},
        {{-1, 1}, 135},
        {{1, 1}, 225},
        {{1, -1}, 315},
        // Just off an axis the degrees are cut toward the axis of the sine.
        {{-1, 0.001f}, 91},
        {{-1, -0.001f}, 89},
        {{1, 0.001f}, 269},
        {{1, -0.001f}, 271},
        {{0.001f, 1}, 180},
        {{-0.001f, 1}, 180},
        {{0.001f, -1}, 360},
        {{-0.001f, -1}, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.direction.x << ", " << c.direction.y << ")");
        EXPECT_EQ(c.expected, RotationFromVector(c.direction));
    }
}

TEST(MathsTest, SeparateRectsPushesTheSecondOutThroughTheNearerSide)
{
    struct Case {
        const char* name;
        // Positions are centres and sizes are full widths and heights, so two boxes of size 2
        // touch when their centres are 2 apart.
        V centre1, size1, centre2, size2;
        V expected;
    };
    const V square(2, 2);
    // The overlap on an axis is half of both sizes minus the distance between the centres, and the
    // smaller one is used. For the wide box that is 2 + 1 - 1 = 2 sideways and 1 + 1 - 1.2 = 0.8
    // vertically, so it moves down by 0.8. Equal overlaps go vertical, and boxes that only touch
    // are not moved.
    const std::vector<Case> cases = {
        {"right", {0, 0}, square, {1.5f, 0.5f}, square, {0.5f, 0}},
        {"left", {0, 0}, square, {-1.5f, 0.5f}, square, {-0.5f, 0}},
        {"down", {0, 0}, square, {0.5f, 1.5f}, square, {0, 0.5f}},
        {"up", {0, 0}, square, {0.5f, -1.5f}, square, {0, -0.5f}},
        {"on a diagonal goes vertical", {0, 0}, square, {1, 1}, square, {0, 1}},
        {"same centre goes up", {0, 0}, square, {0, 0}, square, {0, -2}},
        {"wide box", {0, 0}, {4, 2}, {1, 1.2f}, square, {0, 0.8f}},
        {"contained", {0, 0}, {10, 10}, {1, 0}, square, {5, 0}},
        {"touching sideways", {0, 0}, square, {2, 0}, square, {0, 0}},
        {"touching vertically", {0, 0}, square, {0.5f, -2}, square, {0, 0}},
        {"apart", {0, 0}, square, {5, 5}, square, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.expected, Maths::SeparateRects(c.centre1, c.size1, c.centre2, c.size2));
    }
}

TEST(MathsTest, SeparateRectCircleLeavesThroughTheSideItEntered)
{
    struct Case {
        const char* name;
        // The earlier position decides the side when the centre is inside the rectangle. From
        // (-1.8, -1) the circle goes up to y = -2.5, a move of -1.5, if it came from above, but
        // left to x = -2.5, a move of -0.7, if it came from the left.
        V circle, previous;
        float radius;
        V expected;
    };
    // A 4 x 4 rectangle around the origin.
    const std::vector<Case> cases = {
        // Nearer the left side now, but it came in over the top: one radius above it.
        {"entered from above", {-1.8f, -1}, {-1.8f, -2.5f}, 0.5f, {0, -1.5f}},
        {"entered from the left", {-1.8f, -1}, {-3, -1}, 0.5f, {-0.7f, 0}},
        {"deep inside, came from the centre", {0, 0}, {0, 0}, 0.5f, {0, -2.5f}},
        {"overlapping the right side", {2.3f, 0}, {3, 0}, 0.5f, {0.2f, 0}},
        {"overlapping a corner", {2.2f, 2.2f}, {3, 3}, 0.5f, {0.1535534f, 0.1535534f}},
        {"near a corner, not touching it", {2.4f, 2.4f}, {3, 3}, 0.5f, {0, 0}},
        {"touching the right side", {2.5f, 0}, {3, 0}, 0.5f, {0, 0}},
        {"apart", {6, 0}, {6, 0}, 0.5f, {0, 0}},
    };
    // In the corner case the centre is 0.2 past the corner on both axes, a distance of 0.2828. The
    // remaining 0.2172 up to the radius is pushed along the diagonal, which is 0.1535534 on each
    // axis.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.expected, Maths::SeparateRectCircle({0, 0}, {4, 4}, c.circle, c.previous, c.radius));
    }
}

TEST(MathsTest, SeparateCirclesPushesTheSecondUntilTheyTouch)
{
    struct Case {
        const char* name;
        V centre1;
        float radius1;
        V centre2;
        float radius2;
        V expected;
    };
    // The push is the sum of the radii minus the distance, along the line between the centres: 1 +
    // 1 - 1.5 = 0.5, or 3 + 0.5 - 1 = 2.5 for the contained circle. Concentric circles have no
    // such line and are expected to stay where they are.
    const std::vector<Case> cases = {
        {"overlapping", {0, 0}, 1, {1.5f, 0}, 1, {0.5f, 0}},
        {"diagonal", {0, 0}, 1, {0.6f, 0.8f}, 1, {0.6f, 0.8f}},
        {"contained", {0, 0}, 3, {1, 0}, 0.5f, {2.5f, 0}},
        {"concentric", {2, 2}, 1, {2, 2}, 1, {0, 0}},
        {"touching", {0, 0}, 1, {0, 2}, 1, {0, 0}},
        {"apart", {0, 0}, 1, {5, 0}, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.expected, Maths::SeparateCircles(c.centre1, c.radius1, c.centre2, c.radius2));
    }
}

TEST(MathsTest, PointToSegment)
{
    struct Case {
        const char* name;
        V point, start, end;
        float expected;
    };
    // Past either end the distance is to that end: (13, 4) is 3 and 4 away from (10, 0), so 5. For
    // the segment of length 0.01 the end is nearest, at the root of 2.99² + 4², which is
    // 4.9940064; measuring to the start would give 5 and fail.
    const std::vector<Case> cases = {
        {"beside the middle", {4, 3}, {0, 0}, {10, 0}, 3},
        {"beyond the end", {13, 4}, {0, 0}, {10, 0}, 5},
        {"before the start", {-3, -4}, {0, 0}, {10, 0}, 5},
        {"on it", {7, 0}, {0, 0}, {10, 0}, 0},
        {"short segment measures to its start", {3, 4}, {0, 0}, {0.009f, -0.009f}, 5},
        {"0.01 long is a segment", {3, 4}, {0, 0}, {0.01f, 0}, 4.9940064f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.expected, Maths::PointToSegment(c.point, c.start, c.end), kTolerance);
    }
}

TEST(MathsTest, PointToRect)
{
    struct Case {
        const char* name;
        V point;
        float expected;
    };
    // The rectangle from (0, 0) to (4, 2).
    const std::vector<Case> cases = {
        {"left", {-3, 1}, 3},         {"left and below", {-3, 6}, 5}, {"right", {7, 1}, 3},
        {"right, past the corner", {4, 3}, 1}, {"above", {2, -1}, 1}, {"below", {2, 5}, 3},
        {"inside", {2, 1}, 0},        {"on the left side", {0, 1}, 0},
    };
    // Only the distance beyond a side counts on each axis: (-3, 6) is 3 left of the rectangle and
    // 4 below it, so 5. Points inside or on a side give 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.expected, Maths::PointToRect(c.point, {0, 0}, {4, 2}), kTolerance);
    }
}

TEST(MathsTest, SegmentToSegmentMeasuresFromTheEnds)
{
    struct Case {
        const char* name;
        V start1, end1, start2, end2;
        float expected;
    };
    // The result is the smallest of the four distances from an end of one segment to the other
    // segment. For the crossing pair these are 1, 1, 2 and 3, so 1 is expected although the
    // segments meet.
    const std::vector<Case> cases = {
        {"parallel", {0, 0}, {4, 0}, {0, 2}, {4, 2}, 2},
        {"T-shape", {0, 0}, {4, 0}, {2, 1}, {2, 3}, 1},
        {"sharing an end", {0, 0}, {1, 0}, {1, 0}, {2, 5}, 0},
        {"crossing is not zero", {0, -1}, {0, 1}, {-2, 0}, {3, 0}, 1},
        {"two points", {0, 0}, {0, 0}, {3, 4}, {3, 4}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.expected, Maths::SegmentToSegment(c.start1, c.end1, c.start2, c.end2), kTolerance);
    }
}

TEST(MathsTest, CircleInAngle)
{
    struct Case {
        const char* name;
        V direction;
        // The full width of the cone in degrees, not the half to each side of the axis.
        float angle;
        V centre;
        float radius;
        bool expected;
    };
    // Apex at the origin; most cones open upwards, 90 degrees wide.
    const V up(0, -1);
    // The sideways distance is cut to a whole number before it is compared, so 1.9 passes as 1
    // while 2 fails. The expected reach is narrower than half the angle: (3, -4) is about 37
    // degrees off the axis of a 90-degree cone and still counts as outside. With a zero direction
    // the answer depends on the radius alone in these rows: 0.5 touches, 0 does not.
    const std::vector<Case> cases = {
        {"far ahead on the axis", up, 90, {0, -100}, 0.1f, true},
        {"axis of any length", {0, -7}, 90, {0, -100}, 0.1f, true},
        {"behind by more than the radius", up, 90, {0, 1.5f}, 0.4f, false},
        {"behind within the radius", up, 90, {0, 0.3f}, 0.4f, true},
        {"0.9 beside the axis counts as on it", up, 90, {0.9f, -0.5f}, 0.01f, true},
        {"1.9 beside counts as 1", up, 90, {1.9f, -2}, 0.5f, true},
        {"2 beside counts as 2", up, 90, {2, -2}, 0.5f, false},
        {"the other side", up, 90, {-2, -2}, 0.5f, false},
        {"half the cone's width counts", up, 90, {3, -4}, 0.5f, false},
        {"axis to the right", {5, 0}, 60, {10, 0.5f}, 0.1f, true},
        {"no axis touches any circle", {0, 0}, 90, {50, 50}, 0.5f, true},
        {"no axis, no radius", {0, 0}, 90, {50, 50}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, Maths::CircleInAngle({0, 0}, c.direction, c.angle, c.centre, c.radius));
    }
}

}  // namespace
