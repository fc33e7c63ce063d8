// Full-screen backgrounds (1024x768 JPEG): menus, loading screen, skills, paper
// and the game-over picture with its words.
#include <cmath>

#include "families/Families.h"
#include "kit/Effects2D.h"
#include "kit/Lettering.h"
#include "kit/Noise.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace assetgen::gui {

using namespace kit;

namespace {

// The scenes below place moons, hills, the castle and the grave with literal coordinates chosen
// for this size, such as {512, 384} for the centre. Changing these constants alone would resize
// the canvas but leave those items where they are.
constexpr int kW = 1024, kH = 768;

// Keeps the second noise coordinate fixed, which turns two-dimensional noise into a height profile
// along x. A larger period stretches the hills: the 1024 columns cover about 5.7 noise units at
// period 180 and about 17 at period 60.
float ridge(float x, float period, std::uint32_t seed) {
    return fractalNoise(x / period, 0.5f, 1 << 20, 4, seed);
}

// Scatters stars between the top edge and maxY. The random numbers come from one sequence, so an
// extra draw inside the loop would shift the stars that follow.
void stars(Canvas& c, int count, float maxY, std::uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Vec2 p = {rng.range(0, kW), rng.range(0, maxY)};
        float r = rng.range(0.4f, 1.4f);
        Rgba colour = withAlpha(mix(pal::white, pal::frost, rng.uniform()), rng.range(0.4f, 1.0f));
        Box near = {p.x - 5, p.y - 5, p.x + 5, p.y + 5};
        // Radii run from 0.4 to 1.4, so only the larger stars get a halo. It goes down before the
        // disc, which then stays crisp on top.
        if (r > 1.1f) glow(c, circle(p, r), withAlpha(colour, 0.35f), 4, near);
        paint(c, circle(p, r), solid(colour), {}, near);
    }
}

// A mountain or hill band: everything below a noisy ridge line, hazier with distance.
void range(Canvas& c, float baseY, float height, float period, Rgba colour, std::uint32_t seed) {
    for (int x = 0; x < kW; ++x) {
        // y grows downwards, so the noise lifts the ridge above baseY. With baseY 520, height 220
        // and noise 0.5 the ridge lies at 410.
        float top = baseY - ridge(static_cast<float>(x), period, seed) * height;
        // Starts a row above the ridge so that its partly covered pixels are included, and never
        // above the canvas.
        for (int y = std::max(0, static_cast<int>(top) - 1); y < kH; ++y) {
            // Measures from the pixel's centre to smooth the edge: for a ridge at 410.2, row 409
            // gets 0, row 410 gets 0.3 and row 411 gets 1.
            float cover = clamp01(y + 0.5f - top);
            // Grows from 0 at the ridge to 1 at 160 pixels below it, then stays there; 80 pixels
            // down, the shade amount is -0.15.
            float haze = clamp01((y - top) / 160.0f);
            c.blend(x, y, shade(colour, -haze * 0.3f), cover);
        }
    }
}

// The base point is the middle of the castle's foot, and the parts rise from it with negative y.
// They are merged into one shape before painting, so the silhouette has no inner seams.
void castle(Canvas& c, Vec2 base, Rgba colour) {
    Sdf keep = roundedBox(base + Vec2{0, -60}, {40, 60}, 0);
    for (float dx : {-60.0f, 60.0f}) keep = unite(keep, roundedBox(base + Vec2{dx, -45}, {14, 45}, 0));
    for (float dx : {-60.0f, 60.0f})
        keep = unite(keep, polygon({base + Vec2{dx - 18, -90}, base + Vec2{dx + 18, -90}, base + Vec2{dx, -125}}));
    keep = unite(keep, roundedBox(base + Vec2{0, -20}, {75, 20}, 0));
    // Five blocks 16 pixels apart. They reach from 129 to 119 above the base, overlapping the
    // keep's top at 120 so that they join it.
    for (int i = -2; i <= 2; ++i)  // battlements
        keep = unite(keep, roundedBox(base + Vec2{i * 16.0f, -124}, {5, 5}, 0));
    paint(c, keep, solid(colour));
    Rng rng(9);
    for (int i = 0; i < 5; ++i) {  // lit windows
        // The offsets stay well inside the keep, which is 40 wide to each side and 120 high, so no
        // window hangs in the sky.
        Vec2 w = base + Vec2{rng.range(-30, 30), rng.range(-100, -40)};
        glow(c, roundedBox(w, {2.5f, 4}, 1), withAlpha(pal::fire, 0.5f), 10, {w.x - 14, w.y - 14, w.x + 14, w.y + 14});
        paint(c, roundedBox(w, {2.5f, 4}, 1), solid(pal::fireCore));
    }
}

