// The OpenGL clipping shared by world and screen sprites: a scissor box from a
// window-pixel clip rectangle and clip plane 0. Both are switched on only for
// one drawable's draw.
#pragma once

namespace sf {
class RenderWindow;
}

// OpenGL window coordinates: the origin at the bottom left.
struct SScissorBox
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The rectangle is in window pixels from the top left; the flip uses the
// window height of the configured video mode, read now.
SScissorBox ScissorBoxFromClipRect(int left, int top, int right, int bottom);

// Either may be null. The plane equation is taken in the coordinates of the
// window's current view.
void BeginClipping(sf::RenderWindow& window, const double* plane, const SScissorBox* box);
// Switches both off, whether or not they were on.
void EndClipping();
