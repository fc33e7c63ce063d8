// The sprite chores every widget shares: making a sprite on first use and
// giving it a cached image, laying it over a rectangle, and ending it. Free
// functions, used by the widgets that own the sprites.
#pragma once

#include "Utils/Rect.h"

#include <SFML/System/Vector2.hpp>
#include <string>

class CHudSprite;
class IDrawable;

namespace GUI {

// Makes the sprite in that layer when there is none; an image the cache
// cannot give leaves the sprite's image as it was.
void SetSpriteImage(CHudSprite*& sprite, int layer, const std::string& path);
// Shows the sprite stretched over the rectangle and clipped, or hides it. A
// sprite without an image stays hidden. Null is ignored.
void PlaceSprite(CHudSprite* sprite, bool visible, const sf::Vector2f& position, const sf::Vector2f& size,
                 const Rect<float>& clip);
// A slot's icon: shown with the widget, centred on the rectangle, stretched
// over it and clipped; without an image it is only shown or hidden. Null is
// ignored.
void PlaceIcon(CHudSprite* icon, bool visible, const sf::Vector2f& position, const sf::Vector2f& size,
               const Rect<float>& clip);
// Hands a drawable back to the drawing list when there is one.
void DestroyWidgetDrawable(IDrawable* drawable);

}  // namespace GUI
