// Colours as floats (0..1, straight alpha) and the mixing helpers the art uses.
#pragma once

#include <cstdint>

namespace kit {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba rgb(std::uint32_t hex, float alpha = 1.0f);
Rgba mix(const Rgba& from, const Rgba& to, float t);
Rgba withAlpha(Rgba c, float alpha);
// Positive amounts light towards a warm highlight, negative ones darken towards
// a cool shadow, so shading keeps the palette's mood instead of going grey.
Rgba shade(const Rgba& c, float amount);
float clamp01(float v);
float smoothstep(float edge0, float edge1, float x);

}  // namespace kit
