// Round holders, HUD pieces, the cursor, editor icons and loading-screen rings.
#include <cmath>

#include "families/Families.h"
#include "kit/Effects2D.h"
#include "kit/Noise.h"
#include "kit/Palette.h"
#include "kit/Panels.h"

namespace assetgen::gui {

using namespace kit;

namespace {

const Outline kEdge = {pal::outline, 1.4f};

// A metal ring around a dark socket.
Canvas medallion(int size, Rgba metal, Rgba socket) {
    Canvas c(size, size);
    // The 3 pixels left free around the disc make room for its outline. A 96-pixel medallion has a
    // radius of 45 and a socket of 36.
    float h = size / 2.0f, r = h - 3;
    // Light at the top and dark at the bottom makes the metal look raised; the socket's bright
    // spot sits a little above its centre.
    paint(c, circle({h, h}, r), linear({0, 0}, {0, static_cast<float>(size)}, shade(metal, 0.4f),
                                       shade(metal, -0.45f)), kEdge);
    paint(c, circle({h, h}, r * 0.8f), radial({h, h * 0.8f}, r, shade(socket, 0.15f), shade(socket, -0.5f)),
          {shade(metal, -0.6f), 1.2f});
    return c;
}

// Runes: short strokes set around a circle, the same for a given seed.
void runeCircle(Canvas& c, Vec2 centre, float radius, float size, int count, Rgba colour,
                std::uint64_t seed) {
    // The same seed, count and size repeat the same runes. Stroke thickness follows the size, so
    // small runes do not clot.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float angle = 360.0f * i / count;
        Vec2 p = centre + heading(angle) * radius;
        for (int stroke = 0; stroke < 3; ++stroke) {
            // Both ends of a stroke are random points in a square around p, turned with the
            // bearing so that the runes face the centre.
            Vec2 a = p + rotate({rng.range(-size, size), rng.range(-size, size)}, angle);
            Vec2 b = p + rotate({rng.range(-size, size), rng.range(-size, size)}, angle);
            paint(c, capsule(a, b, size * 0.18f), solid(colour));
        }
    }
}

}  // namespace

sf::Image abilityHolder(Holder kind) {
    switch (kind) {
        case Holder::Empty: return medallion(96, pal::stone, pal::night).toImage();
        case Holder::Bought: return medallion(96, pal::gold, pal::panelLight).toImage();
        case Holder::Potential: {
            Canvas c(96, 96);
            // The glow starts from radius 40 and the medallion stamped over it has 45, so only the
            // outer fringe stays visible as a halo.
            glow(c, circle({48, 48}, 40), withAlpha(pal::life, 0.7f), 8);
            c.stamp(medallion(96, shade(pal::life, -0.2f), pal::panel), 0, 0);
            return c.toImage();
        }
    }
    return {};
}

sf::Image dependencyLine() {
    // A golden chain drawn left to right; the tree stretches it between holders.
    Canvas c(64, 16);
    for (int i = 0; i < 4; ++i) {
        // Links are 16 pixels wide and 16 apart, at 8, 24, 40 and 56, so they touch and the chain
        // fills the image from edge to edge.
        float x = 8.0f + 16.0f * i;
        Sdf link = subtract(roundedBox({x, 8}, {8, 5}, 5), roundedBox({x, 8}, {5, 2}, 2));
        paint(c, link, linear({0, 3}, {0, 13}, shade(pal::gold, 0.4f), pal::goldDark), {pal::outline, 1.0f});
    }
    return c.toImage();
}

sf::Image hoverBorder() {
    Canvas c(96, 96);
    glow(c, ring({48, 48}, 42, 2), withAlpha(pal::fireCore, 0.8f), 6);
    paint(c, ring({48, 48}, 42, 2), solid(pal::fireCore));
    return c.toImage();
}

