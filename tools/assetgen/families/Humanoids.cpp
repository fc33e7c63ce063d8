/*
 * Poses and paints a small figure seen from above. A pose function turns a frame number into a
 * Body, starting from standing() and moving its points, and drawHumanoid() then paints that Body
 * in the colours and with the weapon of a Look. The poses keep no state between calls, so frames
 * can be made in any order. Painting order is what gives the figure depth, as later shapes cover
 * earlier ones. The fallen value links the two halves: deathBody() raises it, and the painter uses
 * it to decide when to show legs, turn the face and add blood.
 */
#include "families/Humanoids.h"

#include <cmath>

#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace assetgen::characters {

using namespace kit;

namespace {

const Outline kEdge = {pal::outline, 1.2f};

// Spreads count frames over one full turn. Frame count would land on the same angle as frame 0, so
// a loop from 0 to count - 1 closes without a repeated frame; with 8 frames, frame 2 is a quarter
// turn and its sine is 1.
float cycle(int frame, int count) { return 2.0f * kPi * frame / count; }

// The pose that idle, walk, attack and death start from. Smaller y is further forward, so the
// hands at y 30 and 31 are held ahead of the shoulders at y 35.
Body standing() {
    Body b;
    b.head = {32, 30};
    b.torso = {32, 35};
    b.torsoRadii = {13, 8};
    b.shoulderL = {21, 35};
    b.shoulderR = {43, 35};
    b.handL = {19, 31};
    b.handR = {45, 30};
    b.footL = {26, 37};
    b.footR = {38, 37};
    return b;
}

Body lying() {
    // Fallen backwards: head towards the bottom, feet towards the top, arms flung out.
    Body b;
    b.head = {32, 51};
    b.headRadius = 6.5f;
    b.torso = {32, 38};
    b.torsoRadii = {10, 12};
    b.shoulderL = {23, 45};
    b.shoulderR = {41, 45};
    b.handL = {13, 49};
    b.handR = {52, 42};
    b.footL = {27, 17};
    b.footR = {38, 19};
    b.weaponAngle = 75;
    // Blending towards this pose carries fallen from 0 to 1, which steps drawHumanoid() and
    // drawHead() through their thresholds.
    b.fallen = 1;
    return b;
}

Vec2 blend(Vec2 a, Vec2 b, float t) { return lerp(a, b, t); }

// A t of 0 gives a and 1 gives b. The result starts as a default Body, so a field added to Body
// must be blended here too or it drops back to its default during the death animation.
Body blendBodies(const Body& a, const Body& b, float t) {
    Body r;
    r.head = blend(a.head, b.head, t);
    r.headRadius = a.headRadius + (b.headRadius - a.headRadius) * t;
    r.torso = blend(a.torso, b.torso, t);
    r.torsoRadii = blend(a.torsoRadii, b.torsoRadii, t);
    r.shoulderL = blend(a.shoulderL, b.shoulderL, t);
    r.shoulderR = blend(a.shoulderR, b.shoulderR, t);
    r.handL = blend(a.handL, b.handL, t);
    r.handR = blend(a.handR, b.handR, t);
    r.footL = blend(a.footL, b.footL, t);
    r.footR = blend(a.footR, b.footR, t);
    r.weaponAngle = a.weaponAngle + (b.weaponAngle - a.weaponAngle) * t;
    r.glow = a.glow + (b.glow - a.glow) * t;
    r.fallen = a.fallen + (b.fallen - a.fallen) * t;
    return r;
}

// Turns the upper body (shoulders, hands, head) around the torso centre.
void twist(Body& b, float degrees) {
    // The loop goes through pointers so that it changes the body itself. The torso is the pivot
    // and the feet are left out, so they stay planted while the upper body turns.
    for (Vec2* p : {&b.shoulderL, &b.shoulderR, &b.handL, &b.handR, &b.head})
        *p = rotateAround(*p, b.torso, degrees);
    // The weapon is drawn from its own angle, so it must turn by the same amount or it would slip
    // out of line with the hand.
    b.weaponAngle += degrees;
}

void drawFoot(Pen& pen, Vec2 p, const Look& look) {
    pen.paint(ellipse(p, 3.6f, 5.0f), dome(p, 3.6f, 5, look.feet), kEdge);
}

void drawArm(Pen& pen, Vec2 shoulder, Vec2 hand, const Look& look) {
    float thickness = look.head == Head::Skull ? 1.9f : 3.4f;  // bare bones are thin
    pen.paint(capsule(shoulder, hand, thickness), solid(shade(look.body, -0.1f)), kEdge);
    pen.paint(circle(hand, 2.9f), dome(hand, 2.9f, 2.9f, look.hands), kEdge);
}

void drawWeapon(Pen& pen, const Body& b, const Look& look) {
    Vec2 dir = heading(b.weaponAngle);
    Vec2 grip = b.handR;
    if (look.weapon == Weapon::Staff) {
        Vec2 tip = grip + dir * 13.0f;
        pen.paint(capsule(grip - dir * 9.0f, tip, 1.7f), linear(grip, tip, pal::wood, pal::woodLight), kEdge);
        // The halo goes under the orb, so the orb keeps its sharp edge; at zero glow it is
        // skipped.
        if (b.glow > 0) pen.glow(circle(tip, 4), withAlpha(look.weaponGlow, 0.8f * b.glow), 5);
        pen.paint(circle(tip, 3.6f), dome(tip, 3.6f, 3.6f, shade(look.weaponGlow, b.glow * 0.4f), 0.9f), kEdge);
    } else {
        // The side vector is 4.5 pixels long at right angles to the blade. The guard uses all of
        // it both ways, 9 pixels across, and the blade's base 0.4 of it, 3.6 pixels across.
        Vec2 tip = grip + dir * 20.0f, side = rotate(dir, 90) * 4.5f;
        pen.paint(polygon({grip + dir * 3 + side * 0.4f, tip, grip + dir * 3 - side * 0.4f}),
              linear(grip, tip, pal::ironDark, pal::iron), kEdge);
        pen.paint(capsule(grip + dir * 3 + side, grip + dir * 3 - side, 1.3f), solid(pal::goldDark), kEdge);
    }
}

// Dark gaps between the ribs and along the spine.
void drawRibs(Pen& pen, Vec2 t, Vec2 r, const Look& look) {
    Rgba gap = withAlpha(look.trim, 0.8f);
    for (float k : {-0.45f, 0.0f, 0.45f})
        pen.paint(capsule(t + Vec2{-r.x * 0.7f, r.y * k}, t + Vec2{r.x * 0.7f, r.y * k}, 0.7f), solid(gap));
    pen.paint(capsule(t - Vec2{0, r.y * 0.8f}, t + Vec2{0, r.y * 0.8f}, 1.1f), solid(shade(look.body, 0.2f)),
              {gap, 0.6f});
}

void drawHead(Pen& pen, const Body& b, const Look& look) {
    float r = b.headRadius;
    // The lying pose has the head at the bottom of the frame, so the face must point down there.
    // It flips in one step once fallen passes 0.5, as it is not blended.
    Vec2 front = heading(b.fallen > 0.5f ? 180.0f : 0.0f);
    if (look.head == Head::Hood) {
        // Hood peak behind the head, a dark opening at the front.
        Vec2 peak = b.head - front * (r + 3.5f);
        pen.paint(unite(circle(b.head, r + 1), capsule(b.head, peak, 2.5f)),
              dome(b.head, r + 1, r + 1, look.body, 0.7f), kEdge);
        pen.paint(ellipse(b.head + front * (r * 0.55f), r * 0.55f, r * 0.35f), solid(shade(look.body, -0.7f)));
        pen.paint(capsule(b.head - Vec2{r, 0} * 0.9f, b.head + Vec2{r, 0} * 0.9f, 0.8f),
              solid(withAlpha(look.trim, 0.8f)));
    } else if (look.head == Head::WhiteHair) {
        // An old man from above: a bald crown in a ring of white hair, the beard in front.
        pen.paint(ellipse(b.head + front * (r + 1.5f), r * 0.7f, r * 0.6f), solid(pal::white), kEdge);
        pen.paint(circle(b.head, r + 0.5f), dome(b.head, r + 0.5f, r + 0.5f, pal::white, 0.5f), kEdge);
        pen.paint(circle(b.head - front * 0.8f, r * 0.6f), dome(b.head, r * 0.6f, r * 0.6f, look.headColour, 0.6f));
    } else {
        pen.paint(circle(b.head, r), dome(b.head, r, r, look.headColour, 0.6f), kEdge);
        for (float side : {-1.0f, 1.0f})
            pen.paint(circle(b.head + front * (r * 0.45f) + Vec2{side * r * 0.4f, 0}, 1.6f), solid(pal::outline));
    }
}

}  // namespace