// Paints from back to front: sky, stars, moon, far hills, castle, nearer hills. The castle must
// come between the first two ranges, so that it stands before the far one and the next can cover
// its foot.
Canvas mainMenu() {
    Canvas c(kW, kH);
    fillField(c, [](float, float y) { return mix(rgb(0x0c0a1e), rgb(0x3a3260), clamp01(y / 560.0f)); });
    stars(c, 260, 420, 21);
    Vec2 moon = {760, 170};
    glow(c, circle(moon, 48), withAlpha(rgb(0xfff0c8), 0.35f), 120);
    paint(c, circle(moon, 48), radial(moon + Vec2{-12, -12}, 60, rgb(0xfff8e0), rgb(0xd8c8a0)));
    range(c, 520, 220, 180, rgb(0x2a2648), 31);
    castle(c, {300, 585}, rgb(0x1c1834));
    range(c, 640, 110, 120, rgb(0x1a1a30), 32);
    range(c, 720, 90, 60, rgb(0x0e0e1a), 33);
    vignette(c, 0.6f);
    return c;
}

// Shared by the options and loading screens, which differ in seed and tint.
Canvas arcaneDark(std::uint32_t seed, Rgba tint) {
    Canvas c(kW, kH);
    cloudyField(c, pal::night, tint, 128, seed, 0.8f);
    Vec2 o = {kW / 2.0f, kH / 2.0f};
    for (float r : {300.0f, 250.0f, 140.0f}) paint(c, ring(o, r, 1.5f), solid(withAlpha(pal::gold, 0.12f)));
    // Joins points 120 degrees apart on the 250 ring. Even steps close one triangle (0, 120, 240)
    // and odd steps the other (60, 180, 300), which together make a six-pointed star.
    for (int i = 0; i < 6; ++i) {
        Vec2 a = o + heading(60.0f * i) * 250.0f, b = o + heading(60.0f * i + 120) * 250.0f;
        paint(c, capsule(a, b, 1.2f), solid(withAlpha(pal::gold, 0.09f)));
    }
    vignette(c, 0.8f);
    return c;
}

Canvas loading() {
    Canvas c = arcaneDark(41, rgb(0x2a1a40));
    // Added after arcaneDark has applied its vignette, so the glow is not dimmed by it. Its radius
    // matches the innermost ring.
    glow(c, circle({512, 384}, 140), withAlpha(pal::arcane, 0.25f), 200);
    return c;
}

Canvas skills() {
    Canvas c(kW, kH);
    cloudyField(c, rgb(0x0e1428), rgb(0x2a2250), 200, 51, 1.0f);
    stars(c, 400, kH, 52);
    Rng rng(53);
    for (int k = 0; k < 6; ++k) {  // faint constellations
        Vec2 p = {rng.range(80, 940), rng.range(80, 690)};
        // Each link starts where the last one ended, through p = q below. Dots mark the ends of
        // links, so the chain's first point has none.
        for (int s = 0; s < 4; ++s) {
            Vec2 q = p + Vec2{rng.range(-90, 90), rng.range(-90, 90)};
            paint(c, capsule(p, q, 0.8f), solid(withAlpha(pal::frost, 0.25f)));
            paint(c, circle(q, 2.2f), solid(withAlpha(pal::white, 0.8f)));
            p = q;
        }
    }
    vignette(c, 0.6f);
    return c;
}

Canvas paper() {
    Canvas c(kW, kH);
    fillField(c, [](float x, float y) {
        float n = fractalNoise(x / 160, y / 160, 1 << 20, 6, 61);
        // Dividing y by 12 but x by 2 makes the grain six times longer down the page than across
        // it.
        float fibre = fractalNoise(x / 2, y / 12, 1 << 20, 2, 62);
        // Noise up to 0.2 gives the pure dark tone and from 0.7 the pure light one, with a smooth
        // blend between. The fibre then shifts the shade by at most 0.025 either way if its noise
        // stays within 0 to 1.
        Rgba base = mix(pal::parchmentDark, pal::parchment, smoothstep(0.2f, 0.7f, n));
        return shade(base, (fibre - 0.5f) * 0.05f);
    });
    vignette(c, 0.55f);
    return c;
}

