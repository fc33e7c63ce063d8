/*
 * Lays out animation strips as rows of equal cells, describes the cells as text and paints them
 * into one canvas. The text and the picture both place a frame at its column times the width and
 * its row times the height, so the two must change together.
 */
#include "kit/SpriteSheet.h"

#include <algorithm>

namespace kit {

int SheetLayout::columns() const {
    // Starting at 1 keeps the sheet at least one cell wide even without strips.
    int most = 1;
    for (const Strip& s : strips) most = std::max(most, s.frames);
    return most;
}

std::string SheetLayout::atlasText() const {
    std::string text = "# left top width height; one line per frame, index from 0\n";
    int index = 0;
    for (size_t row = 0; row < strips.size(); ++row) {
        const Strip& s = strips[row];
        // The index runs on across strips: 8 frames followed by 6 are listed as 0-7 and 8-13.
        text += "# " + s.name + ": indices " + std::to_string(index) + "-" +
                std::to_string(index + s.frames - 1) + "\n";
        for (int f = 0; f < s.frames; ++f, ++index)
            text += std::to_string(f * frameWidth) + " " + std::to_string(row * frameHeight) + " " +
                    std::to_string(frameWidth) + " " + std::to_string(frameHeight) + "\n";
    }
    return text;
}

Canvas renderSheet(const SheetLayout& layout, const FramePainter& draw) {
    Canvas sheet(layout.width(), layout.height());
    for (size_t row = 0; row < layout.strips.size(); ++row)
        for (int f = 0; f < layout.strips[row].frames; ++f) {
            // Each frame gets its own canvas, so the painter works in coordinates local to the
            // cell. Its frame index restarts at 0 for each strip, unlike the atlas index.
            Canvas frame(layout.frameWidth, layout.frameHeight);
            draw(frame, static_cast<int>(row), f, layout.strips[row].frames);
            sheet.stamp(frame, f * layout.frameWidth, static_cast<int>(row) * layout.frameHeight);
        }
    return sheet;
}

}  // namespace kit
