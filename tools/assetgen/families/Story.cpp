// The story's pictures: the cutscenes' full-window scenes (1024x768 JPEG) and
// the medallions of the earned achievements (128x128, like the locked one).
#include <cmath>

#include "families/Families.h"
#include "kit/Effects2D.h"
#include "kit/Noise.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace assetgen::story {

using namespace kit;

namespace {

constexpr int kSceneW = 1024, kSceneH = 768;
const Outline kMedalEdge = {pal::outline, 1.4f};

Canvas sky(Rgba top, Rgba horizon, float horizonY) {
    Canvas c(kSceneW, kSceneH);
    // The blend reaches the horizon colour at horizonY and stays there below it; with a horizon at
    // 470, row 235 is an even mix.
    fillField(c, [&](float, float y) { return mix(top, horizon, clamp01(y / horizonY)); });
    return c;
}

// Everything below a noisy ridge line; hazier further down.
void hills(Canvas& c, float baseY, float height, float period, Rgba colour, std::uint32_t seed) {
    for (int x = 0; x < kSceneW; ++x) {
        // Only x varies in the noise, so every column gets a single ridge height. A larger period
        // makes wider hills and a larger height makes steeper ones.
        float top = baseY - fractalNoise(x / period, 0.5f, 1 << 20, 4, seed) * height;
        // Starting a row above the ridge includes its partly covered pixel, and the lower bound of
        // 0 keeps the loop on the canvas. For a ridge at 400.25, row 399 gets no colour, row 400 a
        // quarter and row 401 full cover.
        for (int y = std::max(0, static_cast<int>(top) - 1); y < kSceneH; ++y)
            c.blend(x, y, shade(colour, -clamp01((y - top) / 200.0f) * 0.3f), clamp01(y + 0.5f - top));
    }
}

void litWindow(Canvas& c, Vec2 at) {
    // The glow goes down first so that the pane stays crisp on top. The box limits the work to the
    // window's surroundings: the half height of 6 plus a spread of 14 gives the 20 pixels.
    glow(c, roundedBox(at, {4, 6}, 1), withAlpha(pal::fire, 0.45f), 14, {at.x - 20, at.y - 20, at.x + 20, at.y + 20});
    paint(c, roundedBox(at, {4, 6}, 1), solid(pal::fireCore));
}

// The base is the middle of the wall's foot, and y grows downwards, so heights are subtracted. A
// house 150 wide and 110 high at y = 640 has its wall top at 530 and its roof peak at 447.5.
void house(Canvas& c, Vec2 base, float w, float h, Rgba wall, Rgba roof) {
    paint(c, roundedBox(base + Vec2{0, -h / 2}, {w / 2, h / 2}, 0), solid(wall), {pal::outline, 1.5f});
    paint(c, polygon({base + Vec2{-w / 2 - 10, -h}, base + Vec2{w / 2 + 10, -h}, base + Vec2{0, -h - w * 0.55f}}),
          solid(roof), {pal::outline, 1.5f});
    litWindow(c, base + Vec2{-w / 4, -h * 0.55f});
    litWindow(c, base + Vec2{w / 4, -h * 0.55f});
}

// A robed figure with a staff, seen from behind or the side as a silhouette.
void robedFigure(Canvas& c, Vec2 feet, float height, Rgba robe) {
    // The figure is laid out for a height of 100 and scaled from the feet, so a height of 140
    // gives a robe 98 pixels tall. The staff's tip rises a little above the given height.
    float s = height / 100.0f;
    paint(c, polygon({feet + Vec2{-22 * s, 0}, feet + Vec2{22 * s, 0}, feet + Vec2{10 * s, -70 * s},
                      feet + Vec2{-10 * s, -70 * s}}),
          linear(feet + Vec2{0, -70 * s}, feet, shade(robe, 0.2f), shade(robe, -0.4f)), {pal::outline, 1.5f});
    paint(c, circle(feet + Vec2{0, -80 * s}, 12 * s), solid(shade(robe, -0.2f)), {pal::outline, 1.5f});
    paint(c, capsule(feet + Vec2{30 * s, 4 * s}, feet + Vec2{26 * s, -105 * s}, 2.5f * s), solid(pal::wood),
          {pal::outline, 1.0f});
    glow(c, circle(feet + Vec2{26 * s, -108 * s}, 5 * s), withAlpha(pal::arcane, 0.6f), 18 * s);
    paint(c, circle(feet + Vec2{26 * s, -108 * s}, 4 * s), solid(pal::frost));
}

// A skull and shoulders, huge, with burning eyes.
void skeletonGiant(Canvas& c, Vec2 centre, float size, Rgba boneTint, Rgba eyes) {
    // Every part is placed in multiples of size from the skull's centre. The parts are painted
    // from back to front: ribs, spine, shoulders, then the skull.
    Rgba bone = mix(pal::bone, boneTint, 0.35f);
    for (int rib = 0; rib < 5; ++rib) {
        // Lower ribs are narrower and darker. With a size of 230 and a centre at y = 260, the
        // first rib lies at 386.5 and reaches 126.5 pixels to either side.
        float y = centre.y + size * (0.55f + 0.16f * rib);
        float half = size * (0.55f - 0.05f * rib);
        paint(c, capsule({centre.x - half, y}, {centre.x + half, y + size * 0.04f}, size * 0.035f),
              solid(shade(bone, -0.15f * rib)), {pal::outline, 1.5f});
    }
    paint(c, capsule({centre.x, centre.y + size * 0.4f}, {centre.x, centre.y + size * 1.4f}, size * 0.05f),
          solid(shade(bone, -0.2f)), {pal::outline, 1.5f});
    paint(c, capsule({centre.x - size * 0.9f, centre.y + size * 0.5f}, {centre.x + size * 0.9f, centre.y + size * 0.5f},
                     size * 0.08f),
          solid(bone), {pal::outline, 2.0f});
    // Cranium and jaw are joined before painting, so a single outline runs around both instead of
    // crossing the face.
    Sdf skull = unite(circle(centre, size * 0.38f),
                      roundedBox(centre + Vec2{0, size * 0.3f}, {size * 0.22f, size * 0.16f}, size * 0.05f));
    paint(c, skull, dome(centre, size * 0.38f, size * 0.45f, bone), {pal::outline, 2.0f});
    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye = centre + Vec2{side * size * 0.15f, size * 0.02f};
        // The dark socket must come before the glow and the pupil, or it would hide them.
        paint(c, circle(eye, size * 0.1f), solid(pal::night));
        glow(c, circle(eye, size * 0.04f), withAlpha(eyes, 0.8f), size * 0.18f);
        paint(c, circle(eye, size * 0.035f), solid(eyes));
    }
    paint(c, polygon({centre + Vec2{-size * 0.05f, size * 0.16f}, centre + Vec2{size * 0.05f, size * 0.16f},
                      centre + Vec2{0, size * 0.24f}}),
          solid(pal::night));
}

