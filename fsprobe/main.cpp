// Opens and closes a fullscreen window. The game runs this as a child process
// and allows fullscreen only when it ends with status 0, so a crash inside the
// window library ends only the probe.
#include <SFML/Graphics/RenderWindow.hpp>
#include <unistd.h>

int main()
{
    // In the display's own depth: a deeper one makes the X server refuse the window.
    sf::VideoMode mode(800, 600, sf::VideoMode::getDesktopMode().bitsPerPixel);
    const char* title = "Tarnwick Game";
    sf::ContextSettings settings(24, 8, 0);
    auto* window = new sf::RenderWindow(mode, title, sf::Style::Fullscreen, settings);
    window->close();
    delete window;
    _exit(0);
}
