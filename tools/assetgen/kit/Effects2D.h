// Whole-picture passes: silhouette outline, soft drop shadow, tileable stamping.
#pragma once

#include <functional>

#include "kit/Canvas.h"

namespace kit {

// Rings the opaque parts with a one-pixel dark edge so silhouettes read on any ground.
void outlineSilhouette(Canvas& canvas, Rgba colour, float threshold = 0.35f);
// Calls draw(dx, dy) for the nine copies of a feature offset by whole tile sizes,
// so features near an edge continue on the far side and tiles join.
void drawWrapped(int tileWidth, int tileHeight, const std::function<void(float, float)>& draw);
// Darkens the picture towards its edges.
void vignette(Canvas& canvas, float strength);

}  // namespace kit
