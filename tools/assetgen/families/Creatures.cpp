/*
 * Paints two monsters, one animation frame per call. Each entry point turns an action, a frame
 * index and a frame count into a small pose struct, then hands it to a painter that knows nothing
 * of actions or timing, so motion and looks can be changed apart. No frame depends on another.
 * Forward is up, towards smaller y, and parts are painted from back to front. The index must lie
 * between 0 and count - 1, because the attack tables are read at index * 6 / count.
 */
#include "families/Creatures.h"

#include <cmath>

#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace assetgen::characters {

using namespace kit;

namespace {

const Outline kEdge = {pal::outline, 1.2f};

// One full turn spread over count frames. The step after the last frame would equal frame 0, so
// loops close without showing a frame twice.
float phase(int index, int count) { return 2.0f * kPi * index / count; }

// Slime: a jelly dome that squashes and stretches; it faces up.
struct Blob {
    Vec2 centre = {32, 34};
    float rx = 15, ry = 14;
    float mouth = 0;  // 0 closed .. 1 wide open
    float melt = 0;   // 0 alive .. 1 a flat puddle
};

Blob slimePose(Action action, int index, int count) {
    Blob b;
    float s = std::sin(phase(index, count));
    // Reaches exactly 1 on the last frame, so a death ends fully melted. The floor of 1 stops a
    // one-frame action from dividing by zero; its t stays 0.
    float t = static_cast<float>(index) / std::max(1, count - 1);
    switch (action) {
        case Action::Idle: b.rx += 0.8f * s; b.ry -= 0.8f * s; break;
        case Action::Walk:  // hop: stretch forward, land squashed
            b.ry += 3.0f * s;
            b.rx -= 2.0f * s;
            // The absolute value lifts the body in both halves of the cycle, while the stretch
            // changes sign between them.
            b.centre.y -= 3.0f * std::fabs(s);
            break;
        case Action::Attack: {
            static const float lunge[] = {0, -0.3f, 1.0f, 0.8f, 0.4f, 0};
            // Integer division spreads the six keys over any frame count: with 3 frames, keys 0, 2
            // and 4 are used.
            float l = lunge[index * 6 / count];
            b.ry += 5 * l;
            b.rx -= 2 * l;
            b.centre.y -= 6 * l;
            // The recoil key of -0.3 pulls the body back, and the clamp keeps the mouth shut
            // meanwhile.
            b.mouth = std::max(0.0f, l);
            break;
        }
        case Action::Death: b.melt = t; break;
    }
    return b;
}

void drawBlob(Pen& pen, const Blob& b) {
    Rgba body = mix(pal::slime, shade(pal::slime, -0.5f), b.melt);
    // Fully melted, the radii go from 15 by 14 to 24 by about 9.
    float rx = b.rx * (1 + 0.6f * b.melt), ry = b.ry * (1 - 0.35f * b.melt);
    if (b.melt > 0.4f)
        for (int i = 0; i < 6; ++i) {  // splashed droplets
            Vec2 p = b.centre + heading(60.0f * i + 20) * (rx * 0.85f + 3 * b.melt);
            pen.paint(circle(p, 1.5f + 1.5f * b.melt), solid(body), kEdge);
        }
    pen.paint(ellipse(b.centre, rx, ry), dome(b.centre, rx, ry, withAlpha(body, 0.92f), 0.8f), kEdge);
    pen.paint(ellipse(b.centre + Vec2{0, 3}, rx * 0.45f, ry * 0.35f), solid(withAlpha(shade(body, -0.4f), 0.5f)));
    pen.paint(ellipse(b.centre + Vec2{-rx * 0.4f, -ry * 0.45f}, 3.5f, 2.2f), solid(withAlpha(pal::white, 0.7f)));
    // The face goes at 0.6 but the droplets start at 0.4, so for a while both show.
    if (b.melt > 0.6f) return;
    Vec2 front = b.centre - Vec2{0, ry * 0.55f};
    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye = front + Vec2{side * 5.0f, 0};
        pen.paint(circle(eye, 2.6f), solid(pal::white), {pal::outline, 0.9f});
        pen.paint(circle(eye - Vec2{0, 0.8f}, 1.3f), solid(pal::outline));
    }
    if (b.mouth > 0)
        pen.paint(ellipse(front - Vec2{0, 4}, 5 * b.mouth + 1, 2.5f * b.mouth + 0.5f), solid(pal::outline));
}

