#include "Rendering/CDrawableManager.h"

#include <cstdio>

CDrawableManager::CDrawableManager()
{
    fprintf(stderr, "CDrawableManager::CDrawableManager()\n");
}

void CDrawableManager::DrawFrame(sf::RenderWindow*) {}
