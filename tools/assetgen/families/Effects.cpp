// Effect images: rings and circles drawn light so the game can tint them, bolt
// textures (bright core along x: the game maps u along the bolt), blood, the
// post-processing darkener, particles and two animated sheets.
#include <cmath>

#include "families/Families.h"
#include "kit/Noise.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"
#include "kit/SpriteSheet.h"

namespace assetgen::effects {

using namespace kit;

namespace {

constexpr float kC = 64;  // centre of the 128x128 effect images

// A ring whose brightness peaks at `radius` and falls off over `width`.
void softRing(Canvas& c, Vec2 o, float radius, float width, Rgba colour) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Measured from the pixel's centre, hence the 0.5, and counted in widths. The strength
            // is 1 on the ring, about 0.37 one width away and 0.02 at two, so there is no hard
            // edge on either side.
            float d = (length(Vec2{x + 0.5f, y + 0.5f} - o) - radius) / width;
            c.blend(x, y, colour, std::exp(-d * d));
        }
}

void radialGlow(Canvas& c, Vec2 o, float radius, Rgba colour) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Falls from 1 at the centre to 0 at the radius, and the clamp keeps pixels beyond it
            // untouched. Squaring softens the rim: halfway out the strength is a quarter. The
            // radius must not be zero.
            float t = clamp01(1.0f - length(Vec2{x + 0.5f, y + 0.5f} - o) / radius);
            c.blend(x, y, colour, t * t);
        }
}

void runes(Canvas& c, Vec2 o, float radius, int count, float size, Rgba colour, std::uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float angle = 360.0f * i / count;
        Vec2 p = o + heading(angle) * radius;
        for (int s = 0; s < 2; ++s) {
            // The random offsets are turned with the rune's bearing, so each rune stands square to
            // the circle instead of to the image.
            Vec2 a = p + rotate({rng.range(-size, size), rng.range(-size, size)}, angle);
            Vec2 b = p + rotate({rng.range(-size, size), rng.range(-size, size)}, angle);
            paint(c, capsule(a, b, 0.9f), solid(colour));
        }
    }
}

Canvas magicCircleImage(int variant) {
    static const Rgba colours[] = {pal::arcane, pal::frost, pal::fire, pal::life, pal::gold};
    // Variants count from 1, and variant 6 has the first colour again. Zero or less would index
    // before the table.
    Rgba colour = colours[(variant - 1) % 5];
    Canvas c(128, 128);
    Vec2 o = {kC, kC};
    radialGlow(c, o, 60, withAlpha(colour, 0.25f));
    paint(c, ring(o, 58, 1.6f), solid(colour));
    paint(c, ring(o, 46, 1.0f), solid(colour));
    // Radius 52 is midway between the rings at 46 and 58. Seed and rune count both depend on the
    // variant, so no two circles share their runes.
    runes(c, o, 52, 16 + 2 * variant, 3.5f, colour, 300u + static_cast<unsigned>(variant));
    // Variants 1 to 4 give 4, 5, 6 and 3 points.
    int points = 3 + variant % 4;  // a different star in each circle
    for (int i = 0; i < points; ++i) {
        Vec2 a = o + heading(360.0f * i / points) * 46.0f;
        // Above four points each corner joins the next but one: five make a pentagram, six make
        // two crossed triangles. With three or four the neighbours are joined, giving a plain
        // triangle or square.
        Vec2 b = o + heading(360.0f * (i + (points > 4 ? 2 : 1)) / points) * 46.0f;
        paint(c, capsule(a, b, 1.0f), solid(withAlpha(colour, 0.9f)));
    }
    paint(c, ring(o, 14, 1.2f), solid(colour));
    return c;
}

Canvas bloodImage(int variant) {
    Canvas c(64, 64);
    // The variant is the only source of difference between splats, so the same number gives the
    // same splat.
    Rng rng(400u + static_cast<unsigned>(variant));
    Vec2 o = {32 + rng.range(-4, 4), 32 + rng.range(-4, 4)};
    Rgba wet = withAlpha(pal::blood, 0.9f);
    paint(c, ellipse(o, rng.range(9, 13), rng.range(8, 12)), radial(o, 14, shade(pal::blood, 0.1f), shade(pal::blood, -0.3f)));
    for (int i = 0; i < 9; ++i) {  // spatters flung outwards
        Vec2 dir = heading(rng.range(0, 360));
        float far = rng.range(12, 26), r = rng.range(1.2f, 3.5f);
        // The streak starts 8 pixels out, within even the smallest pool of 9 by 8, so a spatter
        // stays joined to it. The drop is then set on the far end.
        paint(c, capsule(o + dir * 8.0f, o + dir * far, r * 0.6f), solid(wet));
        paint(c, circle(o + dir * far, r), solid(wet));
    }
    return c;
}