void motes(Canvas& c, int count, Rgba colour, Box area, std::uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Braces evaluate from left to right, so x is drawn before y on any compiler. Since the
        // generator is shared by the whole loop, adding or moving a draw changes the motes that
        // follow.
        Vec2 p = {rng.range(area.left, area.right), rng.range(area.top, area.bottom)};
        float r = rng.range(1.0f, 3.0f);
        // The box of six radii leaves room for the glow, which spreads four radii beyond the
        // mote's edge.
        glow(c, circle(p, r), withAlpha(colour, 0.4f), r * 4, {p.x - r * 6, p.y - r * 6, p.x + r * 6, p.y + r * 6});
        paint(c, circle(p, r), solid(withAlpha(colour, rng.range(0.5f, 1.0f))));
    }
}

Canvas townAtDusk() {
    Canvas c = sky(rgb(0x1e1838), rgb(0xd88a50), 470);
    // The scene is painted from far to near: the hills that follow cover the lower part of this
    // glow, so the light seems to come from behind them.
    glow(c, circle({760, 430}, 60), withAlpha(pal::fireCore, 0.5f), 160);
    hills(c, 470, 120, 200, rgb(0x3a2a48), 101);
    hills(c, 560, 60, 120, rgb(0x243020), 102);
    house(c, {230, 640}, 150, 110, rgb(0x5a4436), rgb(0x6a2e2a));
    house(c, {470, 610}, 120, 90, rgb(0x4e3c30), rgb(0x5a2a30));
    house(c, {840, 650}, 170, 120, rgb(0x5a4436), rgb(0x4a2a3a));
    // Box sizes are half extents: this strip spans the full width and runs from y = 680 past the
    // bottom edge, and the figure at 715 stands on it.
    paint(c, roundedBox({512, 740}, {512, 60}, 0), solid(rgb(0x1a2418)));
    robedFigure(c, {640, 715}, 140, pal::robeBlue);
    // The vignette comes last because it has to darken the finished picture, figures included.
    vignette(c, 0.55f);
    return c;
}

