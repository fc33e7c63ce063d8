// A rectangle by its edges (left, top, right, bottom), the form every rule of
// the game uses. SFML's (left, top, width, height) appears only where drawing
// code converts to it.
#pragma once

template <typename T>
struct Rect
{
    T left = 0;
    T top = 0;
    T right = 0;
    T bottom = 0;

    bool operator==(const Rect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const Rect& other) const { return !(*this == other); }
};

typedef Rect<int> IntRect;
