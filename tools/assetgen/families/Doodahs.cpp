// Map decorations seen from above: bushes, rocks, flowers, stumps, trees.
#include <cmath>

#include "families/Families.h"
#include "kit/Effects2D.h"
#include "kit/Noise.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace assetgen::tiles {

using namespace kit;

namespace {

const Outline kEdge = {pal::outline, 1.2f};

// A blurred fringe with a solid ellipse over it. Callers paint it first and set it a few pixels
// right and down of the main shape, which suits highlights lying up and to the left.
void softShadow(Canvas& c, Vec2 centre, float rx, float ry) {
    Box all = {0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())};
    glow(c, ellipse(centre, rx, ry), withAlpha(pal::outline, 0.45f), rx * 0.5f, all);
    paint(c, ellipse(centre, rx, ry), solid(withAlpha(pal::outline, 0.45f)));
}

// A cluster of leafy balls: back ones darker, front ones lighter.
void foliage(Canvas& c, Vec2 centre, float spread, float ballRadius, int balls, Rgba colour,
             std::uint64_t seed) {
    // The seed settles the whole cluster. Adding or removing a single draw changes every ball and
    // speck that follows.
    Rng rng(seed);
    for (int i = 0; i < balls; ++i) {
        // Shading runs from -0.2 for the first ball to just under +0.2; with 9 balls the last gets
        // about +0.16.
        float depth = static_cast<float>(i) / balls;
        // The distance is drawn evenly, not the area, so balls crowd towards the middle and the
        // cluster stays dense there.
        Vec2 p = centre + rotate({rng.range(0, spread), 0}, rng.range(0, 360));
        float r = ballRadius * rng.range(0.75f, 1.1f);
        paint(c, circle(p, r), dome(p, r, r, shade(colour, (depth - 0.5f) * 0.4f), 0.7f), kEdge);
    }
    // Sunlit leaf specks on top.
    for (int i = 0; i < balls * 3; ++i) {
        // Specks may land half a ball radius beyond the spread, and all are shifted up and left
        // towards the light.
        Vec2 p = centre + rotate({rng.range(0, spread + ballRadius * 0.5f), 0}, rng.range(0, 360)) +
                 Vec2{-ballRadius * 0.3f, -ballRadius * 0.3f};
        paint(c, ellipse(p, 1.4f, 0.9f), solid(withAlpha(shade(colour, 0.45f), 0.7f)));
    }
}

Canvas bush() {
    Canvas c(64, 64);
    softShadow(c, {34, 36}, 22, 18);
    foliage(c, {32, 32}, 11, 10, 9, pal::grass, 501);
    return c;
}

Canvas rock() {
    Canvas c(64, 64);
    softShadow(c, {34, 36}, 22, 14);
    // The shading centre sits up and left of the ellipse and its radii are larger, so the lower
    // right side falls into shade.
    paint(c, ellipse({30, 31}, 20, 13), dome({26, 26}, 24, 17, pal::stone, 0.8f), kEdge);
    paint(c, ellipse({44, 38}, 9, 7), dome({42, 36}, 11, 9, shade(pal::stone, -0.1f), 0.8f), kEdge);
    paint(c, capsule({22, 30}, {30, 34}, 0.6f), solid(withAlpha(pal::stoneDark, 0.8f)));
    return c;
}

Canvas flowerPatch() {
    Canvas c(64, 64);
    Rng rng(601);
    const Rgba petals[] = {rgb(0xf4e27a), rgb(0xf0f0f0), rgb(0xd88ad8), rgb(0xf08a8a)};
    for (int i = 0; i < 14; ++i) {
        // A flower centre lies at most 20 pixels out, which leaves room for petals and stem inside
        // the 64-pixel canvas.
        Vec2 p = Vec2{32, 32} + rotate({rng.range(0, 20), 0}, rng.range(0, 360));
        paint(c, capsule(p, p + Vec2{rng.range(-3, 3), 5}, 0.8f), solid(pal::grassDark));
        // The 4 must match the number of entries in petals.
        Rgba petal = petals[rng.below(4)];
        for (int k = 0; k < 5; ++k)
            paint(c, circle(p + heading(72.0f * k) * 2.2f, 1.8f), solid(petal),
                  {withAlpha(pal::outline, 0.6f), 0.6f});
        paint(c, circle(p, 1.3f), solid(pal::gold));
    }
    return c;
}