Canvas burrow() {
    Canvas c(kSceneW, kSceneH);
    cloudyField(c, rgb(0x0e0c14), rgb(0x3a3440), 140, 111, 0.9f);
    Vec2 hole = {512, 470};
    glow(c, ellipse(hole, 210, 120), withAlpha(pal::slime, 0.35f), 120);
    // The gradient is darkest in the middle, which makes the hole look deep, and the green glow
    // painted before it remains visible around the rim.
    paint(c, ellipse(hole, 200, 115), radial(hole, 200, rgb(0x050805), rgb(0x1a2a14)), {pal::outline, 3});
    Rng rng(112);
    for (int i = 0; i < 9; ++i) {
        // The slimes land between y = 530 and 690, around and below the hole's middle. Later ones
        // overlap earlier ones in the order drawn, not by depth.
        Vec2 p = hole + Vec2{rng.range(-260, 260), rng.range(60, 220)};
        float r = rng.range(18, 40);
        paint(c, ellipse(p, r * 1.3f, r), dome(p, r * 1.3f, r, pal::slime), {pal::outline, 1.5f});
        paint(c, circle(p + Vec2{-r * 0.3f, -r * 0.2f}, r * 0.12f), solid(pal::night));
        paint(c, circle(p + Vec2{r * 0.3f, -r * 0.2f}, r * 0.12f), solid(pal::night));
    }
    motes(c, 40, pal::life, {200, 300, 824, 600}, 113);
    vignette(c, 0.75f);
    return c;
}

Canvas wardenRising() {
    Canvas c(kSceneW, kSceneH);
    fillField(c, [](float x, float y) {
        float n = fractalNoise(x / 180, y / 180, 1 << 20, 5, 121);
        // The height factor grows from 0.3 at the top to 1 near y = 538, so the texture fades into
        // darkness towards the ceiling.
        return mix(rgb(0x08060c), rgb(0x2a2630), n * clamp01(y / 768.0f + 0.3f));
    });
    for (float x : {130.0f, 894.0f}) {  // crypt pillars with torches
        // The shading runs across the pillar's width, which makes it look round, so its end points
        // have to move with x. The foot reaches y = 780, below the picture.
        paint(c, roundedBox({x, 420}, {50, 360}, 0), linear({x - 50, 0}, {x + 50, 0}, pal::stoneDark, pal::stone),
              {pal::outline, 2});
        glow(c, circle({x, 300}, 14), withAlpha(pal::fire, 0.6f), 70);
        paint(c, polygon({{x - 10, 305}, {x + 10, 305}, {x, 270}}), solid(pal::fireCore));
    }
    // The halo is painted before the giant so that it outlines the bones from behind.
    glow(c, circle({512, 330}, 220), withAlpha(pal::gold, 0.18f), 200);
    skeletonGiant(c, {512, 260}, 230, pal::gold, pal::fireCore);
    paint(c, roundedBox({512, 740}, {512, 40}, 0), solid(rgb(0x121018)));
    vignette(c, 0.7f);
    return c;
}

Canvas depthsStairs() {
    Canvas c(kSceneW, kSceneH, pal::night);
    for (int step = 0; step < 14; ++step) {
        float t = step / 14.0f;
        // Distance is faked by shrinking: step 0 has a half width of 500 at y = 760, while step 13
        // has about 73 at y = 214. The spacing stays 42 but the steps get thinner, so dark gaps
        // open between the far ones.
        float w = 460 * (1 - t) + 40, y = 760 - step * 42.0f, h = 42 * (1 - t * 0.6f);
        paint(c, roundedBox({512, y}, {w, h / 2}, 0), solid(shade(pal::stone, -0.2f - t * 0.6f)), {pal::outline, 1.2f});
    }
    for (int i = 0; i < 4; ++i) {
        // The torch pairs follow the same perspective: from y = 640 to 250 they close in from 300
        // to 120 pixels beside the middle, and their glow shrinks from 50 to 26.
        float y = 640 - i * 130.0f, dx = 300 - i * 60.0f;
        for (float side : {-1.0f, 1.0f}) {
            Vec2 t = {512 + side * dx, y};
            glow(c, circle(t, 8), withAlpha(pal::fire, 0.5f), 50 - i * 8.0f);
            paint(c, circle(t, 5), solid(pal::fireCore));
        }
    }
    vignette(c, 0.8f);
    return c;
}