Body idleBody(int frame, int count) {
    Body b = standing();
    float s = std::sin(cycle(frame, count));
    b.torsoRadii.x += 0.4f * s;
    b.handL.y += 0.6f * s;
    b.handR.y += 0.6f * s;
    // The glow swings between 0.05 and 0.45, so it stays above zero and the staff's halo does not
    // blink out.
    b.glow = 0.25f + 0.2f * s;
    return b;
}

Body walkBody(int frame, int count) {
    Body b = standing();
    float s = std::sin(cycle(frame, count));
    // At s = 1 the left foot moves forward from y 37 to 29 and the right one back to 45; half a
    // cycle later they have swapped.
    b.footL.y -= 8 * s;
    b.footR.y += 8 * s;
    b.handL.y += 4 * s;  // arms swing against the legs
    b.handR.y -= 3 * s;
    twist(b, 4 * s);
    b.glow = 0.25f;
    return b;
}

Body attackBody(int frame, int count, Weapon weapon) {
    Body b = standing();
    // Wind up, strike, hold, recover.
    static const float staffTwist[] = {-12, -20, 14, 18, 8, 0};
    static const float swordTwist[] = {-25, -45, 30, 55, 30, 5};
    static const float reach[] = {0, -2, 5, 6, 3, 0};
    // Maps any frame count onto the six table entries by whole-number division: with 12 frames,
    // frame 5 gives 30 / 12 = 2, the strike. The frame must lie between 0 and count - 1, or k
    // would index outside the tables.
    int k = frame * 6 / count;
    const float* turn = weapon == Weapon::Staff ? staffTwist : swordTwist;
    // Forward is negative y, hence the minus sign; the reach of -2 in the wind-up draws the hand
    // back. It is applied before the twist so that the thrust turns with the body.
    b.handR = b.handR + Vec2{-3, -reach[k]};
    b.footL.y -= 3;
    twist(b, turn[k]);
    b.glow = weapon == Weapon::Staff ? (k == 2 || k == 3 ? 1.0f : 0.3f) : 0.0f;
    return b;
}

