// The size of one map unit (a tile) on screen at zoom 1. World sprites, the
// camera, the scene index and everything that turns map positions into pixels
// share it.
#pragma once

inline constexpr float kPixelsPerUnit = 64.0f;
