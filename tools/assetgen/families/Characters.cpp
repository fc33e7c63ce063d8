// Animated sprite sheets of the players and monsters (one facing: up; the game
// turns the sprites) and the chest; each sheet comes with its ".atlas".
#include "families/Creatures.h"
#include "families/Families.h"
#include "families/Humanoids.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"
#include "kit/SpriteSheet.h"

namespace assetgen::characters {

using namespace kit;

namespace {

// Rows: idle 4, walk 8, attack 6, death 6 frames of 64x64.
const SheetLayout kActorLayout = {64, 64, {{"idle", 4}, {"walk", 8}, {"attack", 6}, {"death", 6}}};

Look heroLook(Rgba robe) {
    return {robe, pal::gold, pal::skin, pal::wood, pal::skin, Head::Hood, Weapon::Staff, pal::arcane};
}

Look skeletonLook() {
    return {pal::bone, shade(pal::bone, -0.6f), pal::bone, shade(pal::bone, -0.15f), pal::bone,
            Head::Skull, Weapon::Sword, pal::white};
}

Body humanoidBody(Action action, int frame, int count, Weapon weapon) {
    switch (action) {
        case Action::Idle: return idleBody(frame, count);
        case Action::Walk: return walkBody(frame, count);
        case Action::Attack: return attackBody(frame, count, weapon);
        case Action::Death: return deathBody(frame, count);
    }
    return idleBody(0, 1);
}

Canvas humanoidSheet(const Look& look) {
    return renderSheet(kActorLayout, [&](Canvas& c, int row, int frame, int count) {
        drawHumanoid(c, humanoidBody(static_cast<Action>(row), frame, count, look.weapon), look);
    });
}

Canvas creatureSheet(void (*draw)(Canvas&, Action, int, int)) {
    return renderSheet(kActorLayout, [&](Canvas& c, int row, int frame, int count) {
        draw(c, static_cast<Action>(row), frame, count);
    });
}

// Chest: closed, lid ajar, broken open.
const SheetLayout kChestLayout = {64, 64, {{"chest", 3}}};

void drawChest(Canvas& c, int state) {
    const Outline edge = {pal::outline, 1.3f};
    Sdf box = roundedBox({32, 36}, {20, 14}, 3);
    paint(c, box, linear({0, 22}, {0, 50}, pal::woodLight, pal::wood), edge);
    if (state == 2) {  // splintered: dark inside and scattered planks
        paint(c, roundedBox({32, 36}, {16, 10}, 2), solid(shade(pal::wood, -0.7f)));
        paint(c, rotated(roundedBox({14, 16}, {10, 3}, 1), {14, 16}, -30), solid(pal::woodLight), edge);
        paint(c, rotated(roundedBox({50, 14}, {9, 3}, 1), {50, 14}, 25), solid(pal::woodLight), edge);
        paint(c, circle({34, 38}, 3), dome({34, 38}, 3, 3, pal::gold), edge);
        return;
    }
    float lid = state == 1 ? 6.0f : 0.0f;
    paint(c, roundedBox({32, 29 - lid}, {21, 8}, 3), linear({0, 21}, {0, 37}, shade(pal::woodLight, 0.2f), pal::wood), edge);
    for (float x : {18.0f, 46.0f}) paint(c, roundedBox({x, 33 - lid / 2}, {2, 15 + lid / 2}, 0), solid(pal::ironDark), edge);
    paint(c, roundedBox({32, 37 - lid}, {4, 4}, 1), solid(pal::gold), edge);
}

}  // namespace

sf::Image sheet(Kind kind) {
    switch (kind) {
        case Kind::Hero: return humanoidSheet(heroLook(pal::robeBlue)).toImage();
        case Kind::HeroRed: return humanoidSheet(heroLook(pal::robeRed)).toImage();
        case Kind::Skeleton: return humanoidSheet(skeletonLook()).toImage();
        case Kind::Slime: return creatureSheet(drawSlime).toImage();
        case Kind::Spider: return creatureSheet(drawSpider).toImage();
    }
    return {};
}

std::string atlas(Kind) { return kActorLayout.atlasText(); }

sf::Image chestSheet() {
    return renderSheet(kChestLayout, [](Canvas& c, int, int frame, int) { drawChest(c, frame); }).toImage();
}

std::string chestAtlas() { return kChestLayout.atlasText(); }

}  // namespace assetgen::characters