Canvas boltTexture(int width, int height, bool jagged) {
    Canvas c(width, height);
    float mid = height / 2.0f;
    for (int x = 0; x < width; ++x) {
        float centre = mid;
        // Subtracting 0.5 lets the core stray to both sides. For noise between 0 and 1 it moves at
        // most a quarter of the height, 16 pixels in a 64-pixel texture.
        if (jagged) centre += (valueNoise(x / 12.0f, 0.5f, width / 12, 501) - 0.5f) * height * 0.5f;
        for (int y = 0; y < height; ++y) {
            // 0 on the core line and 1 half a height away, so both texture sizes share one
            // profile.
            float d = std::fabs(y + 0.5f - centre) / (height / 2.0f);
            // The core is far narrower than the halo: at d = 0.2 it is down to 0.09 while the halo
            // is still 0.79. At d = 1 both are nearly gone, so the edge of the texture does not
            // show.
            float core = std::exp(-d * d * 60.0f), halo = std::exp(-d * d * 6.0f);
            Rgba colour = mix(pal::frost, pal::white, core);
            // On the core line the sum is 1.6, so it has to be clamped before it can serve as
            // alpha.
            c.set(x, y, withAlpha(colour, clamp01(core + halo * 0.6f)));
        }
    }
    return c;
}

// Explosion: a fireball that swells, brightens, then breaks into smoke.
const SheetLayout kExplosionLayout = {64, 64, {{"explosion", 8}}};
const SheetLayout kFireballLayout = {32, 32, {{"fireball", 4}}};

// The flame's outer and inner colours: fire, or the green and blue of magic.
struct Flame {
    Rgba outer, core;
};
const Flame kFire = {pal::fire, pal::fireCore};

void drawExplosion(Canvas& c, int frame, int count, const Flame& flame = kFire) {
    // Runs from 0 to 1 over the sheet; count must be at least 2.
    float t = static_cast<float>(frame) / (count - 1);
    Vec2 o = {32, 32};
    // The square root puts most of the swelling first: the radius goes from 8 to 28 and has
    // already reached 18 a quarter of the way through.
    float r = 8 + 20 * std::sqrt(t);
    // A new seed for each frame makes the billows churn. The flame plays no part in it, so the
    // coloured explosions have the same shapes as the fiery one.
    Rng rng(600u + static_cast<unsigned>(frame));
    for (int i = 0; i < 10; ++i) {  // billows
        Vec2 p = o + heading(36.0f * i + rng.range(-10, 10)) * (r * 0.55f);
        float pr = r * rng.range(0.35f, 0.55f);
        // Flame colour holds until t = 0.3 and is all smoke by 0.9, while the alpha sinks steadily
        // from 1 to 0.2.
        Rgba smoke = mix(flame.outer, shade(pal::stoneDark, -0.3f), smoothstep(0.3f, 0.9f, t));
        paint(c, circle(p, pr), dome(p, pr, pr, withAlpha(smoke, 1.0f - t * 0.8f), 0.6f));
    }
    // The hot centre dies before the smoke does. Of 8 frames the first five have it, since 4 / 7
    // is below 0.7 and 5 / 7 is above.
    if (t < 0.7f) {
        float heat = 1.0f - t / 0.7f;
        glow(c, circle(o, r * 0.5f), withAlpha(flame.core, heat), r * 0.6f);
        paint(c, circle(o, r * 0.45f * heat + 1), solid(withAlpha(pal::white, heat)));
    }
}

// The frame count goes unused: the flicker follows from the frame number alone.
void drawFireball(Canvas& c, int frame, int) {
    Vec2 o = {16, 18};
    glow(c, circle(o, 6), withAlpha(pal::fire, 0.7f), 8);
    for (int i = 0; i < 5; ++i) {  // flickering tail towards the bottom (the ball flies up)
        float a = 180.0f + (i - 2) * 18.0f + 8.0f * std::sin(frame * 1.7f + i);
        // Lengths cycle through 10, 13 and 16, so neighbouring tongues always differ and each one
        // changes from frame to frame.
        Vec2 tip = o + heading(a) * (10.0f + 3.0f * ((frame + i) % 3));
        paint(c, capsule(o, tip, 2.2f), solid(withAlpha(pal::fire, 0.8f)));
    }
    // Painted last to cover the point where all the tongues meet.
    paint(c, circle(o, 6), radial(o - Vec2{1, 1}, 7, pal::white, pal::fireCore));
}

}  // namespace

sf::Image shockwave() {
    Canvas c(128, 128);
    softRing(c, {kC, kC}, 52, 7, pal::white);
    return c.toImage();
}