// Spider: a round abdomen behind, a smaller head in front, eight jointed legs.
struct Bug {
    Vec2 centre = {32, 34};
    // Legs 0-3 are the right side from front to back, 4-7 the left side in the same order; drawBug
    // relies on this.
    float legSwing[8] = {};  // forward (+) or back, degrees
    float frontRaise = 0;    // the front pair lifts to strike
    float curl = 0;          // legs fold in when dead
    float fangs = 0;
};

Bug spiderPose(Action action, int index, int count) {
    Bug b;
    float s = std::sin(phase(index, count));
    float t = static_cast<float>(index) / std::max(1, count - 1);
    for (int leg = 0; leg < 8; ++leg) {
        float alt = ((leg / 2 + leg % 2) % 2) ? 1.0f : -1.0f;  // alternating tetrapod gait
        if (action == Action::Walk) b.legSwing[leg] = 14 * s * alt;
        if (action == Action::Idle) b.legSwing[leg] = 2 * s * alt;
    }
    if (action == Action::Attack) {
        static const float strike[] = {0.3f, 0.8f, 1.0f, 0.6f, 0.3f, 0};
        b.frontRaise = strike[index * 6 / count];
        b.fangs = b.frontRaise;
        b.centre.y -= 3 * b.frontRaise;
    }
    if (action == Action::Death) b.curl = t;
    return b;
}

void drawLeg(Pen& pen, Vec2 hip, float angle, float length, float curl, Rgba colour) {
    Vec2 knee = hip + heading(angle) * (length * 0.55f) + Vec2{0, -3};
    float bend = angle + (angle > 180 ? -35.0f : 35.0f) * (1 + curl * 2);
    Vec2 foot = knee + heading(bend) * (length * (0.6f - 0.35f * curl));
    pen.paint(capsule(hip, knee, 1.8f), solid(colour), kEdge);
    pen.paint(capsule(knee, foot, 1.4f), solid(shade(colour, -0.15f)), kEdge);
}

void drawBug(Pen& pen, const Bug& b) {
    Rgba body = mix(pal::chitin, shade(pal::chitin, -0.4f), b.curl);
    static const float baseAngles[] = {35, 70, 105, 140};  // right side, front to back
    for (int leg = 0; leg < 8; ++leg) {
        float side = leg < 4 ? 1.0f : -1.0f;
        int pairIndex = leg % 4;
        // Smaller angles point further forward, so a positive swing is subtracted. A full strike
        // takes the front leg from 35 to 10 degrees.
        float angle = baseAngles[pairIndex] - b.legSwing[leg];
        if (pairIndex == 0) angle -= 25 * b.frontRaise;
        // Swing and strike are worked out for the right side, then mirrored: 10 becomes 350.
        angle = side > 0 ? angle : 360 - angle;
        float inward = b.curl * (angle < 180 ? 20.0f : -20.0f);
        Vec2 hip = b.centre + Vec2{side * 4, -4.0f + 2.5f * pairIndex};
        drawLeg(pen, hip, angle - inward, 19 - 2.0f * (pairIndex == 0 ? 0 : 1), b.curl, body);
    }
    // Abdomen and head come after the legs so that they cover the hip joints.
    Vec2 abdomen = b.centre + Vec2{0, 9};
    pen.paint(ellipse(abdomen, 10, 12), dome(abdomen, 10, 12, body, 0.8f), kEdge);
    pen.paint(polygon({abdomen + Vec2{0, -6}, abdomen + Vec2{4, 1}, abdomen + Vec2{0, 7}, abdomen + Vec2{-4, 1}}),
          solid(withAlpha(pal::robeRed, 0.85f)));
    Vec2 head = b.centre + Vec2{0, -6};
    pen.paint(ellipse(head, 7, 6.5f), dome(head, 7, 6.5f, shade(body, 0.1f), 0.8f), kEdge);
    for (float side : {-1.0f, 1.0f}) {
        pen.paint(circle(head + Vec2{side * 2.5f, -3}, 1.3f), solid(b.curl > 0.6f ? pal::outline : pal::fire));
        Vec2 fangRoot = head + Vec2{side * 2.5f, -5.5f};
        pen.paint(capsule(fangRoot, fangRoot + Vec2{side * (1 + 2 * b.fangs), -3 - 2 * b.fangs}, 1.1f),
              solid(pal::bone), {pal::outline, 0.8f});
    }
}

}  // namespace

void drawSlime(Canvas& frame, Action action, int index, int count) {
    Pen pen(frame, {32, 34}, 1.25f);
    drawBlob(pen, slimePose(action, index, count));
}

void drawSpider(Canvas& frame, Action action, int index, int count) {
    Pen pen(frame, {32, 34}, 1.2f);
    drawBug(pen, spiderPose(action, index, count));
}

}  // namespace assetgen::characters