Canvas stump() {
    Canvas c(64, 64);
    softShadow(c, {34, 35}, 18, 16);
    for (int k = 0; k < 5; ++k) {  // roots
        Vec2 dir = heading(20.0f + 72.0f * k);
        // Roots start at 10, inside the trunk's radius of 13, so the disc painted next hides their
        // inner ends.
        paint(c, capsule(Vec2{32, 32} + dir * 10, Vec2{32, 32} + dir * 19, 3.0f), solid(pal::wood), kEdge);
    }
    paint(c, circle({32, 32}, 13), solid(pal::wood), kEdge);
    // The cut face is 2.5 pixels smaller than the trunk, which leaves a rim of bark.
    paint(c, circle({32, 32}, 10.5f), radial({30, 30}, 11, pal::woodLight, shade(pal::woodLight, -0.2f)));
    for (float r : {3.0f, 6.0f, 8.5f})
        paint(c, ring({32, 32}, r, 0.45f), solid(withAlpha(pal::wood, 0.8f)));
    return c;
}

Canvas tree() {
    Canvas c(128, 128);
    softShadow(c, {70, 72}, 50, 44);
    paint(c, circle({64, 64}, 8), solid(pal::wood), kEdge);
    // The furthest leaf edge is 30 + 22 * 1.1, about 54 pixels from the centre, so the crown fits
    // the 128-pixel canvas.
    foliage(c, {64, 62}, 30, 22, 14, shade(pal::grass, -0.1f), 701);
    return c;
}

// The mark of a way out on the ground: a glowing rune circle, drawn in a
// 128-pixel figure and enlarged to the canvas.
Canvas exitRune(int size) {
    Canvas c(size, size);
    // A size of 256 gives a scale of 2, so everything below keeps to the 128-pixel figure.
    Pen pen(c, {0, 0}, static_cast<float>(size) / 128.0f);
    const Vec2 centre = {64, 64};
    pen.glow(circle(centre, 50), withAlpha(pal::arcane, 0.55f), 10);
    pen.paint(circle(centre, 50), radial(centre, 50, withAlpha(shade(pal::arcane, -0.3f), 0.9f),
                                         withAlpha(pal::night, 0.85f)));
    pen.paint(ring(centre, 52, 2.5f), solid(pal::gold), kEdge);
    pen.paint(ring(centre, 38, 1.5f), solid(withAlpha(pal::arcane, 0.9f)));
    for (int k = 0; k < 8; ++k) {
        const Vec2 at = centre + heading(45.0f * k) * 45.0f;
        // Each mark is turned by its own bearing so that it stands along the radius, from 40.5 to
        // 49.5, between the two rings.
        pen.paint(rotated(roundedBox(at, {2.0f, 4.5f}, 1.0f), at, 45.0f * k), solid(pal::gold), kEdge);
    }
    pen.paint(circle(centre, 16), radial(centre, 16, pal::white, withAlpha(pal::arcane, 0.2f)));
    return c;
}

}  // namespace

sf::Image exitMarker(int size) { return exitRune(size).toImage(); }

sf::Image doodah(Doodah kind) {
    switch (kind) {
        case Doodah::Bush: return bush().toImage();
        case Doodah::Rock: return rock().toImage();
        case Doodah::Flowers: return flowerPatch().toImage();
        case Doodah::Stump: return stump().toImage();
        case Doodah::Tree: return tree().toImage();
        case Doodah::ExitRune: return exitRune(128).toImage();
    }
    // Reached only by a value outside the enum; the result is an empty image.
    return {};
}

}  // namespace assetgen::tiles
