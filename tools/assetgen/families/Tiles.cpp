// Ground tiles (64x64, one map unit, every tile joins itself and its neighbours),
// blend masks, walls and map decorations.
#include <algorithm>
#include <cmath>

#include "families/Families.h"
#include "kit/Effects2D.h"
#include "kit/Noise.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace assetgen::tiles {

using namespace kit;

namespace {

// Side of a tile in pixels. The stone centres and the 16-pixel wave spacing further down are
// written for 64, so changing this value alone breaks the joins.
constexpr int kTile = 64;

// Fills a tile from a colour field; fields built on tileable noise join at the edges.
template <typename Field>
Canvas fieldTile(Field field) {
    // Samples run from 0.5 to 63.5. The next tile's first sample, at 64.5, is then one period
    // after this tile's first, so a field that repeats every 64 pixels shows no seam.
    Canvas c(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) c.set(x, y, field(x + 0.5f, y + 0.5f));
    return c;
}

// Maps 0..64 pixels onto 0..cells and passes the same count as the noise period, which makes the
// result repeat at the tile size. With 4 cells a lattice cell is 16 pixels wide, with 32 it is 2.
float tileNoise(float x, float y, int cells, int octaves, std::uint32_t seed) {
    return fractalNoise(x * cells / kTile, y * cells / kTile, cells, octaves, seed);
}

void grassBlades(Canvas& c, std::uint64_t seed, int count, float tallness) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.range(0, kTile), y = rng.range(0, kTile);
        float len = rng.range(2.5f, 5.5f) * tallness, lean = rng.range(-35, 35);
        Rgba colour = rng.uniform() < 0.5f ? shade(pal::grassLight, rng.range(0, 0.25f))
                                           : shade(pal::grassDark, rng.range(-0.2f, 0.1f));
        colour.a = rng.range(0.55f, 0.9f);
        // The blade's random values are drawn before this call, so its nine copies are identical.
        // Drawing them inside the lambda would give each copy its own look and break blades that
        // cross an edge.
        drawWrapped(kTile, kTile, [&](float dx, float dy) {
            Vec2 root = {x + dx, y + dy};
            Vec2 tip = root + heading(lean) * len;
            paint(c, capsule(root, tip, 0.6f), solid(colour), {},
                  {root.x - 7, root.y - 7, root.x + 7, root.y + 7});
        });
    }
}

Canvas grass(std::uint32_t seed, bool rough) {
    Canvas c = fieldTile([&](float x, float y) {
        float broad = tileNoise(x, y, 4, 3, seed);
        float fine = tileNoise(x, y, 16, 2, seed + 7);
        Rgba base = mix(pal::grassDark, pal::grassLight, smoothstep(0.2f, 0.8f, broad));
        base = shade(base, (fine - 0.5f) * 0.35f);
        if (rough) {
            float patch = tileNoise(x, y, 4, 2, seed + 31);
            // Dirt starts where the patch noise passes 0.62 and is held to 70 percent, so some
            // grass colour remains even in the barest spots.
            base = mix(base, pal::dirt, smoothstep(0.62f, 0.75f, patch) * 0.7f);
        }
        return base;
    });
    grassBlades(c, seed * 3 + 1, rough ? 170 : 130, rough ? 1.3f : 1.0f);
    return c;
}

void pebbles(Canvas& c, std::uint64_t seed, int count, Rgba tint) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.range(0, kTile), y = rng.range(0, kTile);
        float rx = rng.range(1.2f, 3.2f), ry = rx * rng.range(0.6f, 1.0f);
        Rgba colour = shade(tint, rng.range(-0.25f, 0.2f));
        drawWrapped(kTile, kTile, [&](float dx, float dy) {
            Vec2 p = {x + dx, y + dy};
            // The largest pebble has radius 3.2 and its shadow is shifted by at most 0.8, so five
            // pixels each way hold both.
            Box near = {p.x - 5, p.y - 5, p.x + 5, p.y + 5};
            // The shadow goes first, so the pebble covers all of it but a sliver at the bottom
            // right, away from the light.
            paint(c, ellipse(p + Vec2{0.6f, 0.8f}, rx, ry), solid(withAlpha(pal::outline, 0.35f)), {}, near);
            paint(c, ellipse(p, rx, ry), dome(p, rx, ry, colour), {withAlpha(shade(colour, -0.5f), 0.8f), 0.7f}, near);
        });
    }
}

Canvas dirt(std::uint32_t seed) {
    Canvas c = fieldTile([&](float x, float y) {
        float broad = tileNoise(x, y, 4, 3, seed);
        float fine = tileNoise(x, y, 32, 1, seed + 3);
        Rgba base = mix(pal::dirtDark, pal::dirtLight, smoothstep(0.25f, 0.85f, broad));
        return shade(base, (fine - 0.5f) * 0.3f);
    });
    pebbles(c, seed + 11, 14, pal::stone);
    return c;
}