// The fallen hero's grave on a hill under a blood-red dusk: a headstone, his
// hat at its foot and his staff driven into the mound, its orb gone dim.
void grave(Canvas& c, Vec2 base) {
    paint(c, ellipse(base + Vec2{0, 8}, 170, 34), solid(rgb(0x1a1420)), {pal::outline, 2});
    // The circle has the same radius as the slab's half width, which gives the stone a round top
    // flush with its sides.
    Sdf stone = unite(roundedBox(base + Vec2{0, -70}, {46, 70}, 6), circle(base + Vec2{0, -132}, 46));
    glow(c, stone, withAlpha(rgb(0x80203a), 0.35f), 40);
    paint(c, stone, linear(base + Vec2{-46, -170}, base + Vec2{46, 0}, pal::stone, pal::stoneDark),
          {pal::outline, 3});
    Sdf cross = unite(capsule(base + Vec2{0, -150}, base + Vec2{0, -60}, 5),
                      capsule(base + Vec2{-26, -120}, base + Vec2{26, -120}, 5));
    paint(c, cross, solid(shade(pal::stoneDark, -0.25f)));
    Vec2 top = base + Vec2{120, -190}, foot = base + Vec2{80, 6};
    paint(c, capsule(top, foot, 5), linear(top, foot, pal::woodLight, pal::wood), {pal::outline, 2});
    glow(c, circle(top, 13), withAlpha(pal::arcane, 0.3f), 26);
    paint(c, circle(top, 13), radial(top + Vec2{-4, -4}, 16, rgb(0x6a4a90), rgb(0x2a1a40)), {pal::outline, 2});
    Vec2 hat = base + Vec2{-110, 2};
    Sdf brim = ellipse(hat, 52, 11);
    Sdf cone = unite(polygon({hat + Vec2{-30, -4}, hat + Vec2{30, -4}, hat + Vec2{14, -50}}),
                     capsule(hat + Vec2{12, -48}, hat + Vec2{40, -40}, 5));
    // Cone and brim are painted as one shape so that no outline runs between them; the band
    // follows, or the hat would cover it.
    paint(c, unite(cone, brim), linear(hat + Vec2{0, -66}, hat, pal::robeBlue, shade(pal::robeBlue, -0.4f)),
          {pal::outline, 3});
    paint(c, capsule(hat + Vec2{-26, -10}, hat + Vec2{28, -10}, 4), solid(pal::goldDark));
}

Canvas gameOver(const std::string& title) {
    Canvas c(kW, kH);
    fillField(c, [](float, float y) {
        return mix(rgb(0x0a0612), rgb(0x5a1428), smoothstep(0.0f, 1.0f, clamp01(y / 520.0f)));
    });
    stars(c, 120, 300, 81);
    Vec2 moon = {880, 320};
    glow(c, circle(moon, 38), withAlpha(rgb(0xe06060), 0.3f), 90);
    paint(c, circle(moon, 38), radial(moon + Vec2{-10, -10}, 48, rgb(0xf0c0b0), rgb(0xa05050)));
    range(c, 540, 160, 200, rgb(0x2a1022), 82);
    range(c, 640, 80, 110, rgb(0x180a16), 83);
    // Painted between the second and third ranges, so the last hills can overlap the ground in
    // front of the mound.
    grave(c, {512, 600});
    range(c, 730, 40, 70, rgb(0x0c060c), 84);
    vignette(c, 0.7f);
    // The title comes after the vignette and keeps its full brightness.
    const Vec2 centre = {512, 170};
    const float unit = 12, stroke = 8;
    // The margin is 38, the stroke of 8 plus 30, which leaves room for the glow of 22 and the
    // outline of 2 around the letters.
    const Box near = letteringBounds(title, centre, unit, stroke + 30);
    const Sdf words = lettering(title, centre, unit, stroke);
    glow(c, words, withAlpha(pal::fire, 0.45f), 22, near);
    paint(c, words, linear(centre - Vec2{0, 36}, centre + Vec2{0, 36}, pal::fireCore, pal::gold),
          {pal::outline, 2}, near);
    return c;
}

}  // namespace

// Kept apart from backdrop because this picture needs its words as an argument.
sf::Image gameOverBackdrop(const std::string& title) { return gameOver(title).toImage(); }

// Each call paints the chosen scene afresh; nothing is cached between calls.
sf::Image backdrop(Backdrop kind) {
    switch (kind) {
        case Backdrop::MainMenu: return mainMenu().toImage();
        case Backdrop::Options: return arcaneDark(71, rgb(0x302444)).toImage();
        case Backdrop::Loading: return loading().toImage();
        case Backdrop::Skills: return skills().toImage();
        case Backdrop::Paper: return paper().toImage();
    }
    // Reached only by a value outside the listed kinds, which yields an empty image. Leaving out a
    // default case lets compilers warn when a new kind is not handled.
    return {};
}

}  // namespace assetgen::gui
