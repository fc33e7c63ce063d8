/*
 * Paints a panel from back to front: glow, outlined metal rim, inner face, then a bevel band. The
 * inner face and the band are derived from the outer shape, so the rounded corners follow one
 * another when the style changes.
 */
#include "kit/Panels.h"

#include <algorithm>

#include "kit/Palette.h"

namespace kit {

void drawPanel(Canvas& canvas, Box box, const PanelStyle& style) {
    Vec2 centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    Vec2 half = {(box.right - box.left) / 2, (box.bottom - box.top) / 2};
    Sdf outer = roundedBox(centre, half, style.corner);
    // Painted first so that the panel covers the part of the glow beneath it.
    if (style.glowAlpha > 0) glow(canvas, outer, withAlpha(style.glowColour, style.glowAlpha), 6);
    // Rim: dark outline, then metal with its own light from above.
    Fill metal = linear({0, box.top}, {0, box.bottom}, shade(style.rim, 0.35f), shade(style.rim, -0.35f));
    paint(canvas, outer, metal, {pal::outline, 1.2f});
    Sdf inner = offset(outer, -style.rimWidth);
    paint(canvas, inner, linear({0, box.top}, {0, box.bottom}, style.top, style.bottom),
          {withAlpha(pal::outline, 0.8f), 1.0f});
    // Bevel: a light band under the top edge (or a shadow when pressed in).
    Rgba band = style.bevel >= 0 ? withAlpha(pal::white, style.bevel * 0.5f)
                                 : withAlpha(pal::outline, -style.bevel);
    // A panel 40 pixels high gets a band of 7; low ones keep at least 2.
    float bandHeight = std::max(2.0f, half.y * 0.35f);
    // The intersection trims the square band to the face's rounded corners, one pixel in from its
    // edge.
    Sdf topBand = intersect(offset(inner, -1.0f),
                            roundedBox({centre.x, box.top + style.rimWidth + bandHeight / 2},
                                       {half.x, bandHeight / 2}, 0));
    paint(canvas, topBand, linear({0, box.top}, {0, box.top + style.rimWidth + bandHeight},
                                  band, withAlpha(band, 0)));
}

Canvas panelImage(int width, int height, const PanelStyle& style, float margin) {
    Canvas c(width, height);
    drawPanel(c, {margin, margin, width - margin, height - margin}, style);
    return c;
}

}  // namespace kit