Canvas lichFalls() {
    Canvas c(kSceneW, kSceneH);
    cloudyField(c, rgb(0x0a0612), rgb(0x3a1a50), 160, 131, 0.8f);
    Vec2 o = {512, 430};
    for (float r : {320.0f, 240.0f, 160.0f}) paint(c, ring(o, r, 2), solid(withAlpha(pal::arcane, 0.25f)));
    glow(c, circle(o, 120), withAlpha(pal::arcane, 0.5f), 220);
    skeletonGiant(c, {512, 330}, 150, pal::arcane, pal::arcane);
    Sdf crown = polygon({{452, 210}, {572, 210}, {590, 150}, {552, 185}, {512, 130}, {472, 185}, {434, 150}});
    // The crown is tilted about its own middle. Its lowest corner ends near y = 227 while the
    // skull's top is at 273, so it hangs in the air, knocked off the head.
    paint(c, rotated(crown, {512, 180}, 18), linear({0, 130}, {0, 210}, pal::gold, pal::goldDark), {pal::outline, 2});
    motes(c, 90, pal::arcane, {150, 100, 874, 700}, 132);
    vignette(c, 0.7f);
    return c;
}

Canvas dawn() {
    Canvas c = sky(rgb(0x6a9ad8), rgb(0xffd8a0), 500);
    // Glow and sun disc come before the hills, whose ridges then hide the lower part of the disc
    // and make it rise.
    glow(c, circle({512, 520}, 80), withAlpha(pal::fireCore, 0.7f), 260);
    paint(c, circle({512, 520}, 70), radial({512, 500}, 80, rgb(0xfffae0), pal::fireCore));
    hills(c, 520, 110, 220, rgb(0x4a6a40), 141);
    hills(c, 600, 70, 130, rgb(0x355a2b), 142);
    house(c, {300, 700}, 120, 90, rgb(0x7a5a44), rgb(0x8a3a2e));
    house(c, {760, 690}, 140, 100, rgb(0x7a5a44), rgb(0x6a3a4a));
    // The two figures wear the same blue and red robes as the two player portraits.
    robedFigure(c, {470, 740}, 110, pal::robeBlue);
    robedFigure(c, {560, 745}, 110, pal::robeRed);
    vignette(c, 0.35f);
    return c;
}

// The earned achievement: a gold medallion with its sign.
Canvas medal(Rgba socket) {
    Canvas c(128, 128);
    // The outer disc of 61 and the socket of 49 leave a gold rim 12 pixels wide. The signs are
    // painted on this canvas afterwards and have to fit inside the socket.
    paint(c, circle({64, 64}, 61), linear({0, 0}, {0, 128}, shade(pal::gold, 0.4f), shade(pal::goldDark, -0.3f)),
          kMedalEdge);
    paint(c, circle({64, 64}, 49), radial({64, 52}, 61, shade(socket, 0.2f), shade(socket, -0.5f)),
          {shade(pal::goldDark, -0.5f), 1.2f});
    return c;
}

void sword(Canvas& c) {
    // The blade is described upright and then turned about the medal's centre. The guard uses the
    // same pivot and angle; changing only one of them would pull the sword apart.
    paint(c, rotated(polygon({{60, 98}, {68, 98}, {68, 40}, {64, 28}, {60, 40}}), {64, 64}, 45),
          linear({0, 28}, {0, 98}, pal::iron, pal::ironDark), kMedalEdge);
    paint(c, rotated(roundedBox({64, 96}, {16, 3}, 1), {64, 64}, 45), solid(pal::gold), kMedalEdge);
    paint(c, circle({70, 44}, 6), solid(pal::blood));
}

void arrowUp(Canvas& c) {
    glow(c, circle({64, 64}, 30), withAlpha(pal::life, 0.5f), 20);
    paint(c, polygon({{64, 30}, {90, 62}, {74, 62}, {74, 96}, {54, 96}, {54, 62}, {38, 62}}),
          linear({0, 30}, {0, 96}, pal::life, shade(pal::life, -0.4f)), kMedalEdge);
}