// One flagstone: rounded box with a bevel lit from the top left.
void flagstone(Canvas& c, Vec2 centre, Vec2 half, Rgba colour, std::uint32_t seed) {
    Sdf stoneShape = roundedBox(centre, half, 3.0f);
    Fill fill = [=](Vec2 p) {
        float d = stoneShape(p);
        // One-pixel steps of the distance approximate its gradient, which points out of the stone:
        // on the right edge ex is about 1 and ey about 0.
        float ex = stoneShape(p + Vec2{1, 0}) - d, ey = stoneShape(p + Vec2{0, 1}) - d;
        float bevel = clamp01(1.0f + d / 3.0f);  // 1 at the edge, 0 three pixels in
        float lightSide = (ex + ey) * 0.7f;      // outward normal facing bottom-right: dark
        float grain = tileNoise(p.x, p.y, 16, 2, seed) - 0.5f;
        // At full bevel the right edge has lightSide 0.7 and is darkened by about 0.315, while the
        // left edge is lightened by as much. In the flat middle bevel is 0 and only the grain is
        // left.
        return shade(colour, grain * 0.3f - lightSide * bevel * 0.45f);
    };
    drawWrapped(kTile, kTile, [&](float dx, float dy) {
        Vec2 shift = {dx, dy};
        Sdf moved = [=](Vec2 p) { return stoneShape(p - shift); };
        // Shifting the point back before the lookup gives each copy the same grain and bevel, so a
        // stone cut by the edge continues unchanged on the far side.
        Fill movedFill = [=](Vec2 p) { return fill(p - shift); };
        Box near = {centre.x + dx - half.x - 2, centre.y + dy - half.y - 2,
                    centre.x + dx + half.x + 2, centre.y + dy + half.y + 2};
        paint(c, moved, movedFill, {withAlpha(pal::outline, 0.6f), 1.0f}, near);
    });
}

Canvas stoneFloor(std::uint32_t seed) {
    Canvas c = fieldTile([&](float x, float y) {
        return shade(pal::stoneDark, (tileNoise(x, y, 8, 2, seed) - 0.5f) * 0.4f);
    });
    Rng rng(seed);
    // Two rows of two stones; the lower row is shifted by half a stone.
    const Vec2 centres[] = {{16, 16}, {48, 16}, {0, 48}, {32, 48}};
    // Stones 29 pixels wide on a 32-pixel pitch leave 3-pixel joints, across the tile edge too.
    // The stone centred at x = 0 straddles that edge and is completed by its wrapped copy.
    for (const Vec2& centre : centres) {
        Rgba colour = shade(pal::stone, rng.range(-0.15f, 0.15f));
        flagstone(c, centre, {14.5f, 14.5f}, colour, seed + 5);
    }
    return c;
}

Canvas water(std::uint32_t seed) {
    return fieldTile([&](float x, float y) {
        float depth = tileNoise(x, y, 4, 3, seed);
        Rgba base = mix(pal::waterDeep, pal::water, smoothstep(0.2f, 0.8f, depth));
        // Wave crests: thin bright bands bent by noise, repeating every 16 pixels.
        float bend = tileNoise(x, y, 4, 2, seed + 9) * 32.0f;
        // The 12th power thins the sine: its peak stays 1 while the midpoint 0.5 falls to about
        // 0.0002. Four whole waves fit into 64 pixels, so top and bottom join.
        float crest = std::pow(0.5f + 0.5f * std::sin((y + bend) * 2 * kPi / 16.0f), 12.0f);
        // Where this noise is below 0.45 the crest vanishes, which cuts the long bands into short
        // pieces.
        float breakUp = smoothstep(0.45f, 0.65f, tileNoise(x, y, 8, 2, seed + 17));
        return mix(base, pal::waterLight, crest * breakUp * 0.55f);
    });
}

// Distance from the water side, wobbled along the edge with tileable noise.
float bankDistance(float across, float along, std::uint32_t seed) {
    // The second noise coordinate is fixed, so the wobble depends on the position along the shore
    // alone. It stays within 5 pixels and repeats after 64, so the bank line runs on into the next
    // tile of the same side.
    float wobble = (fractalNoise(along * 4 / kTile, 0.5f, 4, 2, seed) - 0.5f) * 10.0f;
    return across + wobble;
}

// Water, a foam line, wet then dry sand, then grass, by distance from the water side.
Rgba shoreColour(float t, Rgba sea, Rgba land, float grain) {
    Rgba wetSand = shade(pal::sand, -0.3f), drySand = shade(pal::sand, (grain - 0.5f) * 0.3f);
    Rgba colour = mix(wetSand, drySand, smoothstep(24.0f, 30.0f, t));
    colour = mix(colour, land, smoothstep(33.0f, 39.0f, t));
    // The sea ramp ends at 23, before the sand starts to dry at 24, so it meets only wet sand. At
    // t = 21.5 the result is half of each.
    colour = mix(sea, colour, smoothstep(20.0f, 23.0f, t));
    // The foam peaks at t = 22, where the pixel becomes half white, and three pixels away it has
    // faded to about 5 percent of that.
    float foam = std::exp(-(t - 22.0f) * (t - 22.0f) / 3.0f);
    return mix(colour, pal::white, foam * 0.5f);
}

