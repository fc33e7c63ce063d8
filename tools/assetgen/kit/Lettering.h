// A small stroke alphabet for words drawn into pictures: capitals as strokes
// of round-capped lines on a 4 x 6 grid, turned into one signed-distance shape.
#pragma once

#include <string>

#include "kit/Shapes.h"

namespace kit {

// The words centred on a point; unit is the grid step in pixels, stroke the
// lines' half width. Letters the alphabet lacks are left out as spaces.
Sdf lettering(const std::string& words, Vec2 centre, float unit, float stroke);
// The box the words fill, strokes included.
Box letteringBounds(const std::string& words, Vec2 centre, float unit, float stroke);

}  // namespace kit