// The tint makes up 40 percent of the bone colour, so the gold passed for the warden still reads
// as bone.
void skull(Canvas& c, Rgba tint) {
    Rgba bone = mix(pal::bone, tint, 0.4f);
    paint(c, unite(circle({64, 58}, 24), roundedBox({64, 80}, {13, 9}, 3)), dome({64, 58}, 24, 28, bone), kMedalEdge);
    for (float x : {55.0f, 73.0f}) paint(c, circle({x, 60}, 6), solid(pal::night));
    paint(c, polygon({{61, 70}, {67, 70}, {64, 76}}), solid(pal::night));
}

void spider(Canvas& c) {
    for (int leg = 0; leg < 4; ++leg)
        for (float side : {-1.0f, 1.0f}) {
            // The knees fan out from 22 to 31 pixels beside the middle and drop 8 pixels per leg.
            // The legs are painted before the body, which hides where they meet.
            Vec2 knee = {64 + side * (22 + leg * 3.0f), 52.0f + leg * 8};
            paint(c, capsule({64, 64}, knee, 2.5f), solid(pal::chitin), {pal::outline, 1.0f});
            paint(c, capsule(knee, knee + Vec2{side * 10, 14}, 2.2f), solid(pal::chitin), {pal::outline, 1.0f});
        }
    paint(c, ellipse({64, 72}, 18, 20), dome({64, 72}, 18, 20, shade(pal::blood, -0.2f)), kMedalEdge);
    paint(c, circle({64, 50}, 11), dome({64, 50}, 11, 11, pal::chitin), kMedalEdge);
}

void crown(Canvas& c) {
    paint(c, polygon({{34, 88}, {94, 88}, {100, 44}, {82, 66}, {64, 36}, {46, 66}, {28, 44}}),
          linear({0, 36}, {0, 88}, shade(pal::gold, 0.3f), pal::goldDark), kMedalEdge);
    for (float x : {46.0f, 64.0f, 82.0f}) paint(c, circle({x, 78}, 4), solid(pal::arcane), {pal::outline, 1.0f});
}

void star(Canvas& c) {
    std::vector<Vec2> points;
    // Ten corners stand 36 degrees apart and alternate between radius 34 and 14, which makes a
    // star with five points.
    for (int i = 0; i < 10; ++i) points.push_back(Vec2{64, 64} + heading(36.0f * i) * (i % 2 ? 14.0f : 34.0f));
    glow(c, circle({64, 64}, 24), withAlpha(pal::frost, 0.6f), 22);
    paint(c, polygon(points), linear({0, 30}, {0, 98}, pal::white, pal::frost), kMedalEdge);
}

void mask(Canvas& c) {
    // The eye holes are cut out of the shape, not painted on, so the medal's socket shows through
    // them.
    Sdf face = subtract(ellipse({64, 64}, 30, 22), unite(ellipse({52, 60}, 8, 5), ellipse({76, 60}, 8, 5)));
    paint(c, face, linear({0, 42}, {0, 86}, pal::robeRed, shade(pal::robeRed, -0.4f)), kMedalEdge);
    paint(c, capsule({34, 60}, {20, 54}, 2), solid(pal::outline));
    paint(c, capsule({94, 60}, {108, 54}, 2), solid(pal::outline));
}

}  // namespace

// Each case builds its canvas afresh and converts it. A value outside the cases gives an empty
// image.
sf::Image scene(Scene kind) {
    switch (kind) {
        case Scene::TownAtDusk: return townAtDusk().toImage();
        case Scene::Burrow: return burrow().toImage();
        case Scene::Depths: return depthsStairs().toImage();
        case Scene::Warden: return wardenRising().toImage();
        case Scene::LichFalls: return lichFalls().toImage();
        case Scene::Dawn: return dawn().toImage();
    }
    return {};
}

sf::Image achievement(Feat kind) {
    // The medal is made before the choice because the signs paint over it. Unlike a scene, a value
    // without a case still gives a usable picture, the bare medal.
    Canvas c = medal(pal::panel);
    switch (kind) {
        case Feat::FirstKill: sword(c); break;
        case Feat::FirstLevel: arrowUp(c); break;
        case Feat::BoneWarden: skull(c, pal::gold); break;
        case Feat::BroodMother: spider(c); break;
        case Feat::Lich: crown(c); break;
        case Feat::Zephrin: star(c); break;
        case Feat::Cheater: mask(c); break;
    }
    return c.toImage();
}

}  // namespace assetgen::story
