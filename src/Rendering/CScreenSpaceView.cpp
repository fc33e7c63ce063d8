/*
 * Saves the window's current view before replacing it; an 800x600 window gets a view centred on
 * (400, 300).
 */
#include "Rendering/CScreenSpaceView.h"

#include <SFML/Graphics/RenderWindow.hpp>

CScreenSpaceView::CScreenSpaceView(sf::RenderWindow& window) : mWindow(window), mSaved(window.getView())
{
    const sf::Vector2f size(window.getSize());
    mWindow.setView(sf::View(size * 0.5f, size));
}

CScreenSpaceView::~CScreenSpaceView()
{
    mWindow.setView(mSaved);
}
