// The layered drawing list. For now it draws nothing.
#pragma once

#include "Utils/CSingleton.h"

namespace sf {
class RenderWindow;
}

class CDrawableManager : public CSingleton<CDrawableManager>
{
public:
    CDrawableManager();
    // Draws every visible drawable, back to front; null means the game's window.
    void DrawFrame(sf::RenderWindow* window = nullptr);
};
