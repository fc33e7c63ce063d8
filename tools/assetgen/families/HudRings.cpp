// The player HUD: a round medallion with health, mana and experience rings
// around the portrait, spinning rune rings and a front frame.
#include "families/Families.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace assetgen::gui {

using namespace kit;

namespace {
const Outline kEdge = {pal::outline, 1.4f};
const Vec2 kCentre = {128, 128};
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
    const float radius = kind == 3 ? 104.0f : 96.0f;
    paint(c, ring(kCentre, radius, kind == 3 ? 4.0f : 9.0f),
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
