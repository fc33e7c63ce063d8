// Loot icons (64x64, shown small on the ground and large in the inventory) and
// ability icons (64x64 framed squares).
#include "families/Families.h"
#include "kit/Effects2D.h"
#include "kit/Palette.h"
#include "kit/Panels.h"

#include <algorithm>

namespace assetgen::items {

using namespace kit;

namespace {

const Outline kEdge = {pal::outline, 1.5f};

// The highlight sits at a and the dark end at b. Callers pass points near opposite ends of the
// shape, so the gradient spans it whole.
Fill metal(Vec2 a, Vec2 b) { return linear(a, b, shade(pal::iron, 0.45f), pal::ironDark); }
Fill goldFill(Vec2 a, Vec2 b) { return linear(a, b, shade(pal::gold, 0.4f), pal::goldDark); }

void sword(Canvas& c) {
    paint(c, polygon({{46, 8}, {52, 12}, {26, 40}, {22, 36}}), metal({22, 36}, {52, 10}), kEdge);
    // The guard crosses the blade's base, and the grip and pommel follow, each covering the joint
    // left by the part before. Strike reuses this drawing for its icon.
    paint(c, capsule({17, 33}, {29, 45}, 2.6f), goldFill({17, 33}, {29, 45}), kEdge);
    paint(c, capsule({21, 43}, {13, 51}, 2.4f), solid(pal::wood), kEdge);
    paint(c, circle({11, 53}, 3.2f), dome({11, 53}, 3.2f, 3.2f, pal::gold), kEdge);
}

void axe(Canvas& c) {
    paint(c, capsule({18, 54}, {42, 12}, 2.6f), linear({18, 54}, {42, 12}, pal::wood, pal::woodLight), kEdge);
    Sdf head = polygon({{34, 14}, {52, 8}, {56, 26}, {42, 30}});
    paint(c, head, metal({34, 10}, {56, 28}), kEdge);
}

void staff(Canvas& c) {
    paint(c, capsule({14, 56}, {44, 16}, 2.4f), linear({14, 56}, {44, 16}, pal::wood, pal::woodLight), kEdge);
    glow(c, circle({47, 12}, 6), withAlpha(pal::arcane, 0.7f), 8);
    paint(c, circle({47, 12}, 6), dome({47, 12}, 6, 6, pal::arcane, 0.9f), kEdge);
}

void bow(Canvas& c) {
    // Cutting away everything from x -14 to 14 leaves the right half of the ring, which is the
    // bent limb. The box in the next step then trims its ends to y 6 to 58.
    Sdf limb = subtract(ring({14, 32}, 28, 2.6f), roundedBox({0, 32}, {14, 40}, 0));
    paint(c, intersect(limb, roundedBox({32, 32}, {28, 26}, 0)), linear({0, 6}, {0, 58}, pal::woodLight, pal::wood), kEdge);
    paint(c, capsule({39, 9}, {39, 55}, 0.7f), solid(pal::parchment));
}

void shield(Canvas& c) {
    Sdf body = polygon({{12, 12}, {52, 12}, {50, 36}, {32, 56}, {14, 36}});
    paint(c, body, linear({12, 12}, {52, 56}, shade(pal::robeBlue, 0.3f), shade(pal::robeBlue, -0.4f)), kEdge);
    // Subtracting the outline shrunk by 5 from the one shrunk by 1 leaves a gold band that follows
    // the shield's shape, 1 to 5 pixels inside its edge.
    paint(c, subtract(offset(body, -1), offset(body, -5)), goldFill({12, 12}, {52, 56}));
    paint(c, circle({32, 30}, 6), dome({32, 30}, 6, 6, pal::gold), kEdge);
}

void helmet(Canvas& c) {
    // The box ends at y 48 and cuts the circle off flat there. The brim, from y 40 to 48, is
    // painted over that cut.
    paint(c, intersect(circle({32, 36}, 20), roundedBox({32, 28}, {22, 20}, 0)), metal({12, 16}, {52, 48}), kEdge);
    paint(c, roundedBox({32, 44}, {22, 4}, 2), metal({10, 40}, {54, 48}), kEdge);
    paint(c, roundedBox({32, 36}, {10, 2}, 1), solid(pal::outline));
    paint(c, capsule({32, 16}, {32, 6}, 2.2f), solid(pal::robeRed), kEdge);
}

void armour(Canvas& c) {
    Sdf body = polygon({{18, 12}, {26, 10}, {32, 16}, {38, 10}, {46, 12}, {54, 24}, {46, 28}, {46, 54}, {18, 54}, {18, 28}, {10, 24}});
    paint(c, body, metal({10, 10}, {54, 54}), kEdge);
    // The lines run from x 20 to 44, inside the body's straight sides at 18 and 46.
    for (float y : {30.0f, 38.0f, 46.0f}) paint(c, capsule({20, y}, {44, y}, 0.8f), solid(withAlpha(pal::ironDark, 0.9f)));
}

void ringIcon(Canvas& c) {
    paint(c, ring({32, 36}, 14, 3.5f), goldFill({18, 22}, {46, 50}), kEdge);
    // The gem is painted after the band and spans y 12 to 28, so it covers the top of the band at
    // y 22 and looks set into it.
    paint(c, polygon({{32, 12}, {40, 20}, {32, 28}, {24, 20}}), linear({24, 12}, {40, 28}, pal::white, pal::robeRed), kEdge);
}

void amulet(Canvas& c) {
    paint(c, subtract(ring({32, 20}, 16, 1.3f), roundedBox({32, 34}, {20, 10}, 0)), solid(pal::gold));
    paint(c, circle({32, 40}, 11), goldFill({21, 29}, {43, 51}), kEdge);
    paint(c, circle({32, 40}, 6), dome({32, 40}, 6, 6, pal::life, 0.9f), {pal::goldDark, 1.0f});
}

void potion(Canvas& c, Rgba liquid) {
    // Belly and neck are united first so that a single outline runs round the flask, with no line
    // where they meet.
    Sdf flask = unite(circle({32, 40}, 15), roundedBox({32, 20}, {5, 9}, 2));
    paint(c, flask, solid(withAlpha(pal::frost, 0.35f)), kEdge);
    // The liquid's circle is 2 pixels smaller than the belly, which leaves a rim of glass, and the
    // box starting at y 36 gives it a level surface.
    paint(c, intersect(circle({32, 40}, 13), roundedBox({32, 46}, {14, 10}, 0)),
          linear({0, 36}, {0, 54}, shade(liquid, 0.2f), shade(liquid, -0.4f)));
    paint(c, roundedBox({32, 11}, {6, 3}, 1), solid(pal::wood), kEdge);
    paint(c, ellipse({26, 34}, 2.5f, 4), solid(withAlpha(pal::white, 0.6f)));
}

void gold(Canvas& c) {
    // The array order is the painting order: the bottom coins come first and the top one last, so
    // the pile overlaps upwards.
    const Vec2 coins[] = {{22, 44}, {40, 44}, {31, 38}, {26, 30}, {38, 30}, {32, 22}};
    for (Vec2 p : coins) {
        paint(c, ellipse(p, 10, 6), goldFill(p - Vec2{0, 6}, p + Vec2{0, 6}), kEdge);
        paint(c, ellipse(p, 5, 2.5f), solid(withAlpha(pal::goldDark, 0.7f)));
    }
}

void scroll(Canvas& c) {
    paint(c, roundedBox({32, 32}, {18, 16}, 2), linear({14, 16}, {50, 48}, pal::parchment, pal::parchmentDark), kEdge);
    // The rods reach 2 pixels over the parchment, which ends at y 16 and 48, and hide its edges.
    for (float y : {14.0f, 50.0f}) paint(c, roundedBox({32, y}, {22, 4}, 4), linear({0, y - 4}, {0, y + 4}, pal::woodLight, pal::wood), kEdge);
    for (float y : {24.0f, 30.0f, 36.0f, 42.0f}) paint(c, capsule({20, y}, {44, y}, 0.8f), solid(withAlpha(pal::ink, 0.7f)));
}

void key(Canvas& c) {
    paint(c, ring({20, 22}, 9, 3), goldFill({10, 12}, {30, 32}), kEdge);
    // The shaft starts on the band of the bow, not in its hole: (27, 29) is about 9.9 pixels from
    // the centre of a ring of radius 9. Both teeth below start on the shaft's centre line.
    paint(c, capsule({27, 29}, {50, 52}, 3), goldFill({27, 29}, {50, 52}), kEdge);
    paint(c, capsule({42, 44}, {36, 50}, 2.5f), goldFill({36, 44}, {42, 50}), kEdge);
    paint(c, capsule({48, 50}, {43, 55}, 2.5f), goldFill({43, 50}, {48, 55}), kEdge);
}

// Gives the ability icons a common 64x64 background and returns the canvas, not an image, so that
// the caller can go on painting. The tint is shaded down, leaving the picture in front brighter
// than its background.
Canvas abilityFrame(Rgba tint) {
    PanelStyle s;
    s.top = shade(tint, -0.35f);
    s.bottom = shade(tint, -0.75f);
    s.rim = pal::goldDark;
    s.rimWidth = 3;
    s.corner = 8;
    return panelImage(64, 64, s, 1);
}

}  // namespace

sf::Image loot(Loot kind) {
    Canvas c(64, 64);
    // There is no default case, so a kind without one leaves the canvas as it was created. The two
    // potions share one drawing and differ in the liquid's colour.
    switch (kind) {
        case Loot::Sword: sword(c); break;
        case Loot::Axe: axe(c); break;
        case Loot::Staff: staff(c); break;
        case Loot::Bow: bow(c); break;
        case Loot::Shield: shield(c); break;
        case Loot::Helmet: helmet(c); break;
        case Loot::Armour: armour(c); break;
        case Loot::Ring: ringIcon(c); break;
        case Loot::Amulet: amulet(c); break;
        case Loot::HealthPotion: potion(c, pal::robeRed); break;
        case Loot::ManaPotion: potion(c, pal::robeBlue); break;
        case Loot::Gold: gold(c); break;
        case Loot::Scroll: scroll(c); break;
        case Loot::Key: key(c); break;
    }
    return c.toImage();
}

sf::Image abilityIcon(Ability kind) {
    Vec2 o = {32, 32};
    switch (kind) {
        case Ability::Default: {
            Canvas c = abilityFrame(pal::stone);
            paint(c, ring(o, 14, 3), solid(pal::stoneLight), kEdge);
            paint(c, circle(o, 4), solid(pal::stoneLight), kEdge);
            return c.toImage();
        }
        case Ability::Fireball: {
            Canvas c = abilityFrame(pal::fire);
            // Five streaks fan out from the ball's centre at 200 to 248 degrees, 12 apart. They go
            // first so that the glow and the ball cover the point where they meet.
            for (int i = 0; i < 5; ++i)
                paint(c, capsule({38, 26}, Vec2{38, 26} + heading(200.0f + i * 12) * 22.0f, 3), solid(withAlpha(pal::fire, 0.8f)));
            glow(c, circle({38, 26}, 9), withAlpha(pal::fireCore, 0.7f), 8);
            paint(c, circle({38, 26}, 9), radial({36, 24}, 10, pal::white, pal::fireCore), kEdge);
            return c.toImage();
        }
        case Ability::FireNova: {
            // A ring of flame bursting outwards from the caster: broad tongues,
            // bent the same way, with a thin ember edge. Slim ones drawn with the
            // dark outline were all outline, and read as a snowflake.
            Canvas c = abilityFrame(pal::fire);
            glow(c, ring(o, 16, 4), withAlpha(pal::fire, 0.6f), 5);
            // The tongues stand 45 degrees apart, but their feet run from -22 to +24, which is 46
            // degrees, so neighbours just overlap and leave no gap. The far point is at +12 and
            // radius 28 against 23 at -12, which gives the bend.
            for (int i = 0; i < 8; ++i) {
                const float a = 45.0f * i;
                Sdf tongue = polygon({o + heading(a - 22) * 12.0f, o + heading(a - 12) * 23.0f, o + heading(a + 12) * 28.0f,
                                      o + heading(a + 16) * 22.0f, o + heading(a + 24) * 12.0f});
                paint(c, tongue, radial(o, 28, pal::fireCore, shade(pal::fire, -0.05f)), {shade(pal::fire, -0.6f), 1.0f});
            }
            // Painted last: the ring covers radius 10.5 to 17.5 and so hides the feet of the
            // tongues at radius 12.
            paint(c, ring(o, 14, 3.5f), radial(o, 18, pal::white, pal::fireCore), kEdge);
            return c.toImage();
        }
        case Ability::Lightning: {
            Canvas c = abilityFrame(pal::arcane);
            Sdf bolt = polygon({{38, 6}, {22, 34}, {32, 34}, {24, 58}, {44, 26}, {34, 26}, {44, 6}});
            // The glow must come before the bolt, or it would wash over the bright fill and the
            // outline.
            glow(c, bolt, withAlpha(pal::frost, 0.6f), 6);
            paint(c, bolt, linear({0, 6}, {0, 58}, pal::white, pal::frost), kEdge);
            return c.toImage();
        }
        case Ability::Heal: {
            Canvas c = abilityFrame(pal::life);
            // Two bars of 12 by 36 pixels, laid crosswise and united so that the outline does not
            // cut through the middle.
            Sdf cross = unite(roundedBox(o, {6, 18}, 2), roundedBox(o, {18, 6}, 2));
            glow(c, cross, withAlpha(pal::life, 0.6f), 6);
            paint(c, cross, linear({0, 14}, {0, 50}, pal::white, pal::life), kEdge);
            return c.toImage();
        }
        case Ability::Shield: {
            Canvas c = abilityFrame(pal::gold);
            // The loot shield is drawn on a canvas of its own and stamped over the frame. Both are
            // 64x64, so an offset of 0, 0 keeps it where the loot icon has it.
            c.stamp([] { Canvas s(64, 64); shield(s); return s; }(), 0, 0);
            return c.toImage();
        }
        case Ability::Summon: {
            Canvas c = abilityFrame(pal::arcane);
            paint(c, ring(o, 18, 1.5f), solid(pal::arcane));
            paint(c, circle({32, 28}, 8), dome({32, 28}, 8, 8, pal::bone), kEdge);
            // The eye sockets lie 3 pixels to either side of the skull's centre and are painted
            // over it.
            for (float x : {29.0f, 35.0f}) paint(c, circle({x, 28}, 1.8f), solid(pal::outline));
            return c.toImage();
        }
        case Ability::Strike: {
            Canvas c = abilityFrame(pal::stone);
            c.stamp([] { Canvas s(64, 64); sword(s); return s; }(), 0, 0);
            return c.toImage();
        }
    }
    // Reached when no case matches; the image returned is empty, with a size of 0 by 0.
    return {};
}

// The icon of an ability the hero has not learned: the same picture, grey
// and dimmed, so the tree shows what each node holds before it is bought.
sf::Image lockedAbilityIcon(Ability kind) {
    // Works on the finished picture, so a new ability gets its locked look without further
    // drawing. An empty image has no pixels, and the loops then do nothing.
    sf::Image image = abilityIcon(kind);
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color c = image.getPixel(x, y);
            // The weights add up to 100, so the result stays within 0 to 255. A pixel of (200,
            // 100, 50) gives 12450 / 100 = 124.
            const unsigned grey = (c.r * 30u + c.g * 59u + c.b * 11u) / 100u;
            // Squeezes the grey into 18 to 158, so black is lifted a little and white is dimmed;
            // the 124 above becomes 68 + 18 = 86.
            const auto dim = static_cast<sf::Uint8>(grey * 55u / 100u + 18u);
            // Blue gets 10 more than the other channels for a cold tint, 96 in the same example.
            // Alpha is carried over, so the icon keeps its shape.
            image.setPixel(x, y, sf::Color(dim, dim, static_cast<sf::Uint8>(std::min(255u, dim + 10u)), c.a));
        }
    }
    return image;
}

}  // namespace assetgen::items