sf::Image hookIcon() {
    Canvas c(64, 64);
    paint(c, circle({32, 32}, 28), solid(withAlpha(pal::night, 0.6f)), {pal::gold, 1.5f});
    // The box cuts away the ring above y = 38 and leaves the lower half as the hook's bend. The
    // ring's right side is at x = 24 + 8, exactly under the shaft, whose rounded end reaches y =
    // 39 and closes the joint.
    Sdf hook = unite(capsule({32, 10}, {32, 36}, 3),
                     subtract(ring({24, 38}, 8, 3), roundedBox({24, 30}, {9, 8}, 0)));
    paint(c, hook, linear({0, 10}, {0, 48}, pal::iron, pal::ironDark), kEdge);
    paint(c, ring({32, 10}, 4, 1.6f), solid(pal::iron), {pal::outline, 1.0f});
    return c.toImage();
}

sf::Image bestiaryCell() {
    PanelStyle s;
    s.top = pal::panel;
    s.bottom = pal::night;
    s.rim = pal::goldDark;
    s.rimWidth = 4;
    s.corner = 6;
    s.bevel = -0.3f;
    return panelImage(80, 80, s, 1).toImage();
}

sf::Image lockedAchievement() {
    Canvas c = medallion(128, pal::stone, pal::night);
    Sdf shackle = subtract(ring({64, 54}, 13, 3.5f), roundedBox({64, 66}, {20, 10}, 0));
    paint(c, shackle, solid(pal::iron), kEdge);
    paint(c, roundedBox({64, 74}, {19, 15}, 3), linear({0, 59}, {0, 89}, pal::gold, pal::goldDark), kEdge);
    paint(c, unite(circle({64, 71}, 3.5f), capsule({64, 71}, {64, 80}, 1.6f)), solid(pal::outline));
    return c.toImage();
}

sf::Image compassBackground() {
    Canvas c = medallion(256, pal::goldDark, pal::parchmentDark);
    // The socket has a radius of 100, so a disc of 96 leaves a thin darker band around the
    // parchment.
    paint(c, circle({128, 128}, 96), radial({128, 118}, 100, pal::parchment, pal::parchmentDark));
    for (int i = 0; i < 8; ++i) {  // the rose: long points N/E/S/W, short between
        float len = i % 2 ? 55.0f : 90.0f;
        Vec2 dir = heading(45.0f * i), side = rotate(dir, 90) * (i % 2 ? 8.0f : 12.0f);
        Vec2 o = {128, 128}, tip = o + dir * len;
        // Each point is split along its length into a dark and a light half, which makes the flat
        // star look folded.
        paint(c, polygon({o + side, tip, o}), solid(shade(pal::parchmentDark, -0.3f)), {pal::outline, 0.8f});
        paint(c, polygon({o - side, tip, o}), solid(shade(pal::parchment, 0.2f)), {pal::outline, 0.8f});
    }
    // At 104 the runes sit on the metal rim, outside the socket.
    runeCircle(c, {128, 128}, 104, 4, 24, withAlpha(pal::outline, 0.6f), 77);
    return c.toImage();
}

sf::Image compassArrow() {
    // The top end points. Shrunk to the HUD's 80 pixels over the rose's
    // equal points, two like halves read either way: the pointing end is a
    // broad bright head on a light halo, the other a short dull stub.
    Canvas c(256, 256);
    const Rgba head = rgb(0xff3b1f);
    Sdf dart = polygon({{128, 18}, {174, 104}, {128, 86}, {82, 104}});
    // Stub and shaft come before the halo so that the light falls over them, and the head is then
    // painted over its own halo.
    paint(c, capsule({128, 150}, {128, 170}, 6), solid(withAlpha(pal::ironDark, 0.85f)), {pal::outline, 1.2f});
    paint(c, capsule({128, 88}, {128, 150}, 5), linear({123, 0}, {133, 0}, pal::iron, pal::ironDark), kEdge);
    glow(c, dart, withAlpha(pal::white, 0.9f), 7);
    paint(c, dart, linear({0, 18}, {0, 104}, shade(head, 0.35f), shade(head, -0.15f)), {pal::outline, 3.0f});
    paint(c, polygon({{128, 34}, {150, 82}, {128, 74}}), solid(withAlpha(pal::fireCore, 0.75f)));
    // The hub is at the exact centre of the canvas. From there the head reaches 110 pixels and the
    // stub only 48, which keeps the two ends apart at small sizes.
    paint(c, circle({128, 128}, 9), dome({128, 128}, 9, 9, pal::gold), kEdge);
    return c.toImage();
}

