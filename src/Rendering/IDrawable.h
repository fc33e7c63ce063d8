// Anything the drawing list draws each frame. The manager writes the layer and
// slot; deleting a registered drawable by any path takes it off its layer.
#pragma once

namespace sf {
class RenderWindow;
}

class IDrawable
{
public:
    IDrawable() {}
    virtual ~IDrawable();
    IDrawable(const IDrawable&) = delete;
    IDrawable& operator=(const IDrawable&) = delete;

    virtual void Draw(sf::RenderWindow* window) = 0;

    // -1 while not registered.
    int GetZIndex() const { return mLayer; }
    int GetSlot() const { return mSlot; }

    // Owners switch it directly; a hidden drawable keeps its place in its layer.
    bool mVisible = true;

private:
    friend class CDrawableManager;
    int mSlot = -1;
    int mLayer = -1;
};
