// The player HUD: a round medallion with health, mana and experience rings
// around the portrait, spinning rune rings and a front frame.
#include <algorithm>
#include <cmath>

#include "families/Families.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace assetgen::gui {

using namespace kit;

namespace {
const Outline kEdge = {pal::outline, 1.4f};
const Vec2 kCentre = {128, 128};
const float kSize = 256.0f;

// The HUD's bars wipe their fill with an edge through an anchor, turning from
// one angle at progress 0 to another at 1. Only what that edge hides at 0 and
// shows at 1 is drawn, so an empty bar shows nothing and a full one all of it.
Sdf wipedArc(float angleAt0, float angleAt1, Vec2 anchor) {
    const float margin = 2.0f;
    auto side = [anchor](float degrees, Vec2 p) {
        const float t = degrees * 3.14159265f / 180.0f;
        return std::sin(t) * (p.x - anchor.x) - std::cos(t) * (p.y - anchor.y);
    };
    return [=](Vec2 p) { return std::max(side(angleAt0, p) + margin, margin - side(angleAt1, p)); };
}
}  // namespace

sf::Image hudRing(int which) {
    Canvas c(256, 256);
    const float radius = 120.0f - 6.0f * static_cast<float>(which);
    const int notches = 6 + 3 * which;
    paint(c, ring(kCentre, radius, 2.0f), solid(withAlpha(pal::gold, 0.8f)));
    for (int i = 0; i < notches; ++i) {
        Sdf notch = rotated(circle({128, 128 - radius}, 3.5f), kCentre, 360.0f * i / notches);
        paint(c, notch, solid(pal::goldDark), kEdge);
    }
    return c.toImage();
}

sf::Image hudBackground() {
    Canvas c(256, 256);
    paint(c, circle(kCentre, 112), radial(kCentre, 112, shade(pal::arcane, -0.5f), pal::night), kEdge);
    return c.toImage();
}

sf::Image hudFill(int kind) {
    Canvas c(256, 256);
    const Rgba colour = kind == 0 ? pal::blood : kind == 1 ? pal::frost : kind == 2 ? pal::white : pal::gold;
    // Health outside, mana (and its flare) inside it: both share one wipe, so they
    // lie side by side on the same half; experience runs on its own arc.
    const float radius = kind == 3 ? 104.0f : kind == 0 ? 96.0f : 80.0f;
    const float half = kind == 3 ? 4.0f : kind == 0 ? 8.0f : 6.0f;
    const Sdf arc = kind == 3 ? wipedArc(225.0f, 85.0f, {0.5f * kSize, 0.5f * kSize})
                              : wipedArc(60.0f, 240.0f, {0.55f * kSize, 0.45f * kSize});
    paint(c, intersect(ring(kCentre, radius, half), arc),
          radial(kCentre, radius + 10, shade(colour, 0.25f), shade(colour, -0.2f)));
    return c.toImage();
}

sf::Image hudForeground(bool flared) {
    Canvas c(256, 256);
    paint(c, ring(kCentre, 110, 3.0f), solid(pal::goldDark), kEdge);
    if (flared)
        paint(c, circle({128, 24}, 10), radial({128, 24}, 10, pal::life, shade(pal::life, -0.4f)), kEdge);
    return c.toImage();
}

}  // namespace assetgen::gui
