/*
 * Builds a frame and turns its centre from image pixels into an offset within the frame's
 * rectangle.
 */
#include "Rendering/Animations/SAnimationFrame.h"

const SAnimationFrame gNullFrame("NULL_ANIMATION", IntRect(), sf::Vector2f(0.0f, 0.0f), false, sf::Vector2i(0, 0));

SAnimationFrame::SAnimationFrame(const std::string& image, const IntRect& rect, const sf::Vector2f& center, bool flip,
                                 const sf::Vector2i& size)
    : image(image), rect(rect), center(center), size(size), flip(flip)
{
    if (center.x != 0.0f && center.y != 0.0f) {
        // With left 10, right 50 and centre x 20, the stored x is 10, or 30 when flipped.
        this->center.x = flip ? rect.right - center.x : center.x - rect.left;
        this->center.y = center.y - rect.top;
    }
}
