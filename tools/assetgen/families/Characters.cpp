// Animated sprite sheets of the players and monsters (one facing: up; the game
// turns the sprites) and the chest; each sheet comes with its ".atlas".
#include "families/Creatures.h"
#include "families/Families.h"
#include "families/Humanoids.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"
#include "kit/SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace assetgen::characters {

using namespace kit;

namespace {

// Rows: idle 4, walk 8, attack 6, death 6 frames of 64x64.
const SheetLayout kActorLayout = {64, 64, {{"idle", 4}, {"walk", 8}, {"attack", 6}, {"death", 6}}};

Look heroLook(Rgba robe) {
    return {robe, pal::gold, pal::skin, pal::wood, pal::skin, Head::Hood, Weapon::Staff, pal::arcane};
}

// The town's elder: a plain grey robe with a white sash, white hair and beard,
// and a walking staff that barely glows; nothing like the heroes' hoods.
Look elderLook() {
    return {shade(pal::stone, -0.15f), pal::parchment, pal::skin, pal::wood, pal::skin, Head::WhiteHair,
            Weapon::Staff, withAlpha(pal::gold, 0.4f)};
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

// Door seen from above: a plank door between two stone posts. Frames: closed,
// two steps of swinging open, open (the door turned against its post).
const SheetLayout kDoorLayout = {64, 64, {{"door", 4}}};

void drawDoor(Canvas& c, int state) {
    const Outline edge = {pal::outline, 1.3f};
    const float swing = static_cast<float>(state) / 3.0f;
    const float length = 22.0f * (1.0f - 0.75f * swing);
    Sdf plank = roundedBox({10 + length, 32 + 14 * swing}, {length, 5}, 1);
    paint(c, rotated(plank, {10, 32}, -80.0f * swing), linear({0, 26}, {0, 38}, pal::woodLight, pal::wood), edge);
    for (float x : {7.0f, 57.0f}) paint(c, roundedBox({x, 32}, {6, 9}, 2), dome({x, 32}, 6, 9, pal::stone), edge);
}

// Lair: a burrow of earth and stones round a dark mouth. Rows: idle (the mouth
// breathes), attack (it opens and glows as a monster crawls out), death (it caves in).
const SheetLayout kLairLayout = {64, 64, {{"idle", 4}, {"attack", 6}, {"death", 6}}};

void drawLair(Canvas& c, int row, int frame, int count) {
    const Outline edge = {pal::outline, 1.3f};
    const float t = static_cast<float>(frame) / std::max(1, count - 1);
    float open = 0.0f, sink = 0.0f;
    if (row == 0)
        open = 0.1f * std::sin(2.0f * kPi * frame / count);
    else if (row == 1)
        open = std::sin(kPi * t);
    else
        sink = t;
    const float height = 17.0f * (1.0f - 0.7f * sink);
    paint(c, ellipse({32, 36}, 25, height), dome({32, 36}, 25, height, pal::dirt), edge);
    for (int i = 0; i < 5; ++i) {
        Vec2 p = Vec2{32, 36} + heading(72.0f * i + 15) * 19.0f;
        paint(c, circle(p, 4.0f - sink), dome(p, 4, 4, pal::stone), edge);
    }
    const float mouth = 8.0f + 4.0f * open - 5.0f * sink;
    paint(c, ellipse({32, 34}, mouth + 2, mouth * 0.8f + 1), solid(shade(pal::dirt, -0.6f)));
    paint(c, ellipse({32, 34}, mouth, mouth * 0.7f), solid(pal::night), edge);
    if (open > 0.2f)
        glow(c, ellipse({32, 34}, mouth * 0.6f, mouth * 0.4f), withAlpha(pal::arcane, 0.8f * open), 5.0f);
}

}  // namespace

sf::Image lairSheet() { return renderSheet(kLairLayout, drawLair).toImage(); }

std::string lairAtlas() { return kLairLayout.atlasText(); }

sf::Image sheet(Kind kind) {
    switch (kind) {
        case Kind::Hero: return humanoidSheet(heroLook(pal::robeBlue)).toImage();
        case Kind::HeroRed: return humanoidSheet(heroLook(pal::robeRed)).toImage();
        case Kind::Elder: return humanoidSheet(elderLook()).toImage();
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

sf::Image doorSheet() {
    return renderSheet(kDoorLayout, [](Canvas& c, int, int frame, int) { drawDoor(c, frame); }).toImage();
}

std::string doorAtlas() { return kDoorLayout.atlasText(); }

}  // namespace assetgen::characters