Body deathBody(int frame, int count) {
    // Dividing by count - 1 makes the last frame reach exactly 1, the full lying pose. This needs
    // a count of at least 2.
    float t = static_cast<float>(frame) / (count - 1);
    Body stagger = standing();
    twist(stagger, -15);
    if (t < 0.2f) return blendBodies(standing(), stagger, t / 0.2f);
    // The fall runs from t 0.2 to 0.8, and the clamp then holds the body still. It starts at 0 in
    // the stagger pose where the first phase ended, so there is no jump, and the curve below eases
    // both ends: a fall of 0.25 becomes about 0.16.
    float fall = std::min(1.0f, (t - 0.2f) / 0.6f);
    return blendBodies(stagger, lying(), fall * fall * (3 - 2 * fall));
}

void drawHumanoid(Canvas& frame, const Body& b, const Look& look) {
    Pen pen(frame, {32, 34}, 1.3f);
    // The look is copied so that a corpse can be darkened without touching the caller's colours.
    Look shown = look;
    if (b.fallen > 0.9f) {  // a corpse loses its colour and gains a pool of blood
        shown.body = shade(look.body, -0.3f);
        pen.paint(ellipse(b.torso + Vec2{0, 6}, 14, 12), solid(withAlpha(pal::blood, 0.75f)));
    }
    // The feet go down before the torso, which largely hides them while the figure stands; a
    // walking stride pushes them out into view.
    drawFoot(pen, b.footL, shown);
    drawFoot(pen, b.footR, shown);
    if (b.fallen > 0.3f) {  // legs show once the body lies down
        pen.paint(capsule(b.torso + Vec2{-4, -6}, b.footL, 3.4f), solid(shade(shown.body, -0.2f)), kEdge);
        pen.paint(capsule(b.torso + Vec2{4, -6}, b.footR, 3.4f), solid(shade(shown.body, -0.2f)), kEdge);
    }
    drawArm(pen, b.shoulderL, b.handL, shown);
    Vec2 t = b.torso, r = b.torsoRadii;
    pen.paint(ellipse(t, r.x, r.y), dome(t, r.x, r.y, shown.body, 0.7f), kEdge);
    if (look.head == Head::Skull)
        drawRibs(pen, t, r, shown);
    else
        pen.paint(ellipse(t, r.x * 0.35f, r.y * 0.8f), solid(withAlpha(shown.trim, 0.55f)));
    // The weapon lies over the torso but under the right arm, so that the hand closes over the
    // grip.
    drawWeapon(pen, b, shown);
    drawArm(pen, b.shoulderR, b.handR, shown);
    drawHead(pen, b, shown);
}

}  // namespace assetgen::characters
