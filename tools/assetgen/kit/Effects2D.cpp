/*
 * Works over a whole canvas pixel by pixel, or repeats a drawing callback around a tile. The
 * outline reads from a copy while it writes; the vignette and the cloudy field need none, as each
 * result depends on its own pixel or position alone.
 */
#include "kit/Effects2D.h"

#include <algorithm>
#include <cmath>

#include "kit/Noise.h"

namespace kit {

void outlineSilhouette(Canvas& canvas, Rgba colour, float threshold) {
    // Without this copy, freshly drawn outline pixels would count as silhouette and the ring would
    // keep growing.
    Canvas source = canvas;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            if (source.get(x, y).a >= threshold) continue;
            float nearest = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (source.contains(x + dx, y + dy))
                        nearest = std::max(nearest, source.get(x + dx, y + dy).a);
            if (nearest >= threshold) canvas.blend(x, y, colour, nearest);
        }
}

void drawWrapped(int tileWidth, int tileHeight, const std::function<void(float, float)>& draw) {
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            draw(static_cast<float>(ox * tileWidth), static_cast<float>(oy * tileHeight));
}

void vignette(Canvas& canvas, float strength) {
    float cx = canvas.width() * 0.5f, cy = canvas.height() * 0.5f;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
            // Divided by the square root of 2, so d is 1 in the corners. Mid-side d * d is 0.5,
            // half the darkening.
            float d = std::sqrt(dx * dx + dy * dy) / 1.41421356f;
            Rgba c = canvas.get(x, y);
            Rgba dark = shade(c, -strength * d * d);
            canvas.set(x, y, dark);
        }
}

void cloudyField(Canvas& canvas, Rgba dark, Rgba light, float period, std::uint32_t seed, float strength) {
    fillField(canvas, [&](float x, float y) {
        // The huge period means the noise does not repeat within a picture.
        float n = fractalNoise(x / period, y / period, 1 << 20, 5, seed);
        return mix(dark, light, n * strength);
    });
}

}  // namespace kit
