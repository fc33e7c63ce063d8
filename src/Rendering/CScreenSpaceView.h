// For the length of one screen-space draw: the window shows its own pixels
// from (0, 0) at the top left, whatever the camera shows; the camera's view
// comes back when this goes out of scope.
#pragma once

#include <SFML/Graphics/View.hpp>

namespace sf {
class RenderWindow;
}

class CScreenSpaceView
{
public:
    explicit CScreenSpaceView(sf::RenderWindow& window);
    ~CScreenSpaceView();
    CScreenSpaceView(const CScreenSpaceView&) = delete;
    CScreenSpaceView& operator=(const CScreenSpaceView&) = delete;

private:
    sf::RenderWindow& mWindow;
    sf::View mSaved;
};