sf::Image frostWave() {
    Canvas c(128, 128);
    softRing(c, {kC, kC}, 50, 8, withAlpha(pal::frost, 0.9f));
    Rng rng(21);
    for (int i = 0; i < 18; ++i) {  // ice shards along the ring
        float a = 20.0f * i + rng.range(-6, 6);
        // The base at 46 lies inside the bright band around 50, so shards seem to grow out of it.
        // The longest tip reaches 62, just short of the image edge at 64.
        Vec2 base = Vec2{kC, kC} + heading(a) * 46.0f, tip = base + heading(a) * rng.range(8, 16);
        Vec2 side = rotate(heading(a), 90) * 2.5f;
        paint(c, polygon({base + side, tip, base - side}), linear(base, tip, pal::frost, pal::white),
              {withAlpha(pal::waterDeep, 0.7f), 0.8f});
    }
    return c.toImage();
}

sf::Image fireCircle() {
    Canvas c(128, 128);
    softRing(c, {kC, kC}, 50, 6, withAlpha(pal::fire, 0.9f));
    Rng rng(31);
    for (int i = 0; i < 24; ++i) {  // flame tongues pointing outwards
        float a = 15.0f * i + rng.range(-5, 5);
        Vec2 base = Vec2{kC, kC} + heading(a) * 48.0f, tip = base + heading(a + rng.range(-15, 15)) * rng.range(7, 13);
        paint(c, capsule(base, tip, 2.4f), linear(base, tip, pal::fireCore, withAlpha(pal::fire, 0.2f)));
    }
    // A second, thinner ring goes over the roots of the tongues and ties them together.
    softRing(c, {kC, kC}, 49, 2, withAlpha(pal::fireCore, 0.8f));
    return c.toImage();
}

sf::Image entangle() {
    Canvas c(128, 128);
    Rng rng(41);
    for (int v = 0; v < 7; ++v) {  // vines spiralling in from the rim
        float a = v * 51.0f, r = 56;
        Vec2 prev = Vec2{kC, kC} + heading(a) * r;
        for (int s = 0; s < 14; ++s) {
            // Each of the 14 steps turns about 14 degrees and moves 3 pixels inwards, so a vine
            // winds roughly half a turn, from radius 56 to 14.
            a += 14 + rng.range(-4, 4);
            r -= 3.0f;
            Vec2 next = Vec2{kC, kC} + heading(a) * r;
            // The vine tapers from 3.6 to 1.65 towards its inner end.
            paint(c, capsule(prev, next, 3.6f - s * 0.15f), solid(pal::grassLight), {pal::outline, 1.2f});
            // Steps 1, 4, 7, 10 and 13 carry a leaf, set off at right angles to the bearing.
            if (s % 3 == 1) {
                Vec2 leaf = next + heading(a + 90) * 4.0f;
                paint(c, ellipse(leaf, 2.8f, 1.6f), solid(pal::grassLight), {pal::outline, 0.8f});
            }
            prev = next;
        }
    }
    return c.toImage();
}

sf::Image immortalityCircle() {
    Canvas c(128, 128);
    radialGlow(c, {kC, kC}, 62, withAlpha(pal::fireCore, 0.35f));
    softRing(c, {kC, kC}, 54, 4, pal::gold);
    runes(c, {kC, kC}, 45, 12, 3, withAlpha(pal::fireCore, 0.9f), 51);
    return c.toImage();
}

sf::Image lootCircle() {
    Canvas c(64, 64);
    softRing(c, {32, 32}, 24, 4, withAlpha(pal::fireCore, 0.9f));
    radialGlow(c, {32, 32}, 28, withAlpha(pal::gold, 0.3f));
    return c.toImage();
}

// The core of this one runs straight along the middle.
sf::Image lightningTexture() { return boltTexture(64, 32, false).toImage(); }
// The core of this one wanders with the noise.
sf::Image straightLightningTexture() { return boltTexture(256, 64, true).toImage(); }
sf::Image magicCircle(int variant) { return magicCircleImage(variant).toImage(); }
sf::Image bloodSplat(int variant) { return bloodImage(variant).toImage(); }

sf::Image darkenOverlay() {
    // Multiplied over the screen: white (no change) in the middle, dark at the rim.
    Canvas c(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // 181 is about the distance from the centre to a corner, 128 times the root of 2, so d
            // ends near 1 in the corners.
            float d = length(Vec2{x + 0.5f - 128, y + 0.5f - 128}) / 181.0f;
            // Full white out to about 63 pixels, about 0.57 at the middle of each side and 0.25 in
            // the corners.
            float v = 1.0f - 0.75f * smoothstep(0.35f, 1.0f, d);
            c.set(x, y, {v, v, v, 1});
        }
    return c.toImage();
}

