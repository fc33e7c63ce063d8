// Whole-picture passes: silhouette outline, soft drop shadow, tileable
// stamping, filling from a field.
#pragma once

#include <cstdint>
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
// Sets every pixel to field(x, y), taken at the pixel's centre.
template <typename Field>
void fillField(Canvas& canvas, Field field) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) canvas.set(x, y, field(x + 0.5f, y + 0.5f));
}
// Cloudy five-octave noise of that period (pixels) from dark towards light,
// the noise scaled by strength.
void cloudyField(Canvas& canvas, Rgba dark, Rgba light, float period, std::uint32_t seed, float strength);

}  // namespace kit
