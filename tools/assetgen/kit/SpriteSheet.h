// Sheets of equal frames, one row per animation, and their ".atlas" text
// (one "left top width height" line per frame, row by row).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/Canvas.h"

namespace kit {

struct Strip {
    std::string name;
    int frames;
};

struct SheetLayout {
    int frameWidth, frameHeight;
    std::vector<Strip> strips;

    int columns() const;
    int width() const { return columns() * frameWidth; }
    int height() const { return static_cast<int>(strips.size()) * frameHeight; }
    std::string atlasText() const;
};

// draw(frame canvas, strip index, frame index, frames in strip) paints one frame.
using FramePainter = std::function<void(Canvas&, int, int, int)>;
Canvas renderSheet(const SheetLayout& layout, const FramePainter& draw);

}  // namespace kit