Canvas shoreTile(Shore side) {
    // These are the arguments ground() uses for Grass and Water, so change them together. With the
    // wobble, t stays below 6 on the water side and above 58 opposite, so those two edges are
    // plain water and plain grass and match the ground tiles.
    Canvas land = grass(1, false), sea = water(4), c(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            float across = 0, along = 0;
            switch (side) {
                case Shore::North: across = y + 0.5f, along = x + 0.5f; break;
                // Mirrored, so that the bottom row, y = 63, gets 0.5 just as the top row does for
                // North.
                case Shore::South: across = kTile - y - 0.5f, along = x + 0.5f; break;
                case Shore::West: across = x + 0.5f, along = y + 0.5f; break;
                case Shore::East: across = kTile - x - 0.5f, along = y + 0.5f; break;
            }
            float t = bankDistance(across, along, 77);
            float grain = tileNoise(x + 0.5f, y + 0.5f, 32, 1, 78);
            c.set(x, y, shoreColour(t, sea.get(x, y), land.get(x, y), grain));
        }
    return c;
}

}  // namespace

sf::Image ground(Ground kind) {
    switch (kind) {
        case Ground::Grass: return grass(1, false).toImage();
        case Ground::RoughGrass: return grass(2, true).toImage();
        case Ground::Dirt: return dirt(3).toImage();
        case Ground::StoneFloor: return stoneFloor(5).toImage();
        case Ground::Water: return water(4).toImage();
    }
    return {};
}

sf::Image waterEdge(Shore waterSide) { return shoreTile(waterSide).toImage(); }

sf::Image blendMask(int variant) {
    // Weights of the four corners (top left, top right, bottom left, bottom right)
    // from a noisy bilinear blend; encoded as the map generator decodes them.
    Canvas c(kTile, kTile);
    std::uint32_t seed = 100u + static_cast<std::uint32_t>(variant);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            float u = (x + 0.5f) / kTile, v = (y + 0.5f) / kTile;
            float nu = (fractalNoise(u * 4, v * 4, 64, 3, seed) - 0.5f) * 0.5f;
            float nv = (fractalNoise(u * 4, v * 4, 64, 3, seed + 1) - 0.5f) * 0.5f;
            // The noise moves u by at most 0.25, which this ramp absorbs near 0 and 1, so each
            // corner of the tile keeps nearly its whole weight.
            u = smoothstep(0.25f, 0.75f, u + nu);
            v = smoothstep(0.25f, 0.75f, v + nv);
            float tl = (1 - u) * (1 - v), tr = u * (1 - v), bl = (1 - u) * v, br = u * v;
            // The four weights sum to 1. br is 1 - alpha, and taking it from red, green and blue
            // gives tl, tr and bl. Equal weights of 0.25 are stored as 0.5, 0.5, 0.5, 0.75. Alpha
            // is data here, so the pixel is set, not blended.
            c.set(x, y, {tl + br, tr + br, bl + br, 1.0f - br});
        }
    return c.toImage();
}

sf::Image stoneWall() {
    Canvas c = fieldTile([](float x, float y) {
        // The extra -0.2 keeps the amount between -0.35 and -0.05, so the joints are always darker
        // than the plain colour.
        return shade(pal::stoneDark, (tileNoise(x, y, 8, 2, 41) - 0.5f) * 0.3f - 0.2f);
    });
    Rng rng(42);
    const Vec2 centres[] = {{16, 10.5f}, {48, 10.5f}, {0, 32}, {32, 32}, {16, 53.5f}, {48, 53.5f}};
    // Three rows of stones 19 pixels high, the middle one shifted by half a stone, leave joints of
    // 2 to 2.5 pixels between rows, including the one across the tile edge.
    for (const Vec2& centre : centres)
        flagstone(c, centre, {14.5f, 9.5f}, shade(pal::stoneLight, rng.range(-0.3f, 0.0f)), 43);
    return c.toImage();
}

sf::Image invisibleWall() {
    // Seen only in the editor: a translucent hatched block.
    Canvas c(kTile, kTile);
    Rgba tint = rgb(0xd040d0, 0.35f), stripe = rgb(0xff80ff, 0.55f);
    // Sums x + y of 0 to 7 take the stripe and 8 to 15 the tint. The hatching repeats every 16
    // pixels, so it joins across tiles.
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) c.set(x, y, ((x + y) / 8) % 2 ? tint : stripe);
    paint(c, subtract(roundedBox({32, 32}, {32, 32}, 0), roundedBox({32, 32}, {30, 30}, 0)),
          solid(rgb(0xffc0ff, 0.9f)));
    return c.toImage();
}

}  // namespace assetgen::tiles