sf::Image bossBarBackground() {
    PanelStyle s;
    s.top = pal::night;
    s.bottom = pal::panel;
    s.rim = pal::ironDark;
    s.rimWidth = 4;
    s.corner = 8;
    s.bevel = -0.4f;
    Canvas c = panelImage(512, 64, s, 2);
    // Both rivets sit 8 pixels in from their end of the 512-pixel bar.
    for (float x : {8.0f, 504.0f})  // skull-like rivets at the ends
        paint(c, circle({x, 32}, 5), dome({x, 32}, 5, 5, pal::bone), kEdge);
    return c.toImage();
}

sf::Image bossBar() {
    Canvas c(512, 32);
    // Square corners and a gradient that only runs downwards keep the bar alike along its length,
    // so it can be shortened without a visible change in shading.
    paint(c, roundedBox({256, 16}, {256, 16}, 0),
          linear({0, 0}, {0, 32}, shade(pal::blood, 0.45f), shade(pal::blood, -0.35f)));
    paint(c, roundedBox({256, 6}, {256, 3}, 0), solid(withAlpha(pal::white, 0.2f)));
    return c.toImage();
}

sf::Image cursor() {
    // The tip is the image's top left pixel.
    Canvas c(32, 32);
    // The corner is 1.5 pixels in from the edges, the width of the outline around it.
    Sdf arrow = polygon({{1.5f, 1.5f}, {1.5f, 24}, {8, 18}, {13, 28}, {17, 26}, {12, 16.5f}, {20, 16.5f}});
    paint(c, arrow, linear({0, 0}, {0, 28}, pal::gold, pal::goldDark), {pal::outline, 1.5f});
    paint(c, polygon({{3.5f, 5}, {3.5f, 14}, {8, 10}}), solid(withAlpha(pal::white, 0.5f)));
    return c.toImage();
}

sf::Image emptySaveSlot() {
    Canvas c(160, 120, pal::night);
    // Every pixel of the fill is replaced by panel colour with some noise; for noise between 0 and
    // 1 the shade varies by up to a quarter either way.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            c.set(x, y, shade(pal::panel, (fractalNoise(x / 16.0f, y / 16.0f, 10, 3, 9) - 0.5f) * 0.5f));
    paint(c, ring({80, 60}, 26, 3), solid(withAlpha(pal::panelLight, 0.9f)));
    // The stroke runs about 25 pixels each way from the centre, so its ends meet the ring of
    // radius 26 and form a crossed-out circle.
    paint(c, capsule({62, 78}, {98, 42}, 3), solid(withAlpha(pal::panelLight, 0.9f)));
    // Applied last so that the symbol darkens along with the background.
    vignette(c, 0.7f);
    return c.toImage();
}

sf::Image editorBackground() {
    // Parchment under a purple rim: the palette's captions and hint are black.
    PanelStyle s;
    s.top = pal::parchment;
    s.bottom = shade(pal::parchmentDark, 0.2f);
    s.rim = pal::panelLight;
    s.rimWidth = 4;
    s.corner = 4;
    s.bevel = 0.15f;
    Canvas c = panelImage(256, 512, s, 1);
    // The grain starts 8 pixels in, clear of the 4-pixel rim. It shades the colour already there,
    // so the panel's gradient survives.
    for (int y = 8; y < 504; ++y)
        for (int x = 8; x < 248; ++x)
            c.set(x, y, shade(c.get(x, y), (fractalNoise(x / 24.0f, y / 24.0f, 5, 3, 7) - 0.5f) * 0.12f));
    return c.toImage();
}

sf::Image editorHighlight() {
    Canvas c(64, 64, withAlpha(pal::gold, 0.18f));
    // The inner box is 3 pixels smaller on each side, which leaves a solid frame over the faint
    // fill.
    paint(c, subtract(roundedBox({32, 32}, {32, 32}, 0), roundedBox({32, 32}, {29, 29}, 0)),
          solid(withAlpha(pal::goldDark, 0.95f)));
    return c.toImage();
}

