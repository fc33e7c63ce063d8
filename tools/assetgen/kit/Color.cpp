/*
 * Colour arithmetic on plain floats: mix is the linear step that shade builds on, and clamp01
 * bounds the factors of shade and smoothstep, while mix itself does not clamp.
 */
#include "kit/Color.h"

#include <algorithm>

namespace kit {

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

float smoothstep(float edge0, float edge1, float x) {
    // The edges must differ, as their distance is the divisor.
    float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

Rgba rgb(std::uint32_t hex, float alpha) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f,
            (hex & 0xff) / 255.0f, alpha};
}

Rgba mix(const Rgba& from, const Rgba& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Rgba withAlpha(Rgba c, float alpha) {
    c.a = alpha;
    return c;
}

Rgba shade(const Rgba& c, float amount) {
    static const Rgba warmLight = rgb(0xfff4d6);
    static const Rgba coolShadow = rgb(0x1b1530);
    Rgba target = amount >= 0 ? warmLight : coolShadow;
    Rgba out = mix(c, target, clamp01(amount >= 0 ? amount : -amount));
    // The targets are opaque, so the mix would otherwise raise the alpha of a translucent colour.
    out.a = c.a;
    return out;
}

}  // namespace kit
