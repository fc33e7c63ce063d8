// Buttons, check boxes, drop lists, scroll bars and the plain GUI panels.
#include "families/Families.h"
#include "kit/Palette.h"
#include "kit/Panels.h"

namespace assetgen::gui {

using namespace kit;

namespace {

// Starts from the resting look and lets Hover and Down override parts of it, so State::Up passes
// both branches and keeps the base colours. Fields not set here, such as the bevel of the resting
// and hover looks, stay at PanelStyle's defaults.
PanelStyle buttonStyle(State state) {
    PanelStyle s;
    s.top = pal::panelLight;
    s.bottom = pal::panel;
    s.rim = pal::goldDark;
    if (state == State::Hover) {
        s.top = shade(pal::panelLight, 0.18f);
        s.bottom = shade(pal::panel, 0.1f);
        s.rim = pal::gold;
        s.glowAlpha = 0.45f;
        s.glowColour = pal::gold;
    } else if (state == State::Down) {
        // The pressed gradient is turned round: the top is now the shaded-down colour and the
        // bottom the plain one, where the resting button runs from panelLight to panel. Together
        // with the negative bevel this makes the face look pushed in.
        s.top = shade(pal::panel, -0.3f);
        s.bottom = pal::panel;
        s.rim = shade(pal::goldDark, -0.1f);
        s.bevel = -0.45f;
    }
    return s;
}

// Small diamond studs at both ends mark the bigger buttons.
void studs(Canvas& c, float inset, Rgba colour) {
    // The studs mirror each other across the canvas. On the 384x96 button with an inset of 26 they
    // sit at x 26 and x 358, both at y 48.
    float y = c.height() / 2.0f;
    for (float x : {inset, c.width() - inset}) {
        Sdf gem = polygon({{x, y - 6}, {x + 5, y}, {x, y + 6}, {x - 5, y}});
        paint(c, gem, linear({x, y - 6}, {x, y + 6}, shade(colour, 0.5f), shade(colour, -0.3f)),
              {pal::outline, 1.0f});
    }
}

// Takes the canvas by value and hands it back, so a caller can pass a fresh panel in and chain
// toImage() on the result.
Canvas arrowDown(Canvas c, float x, float y, Rgba colour) {
    Sdf tri = polygon({{x - 8, y - 4}, {x + 8, y - 4}, {x, y + 6}});
    paint(c, tri, solid(colour), {pal::outline, 1.2f});
    return c;
}

}  // namespace

sf::Image button(State state) { return panelImage(256, 64, buttonStyle(state), 5).toImage(); }

sf::Image bigButton(State state) {
    PanelStyle s = buttonStyle(state);
    // The style has to be adjusted before panelImage() draws with it, and the studs come after so
    // that they lie on top of the face.
    s.rimWidth = 5;
    s.corner = 14;
    Canvas c = panelImage(384, 96, s, 6);
    studs(c, 26, state == State::Hover ? pal::frost : pal::arcane);
    return c.toImage();
}

sf::Image blankButton(bool hover) {
    // A flat, nearly invisible bar that lights up under the pointer.
    PanelStyle s;
    // Hovering keeps the two fill colours and raises their alpha from 0.35 to 0.75; the stronger
    // look comes from that, the rim and the bevel.
    s.top = withAlpha(pal::panelLight, hover ? 0.75f : 0.35f);
    s.bottom = withAlpha(pal::panel, hover ? 0.75f : 0.35f);
    s.rim = hover ? pal::gold : withAlpha(pal::goldDark, 0.5f);
    s.rimWidth = 2;
    s.bevel = hover ? 0.3f : 0.1f;
    return panelImage(256, 64, s, 4).toImage();
}

sf::Image selectedButton() {
    // Built on the resting style and drawn with the same size and last argument as button(), so
    // the two differ in colours alone.
    PanelStyle s = buttonStyle(State::Up);
    s.top = shade(pal::goldDark, -0.2f);
    s.bottom = shade(pal::goldDark, -0.55f);
    s.rim = pal::gold;
    return panelImage(256, 64, s, 5).toImage();
}

sf::Image checkbox(bool checked) {
    // The box uses the pressed style whether checked or not, so it reads as a recess that the tick
    // sits in.
    PanelStyle s = buttonStyle(State::Down);
    s.corner = 6;
    Canvas c = panelImage(48, 48, s, 3);
    if (checked) {
        // Both strokes share the point (21, 33) and are united before painting, so one outline
        // runs round the whole tick. Painted one by one, the second stroke's outline would cut
        // across the corner.
        Sdf tick = unite(capsule({14, 25}, {21, 33}, 3.2f), capsule({21, 33}, {35, 14}, 3.2f));
        paint(c, tick, linear({0, 12}, {0, 36}, shade(pal::life, 0.3f), shade(pal::life, -0.3f)),
              {pal::outline, 1.3f});
    }
    return c.toImage();
}

sf::Image droplist(bool hover) {
    Canvas c = panelImage(256, 48, buttonStyle(hover ? State::Hover : State::Up), 4);
    // The arrow is centred at half the 48 pixel height. It spans x 222 to 238, which leaves 18
    // pixels to the right edge.
    return arrowDown(c, 230, 24, hover ? pal::fireCore : pal::gold).toImage();
}

sf::Image droplistOption(bool hover) {
    PanelStyle s;
    s.top = hover ? shade(pal::panelLight, 0.15f) : shade(pal::panel, 0.05f);
    s.bottom = hover ? pal::panelLight : shade(pal::panel, -0.15f);
    s.rim = hover ? pal::gold : pal::panelLight;
    s.rimWidth = 2;
    s.corner = 3;
    s.bevel = 0.15f;
    return panelImage(256, 40, s, 1).toImage();
}

sf::Image scrollbar(bool vertical) {
    PanelStyle s = buttonStyle(State::Down);
    s.corner = 10;
    s.rimWidth = 2;
    // The two directions are drawn as separate panels with swapped sizes, not as one turned image.
    // The short side is 32, the same as the handle's canvas.
    return (vertical ? panelImage(32, 256, s, 2) : panelImage(256, 32, s, 2)).toImage();
}

sf::Image scrollbarHandle() {
    Canvas c(32, 32);
    paint(c, circle({16, 16}, 13), dome({16, 16}, 13, 13, pal::gold, 0.8f), {pal::outline, 1.4f});
    paint(c, circle({16, 16}, 6), dome({16, 16}, 6, 6, pal::arcane, 0.9f), {shade(pal::goldDark, -0.3f), 1.0f});
    return c.toImage();
}

sf::Image consolePanel() {
    // The drop-down console: light, slightly see-through parchment, so its black
    // text reads well, with a gold lower edge.
    Canvas c(1024, 512, withAlpha(pal::parchment, 0.9f));
    // Boxes are given as centre and half size, so this strip covers y 506 to 512; the scan lines
    // below stop at 506 to stay off it.
    paint(c, roundedBox({512, 509}, {512, 3}, 0), linear({0, 506}, {0, 512}, pal::gold, pal::goldDark));
    for (int y = 0; y < 506; y += 4)  // faint scan lines
        paint(c, roundedBox({512, y + 0.5f}, {512, 0.5f}, 0), solid(withAlpha(pal::parchmentDark, 0.12f)));
    return c.toImage();
}

// One flat colour without rim or corners, so stretching it to another size shows no distortion.
sf::Image transparentBlack() { return Canvas(32, 32, withAlpha(pal::black, 0.72f)).toImage(); }

sf::Image dialogPanel() {
    PanelStyle s;
    s.top = withAlpha(pal::panel, 0.9f);
    s.bottom = withAlpha(pal::night, 0.92f);
    s.rim = pal::goldDark;
    s.rimWidth = 4;
    s.corner = 12;
    s.bevel = 0.15f;
    return panelImage(512, 256, s, 3).toImage();
}

sf::Image abilitiesHolder() {
    PanelStyle s;
    s.top = withAlpha(pal::panelLight, 0.9f);
    s.bottom = withAlpha(pal::panel, 0.95f);
    s.rim = pal::goldDark;
    s.rimWidth = 4;
    s.corner = 10;
    return panelImage(256, 128, s, 3).toImage();
}

sf::Image abilityBarSlot() {
    // A rolled scroll standing upright: parchment between two wooden rods.
    Canvas c(56, 160);
    // The parchment covers x 7 to 49, and its gradient runs sideways over just that span.
    paint(c, roundedBox({28, 80}, {21, 66}, 3), linear({7, 0}, {49, 0}, pal::parchmentDark, pal::parchment),
          {pal::outline, 1.3f});
    // The rods cover y 6 to 18 and 142 to 154 and are painted last, so they hide the parchment's
    // ends at y 14 and 146.
    for (float y : {12.0f, 148.0f})
        paint(c, roundedBox({28, y}, {26, 6}, 5), linear({0, y - 6}, {0, y + 6}, pal::woodLight, pal::wood),
              {pal::outline, 1.3f});
    return c.toImage();
}

}  // namespace assetgen::gui