namespace {

// The picture on a palette tab: 1 tiles, 2 decorations, 3 objects.
Canvas editorTabIcon(int tab) {
    Canvas c(64, 64);
    if (tab == 1)
        for (int i = 0; i < 4; ++i) {
            Vec2 p = {22.0f + 20.0f * (i % 2), 22.0f + 20.0f * (i / 2)};
            // i % 3 is zero for the first and last square only, so the two stone tiles lie on one
            // diagonal and the grass on the other.
            paint(c, roundedBox(p, {9, 9}, 2), solid(i % 3 ? pal::grass : pal::stone), {pal::outline, 1.0f});
        }
    if (tab == 2)
        for (Vec2 p : {Vec2{26, 28}, Vec2{38, 26}, Vec2{32, 38}})
            paint(c, circle(p, 10), dome(p, 10, 10, pal::grass, 0.7f), {pal::outline, 1.0f});
    if (tab == 3) {
        paint(c, roundedBox({32, 36}, {16, 12}, 3), linear({0, 24}, {0, 48}, pal::woodLight, pal::wood), kEdge);
        paint(c, roundedBox({32, 30}, {16, 2}, 0), solid(pal::gold));
    }
    return c;
}

}  // namespace

// A number outside 1 to 3 lights no tab, and the strip comes out all dim.
sf::Image editorSwitcher(int active) {
    // The whole strip of three tabs; each page's picture lights its own.
    Canvas c(192, 64);
    for (int tab = 1; tab <= 3; ++tab) {
        const bool lit = tab == active;
        PanelStyle s;
        s.top = lit ? pal::panelLight : pal::panel;
        s.bottom = lit ? pal::panel : pal::night;
        s.rim = lit ? pal::gold : pal::ironDark;
        s.corner = 6;
        c.stamp(panelImage(64, 64, s), (tab - 1) * 64, 0);
        // The icon goes over its panel, and at 0.45 strength when unlit so that the panel shows
        // through.
        c.stamp(editorTabIcon(tab), (tab - 1) * 64, 0, lit ? 1.0f : 0.45f);
    }
    return c.toImage();
}

sf::Image loadingRing(int ringNumber) {
    // Rings 1-3 turn at their own speeds around the still emblem 4.
    Canvas c(256, 256);
    // Every ring is laid out around the middle of its canvas, so each can turn about the image
    // centre without wobbling.
    Vec2 o = {128, 128};
    if (ringNumber == 1) {
        paint(c, ring(o, 118, 5), solid(withAlpha(pal::goldDark, 0.95f)), {pal::outline, 1.2f});
        runeCircle(c, o, 104, 5, 20, withAlpha(pal::gold, 0.9f), 11);
    } else if (ringNumber == 2) {
        // One block 88 pixels above the centre, repeated every 30 degrees around it.
        for (int i = 0; i < 12; ++i)
            paint(c, rotated(roundedBox({128, 40}, {5, 12}, 3), o, 30.0f * i), solid(pal::arcane),
                  {pal::outline, 1.0f});
        paint(c, ring(o, 78, 2.5f), solid(withAlpha(pal::arcane, 0.8f)));
    } else if (ringNumber == 3) {
        for (int i = 0; i < 3; ++i) {
            // The wedge opens from straight up to the top right corner, 45 degrees. Cut with the
            // ring and repeated every 120 degrees it leaves three short arcs with gaps of 75
            // degrees. Its far side lies well beyond the ring, so the arcs are trimmed only at
            // their ends.
            Sdf arc = intersect(ring(o, 60, 4), rotated(polygon({o, {128, 0}, {256, 0}}), o, 120.0f * i));
            paint(c, arc, solid(pal::frost), {pal::outline, 1.0f});
        }
    } else {
        glow(c, circle(o, 30), withAlpha(pal::arcane, 0.7f), 18);
        paint(c, circle(o, 32), dome(o, 32, 32, pal::panelLight), kEdge);
        // Four tips 26 pixels out alternate with inner corners about 10 out. The gradient has the
        // same radius of 26, so the tips come out pure gold.
        Sdf star = polygon({{128, 102}, {135, 121}, {154, 128}, {135, 135}, {128, 154}, {121, 135},
                            {102, 128}, {121, 121}});
        paint(c, star, radial(o, 26, pal::fireCore, pal::gold), {pal::outline, 1.0f});
    }
    return c.toImage();
}

}  // namespace assetgen::gui
