/*
 * Stores a picture as rows of float pixels and composites onto it, rounding to bytes only in
 * toImage so that many layers add no rounding steps. Drawing goes through set or blend, which
 * ignore points outside, so shapes and stamps may hang over the edge.
 */
#include "kit/Canvas.h"

#include <cmath>

namespace kit {

Canvas::Canvas(int width, int height, Rgba fill)
    : mWidth(width), mHeight(height), mPixels(static_cast<size_t>(width * height), fill) {}

// Unlike set and blend this does not check the range, so callers must pass a point inside the
// canvas.
Rgba Canvas::get(int x, int y) const { return mPixels[static_cast<size_t>(y * mWidth + x)]; }

void Canvas::set(int x, int y, const Rgba& c) {
    if (contains(x, y)) mPixels[static_cast<size_t>(y * mWidth + x)] = c;
}

void Canvas::blend(int x, int y, const Rgba& c, float coverage) {
    if (!contains(x, y)) return;
    float srcA = clamp01(c.a * coverage);
    if (srcA <= 0.0f) return;
    Rgba& dst = mPixels[static_cast<size_t>(y * mWidth + x)];
    float outA = srcA + dst.a * (1.0f - srcA);
    if (outA <= 0.0f) return;
    // Colours are weighted by alpha and divided by the result, since storage is not premultiplied.
    // Half-opaque white over opaque black gives 0.5 grey with alpha 1.
    float keep = dst.a * (1.0f - srcA);
    dst.r = (c.r * srcA + dst.r * keep) / outA;
    dst.g = (c.g * srcA + dst.g * keep) / outA;
    dst.b = (c.b * srcA + dst.b * keep) / outA;
    dst.a = outA;
}

void Canvas::stamp(const Canvas& other, int left, int top, float opacity) {
    for (int y = 0; y < other.height(); ++y)
        for (int x = 0; x < other.width(); ++x)
            blend(left + x, top + y, other.get(x, y), opacity);
}

void Canvas::multiplyAlpha(float factor) {
    for (Rgba& p : mPixels) p.a = clamp01(p.a * factor);
}

static sf::Uint8 toByte(float v) {
    return static_cast<sf::Uint8>(std::lround(clamp01(v) * 255.0f));
}

sf::Image Canvas::toImage() const {
    sf::Image image;
    image.create(static_cast<unsigned>(mWidth), static_cast<unsigned>(mHeight));
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            Rgba c = get(x, y);
            image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                           sf::Color(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)));
        }
    return image;
}

}  // namespace kit
