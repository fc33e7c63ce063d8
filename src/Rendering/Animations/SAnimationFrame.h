// One frame of an animation: which image (or part of one) to show and how.
#pragma once

#include "Utils/Rect.h"

#include <SFML/System/Vector2.hpp>
#include <string>

struct SAnimationFrame
{
    // The centre comes in image pixels; when both coordinates are non-zero it
    // is stored relative to the frame (from the right edge for a flipped one,
    // so the origin mirrors with the picture).
    SAnimationFrame(const std::string& image, const IntRect& rect, const sf::Vector2f& center, bool flip,
                    const sf::Vector2i& size);

    std::string image;     // resource name, fetched when drawn
    IntRect rect;          // image pixels; all 0 is the whole image
    sf::Vector2f center;   // (0, 0): none given
    sf::Vector2i size;     // drawing size in 64ths of the sprite's scale; (0, 0): none
    bool flip;             // mirrored left to right
};

// What an animation without frames plays.
extern const SAnimationFrame gNullFrame;
