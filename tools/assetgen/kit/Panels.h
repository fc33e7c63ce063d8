// The framed, bevelled panel that every GUI widget is built from.
#pragma once

#include "kit/Canvas.h"
#include "kit/Shapes.h"

namespace kit {

struct PanelStyle {
    Rgba top, bottom;      // inner gradient
    Rgba rim;              // metal border
    float rimWidth = 3;
    float corner = 8;
    float bevel = 0.35f;   // highlight along the top edge; negative presses the panel in
    float glowAlpha = 0;   // outer glow for hovered states
    Rgba glowColour = {1, 1, 1, 1};
};

// Panel filling `box` of the canvas (a margin leaves room for the glow).
void drawPanel(Canvas& canvas, Box box, const PanelStyle& style);
Canvas panelImage(int width, int height, const PanelStyle& style, float margin = 2);

}  // namespace kit
