// A float RGBA picture that shapes are painted into; converts to sf::Image at the end.
#pragma once

#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "kit/Color.h"

namespace kit {

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }

    Rgba get(int x, int y) const;
    void set(int x, int y, const Rgba& c);
    // Source-over compositing of c, weighted by coverage (0..1).
    void blend(int x, int y, const Rgba& c, float coverage = 1.0f);
    // Draws another canvas on top at an offset, with an overall opacity.
    void stamp(const Canvas& other, int left, int top, float opacity = 1.0f);
    void multiplyAlpha(float factor);

    sf::Image toImage() const;

private:
    int mWidth, mHeight;
    std::vector<Rgba> mPixels;  // straight (not premultiplied) alpha
};

}  // namespace kit