sf::Image particle(int kind) {
    // 0: soft spark, 1: smoke puff, 2: star flare.
    Canvas c(32, 32);
    Vec2 o = {16, 16};
    if (kind == 0) radialGlow(c, o, 15, pal::white);
    if (kind == 1)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                float t = clamp01(1.0f - length(Vec2{x + 0.5f, y + 0.5f} - o) / 15.0f);
                float n = fractalNoise(x / 8.0f, y / 8.0f, 4, 2, 71);
                // The 0.4 keeps the thinnest noise from tearing holes in the puff.
                c.set(x, y, withAlpha(mix(pal::stone, pal::white, n), t * t * (0.4f + 0.6f * n)));
            }
    if (kind == 2) {
        radialGlow(c, o, 10, pal::white);
        // The bars are united before painting; painted one by one, the translucent white would
        // build up where they cross.
        paint(c, unite(capsule({2, 16}, {30, 16}, 0.8f), capsule({16, 2}, {16, 30}, 0.8f)), solid(withAlpha(pal::white, 0.9f)));
    }
    return c.toImage();
}

// The one particle texture: eight white 32x32 cells in a row, tinted by the
// particles themselves. 0 soft dot, 1 small bright dot, 2 spark streak,
// 3 four-point glint, 4-6 smoke puffs, 7 droplet.
sf::Image particleSheet() {
    Canvas c(256, 32);
    auto cell = [](int i) { return Vec2{i * 32 + 16.0f, 16.0f}; };
    auto puff = [&c](Vec2 o, std::uint32_t seed) {
        // Only the puff's own 32 columns are visited, because set replaces pixels and would wipe
        // the neighbouring cells.
        for (int y = 0; y < 32; ++y)
            for (int x = static_cast<int>(o.x) - 16; x < static_cast<int>(o.x) + 16; ++x) {
                // A radius of 15 in a cell 16 pixels from centre to edge lets the puff fade out
                // before the border.
                float t = clamp01(1.0f - length(Vec2{x + 0.5f, y + 0.5f} - o) / 15.0f);
                float n = fractalNoise(x / 7.0f, y / 7.0f, 4, 2, seed);
                c.set(x, y, withAlpha(pal::white, t * t * (0.3f + 0.7f * n)));
            }
    };
    // radialGlow walks the whole sheet, but adds nothing beyond its radius, so the other cells
    // stay as they are.
    radialGlow(c, cell(0), 15, pal::white);
    radialGlow(c, cell(1), 8, pal::white);
    paint(c, circle(cell(1), 2.5f), solid(pal::white));
    glow(c, capsule(cell(2) - Vec2{11, 0}, cell(2) + Vec2{11, 0}, 1.2f), withAlpha(pal::white, 0.8f), 4);
    paint(c, capsule(cell(2) - Vec2{10, 0}, cell(2) + Vec2{10, 0}, 1.0f), solid(pal::white));
    radialGlow(c, cell(3), 7, pal::white);
    paint(c, unite(capsule(cell(3) - Vec2{14, 0}, cell(3) + Vec2{14, 0}, 0.9f),
                   capsule(cell(3) - Vec2{0, 14}, cell(3) + Vec2{0, 14}, 0.9f)),
          solid(withAlpha(pal::white, 0.95f)));
    puff(cell(4), 81);
    puff(cell(5), 82);
    puff(cell(6), 83);
    Vec2 drop = cell(7);
    paint(c, ellipse(drop + Vec2{0, 2}, 7, 8), radial(drop - Vec2{2, 1}, 10, pal::white, withAlpha(pal::white, 0.6f)));
    return c.toImage();
}

sf::Image explosionSheet() {
    return renderSheet(kExplosionLayout, [](Canvas& c, int, int f, int n) { drawExplosion(c, f, n); }).toImage();
}

// Taken from the same layout as the sheet, so the text and the image cannot drift apart. The magic
// explosions use this layout too.
std::string explosionAtlas() { return kExplosionLayout.atlasText(); }

sf::Image magicExplosionSheet(bool green) {
    const Flame flame = green ? Flame{rgb(0x5fcf4a), rgb(0xd8ff9a)} : Flame{rgb(0x4a7cf0), rgb(0xa8e4ff)};
    // The flame is captured by reference, which holds because the sheet is rendered and converted
    // within this one statement.
    return renderSheet(kExplosionLayout, [&](Canvas& c, int, int f, int n) { drawExplosion(c, f, n, flame); })
        .toImage();
}

sf::Image fireballSheet() {
    return renderSheet(kFireballLayout, [](Canvas& c, int, int f, int n) { drawFireball(c, f, n); }).toImage();
}

std::string fireballAtlas() { return kFireballLayout.atlasText(); }

}  // namespace assetgen::effects
