// Player portraits for the HUD and ability windows: a hooded mage, face centred
// so the middle half of the picture (what the screens show) holds the face.
#include "families/Families.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace assetgen::gui {

using namespace kit;

namespace {

const Outline kEdge = {pal::outline, 2.0f};

// Drawn before the face, which then covers the middle of the dark opening and leaves a shadowed
// rim, as 50 by 58 is larger than the face's 33 by 42.
void hood(Canvas& c, Rgba robe) {
    Sdf back = unite(ellipse({128, 132}, 70, 80), polygon({{70, 150}, {186, 150}, {210, 256}, {46, 256}}));
    paint(c, back, dome({112, 110}, 110, 130, robe, 0.8f), kEdge);
    paint(c, ellipse({128, 134}, 50, 58), solid(shade(robe, -0.75f)));  // the hood's dark inside
}

// The flag picks the whole variant, not just the beard: skin tone, eye colour, brows and mouth
// change with it.
void face(Canvas& c, bool bearded) {
    Rgba skinTone = bearded ? pal::skin : shade(pal::skin, 0.1f);
    paint(c, ellipse({128, 132}, 33, 42), dome({120, 122}, 36, 46, skinTone, 0.6f), {pal::outline, 1.6f});
    for (float x : {114.0f, 142.0f}) {
        paint(c, ellipse({x, 126}, 6, 4), solid(pal::white), {pal::outline, 1.2f});
        paint(c, circle({x + 1, 126}, 2.6f), solid(bearded ? pal::robeBlue : pal::life));
        paint(c, capsule({x - 7, 117}, {x + 6, 115 + (x < 128 ? 0.0f : 0.0f)}, 1.8f),
              solid(bearded ? pal::stoneLight : pal::wood));
    }
    paint(c, polygon({{128, 130}, {133, 146}, {124, 146}}), solid(shade(skinTone, -0.25f)));
    if (bearded) {
        // A slot is cut from the beard for the mouth, so the skin painted earlier shows through
        // around the lip line.
        Sdf beard = subtract(polygon({{98, 142}, {158, 142}, {146, 186}, {128, 200}, {110, 186}}),
                             ellipse({128, 150}, 10, 4));
        paint(c, beard, linear({0, 140}, {0, 200}, pal::bone, pal::stoneLight), {pal::outline, 1.4f});
        paint(c, capsule({118, 152}, {138, 152}, 1.4f), solid(shade(pal::stone, -0.4f)));
    } else {
        paint(c, capsule({120, 158}, {136, 158}, 1.6f), solid(shade(pal::robeRed, -0.2f)));
        Sdf fringe = polygon({{95, 120}, {108, 96}, {150, 92}, {162, 120}, {140, 104}, {118, 108}});
        paint(c, fringe, solid(pal::wood), {pal::outline, 1.4f});
    }
}

}  // namespace

// Player 0 gets the blue robe and the beard; any other number gets the red robe and the fringe.
sf::Image portrait(int player) {
    bool first = player == 0;
    Canvas c(256, 256);
    paint(c, circle({128, 128}, 126), radial({128, 100}, 150, pal::panelLight, pal::night));
    hood(c, first ? pal::robeBlue : pal::robeRed);
    face(c, first);
    // The robe's lower corners reach about 152 pixels from the centre, outside the disc of 126.
    // They are cut here, before the gold ring, so the ring keeps its outer outline.
    clip(c, circle({128, 128}, 126));
    paint(c, ring({128, 128}, 124, 3), solid(pal::gold), {pal::outline, 1.2f});
    return c.toImage();
}

}  // namespace assetgen::gui
