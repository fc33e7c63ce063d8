// Opens and closes a fullscreen window. The game runs this as a child process
// and allows fullscreen only when it ends with status 0, so a crash inside the
// window library ends only the probe.
#include <SFML/Graphics/RenderWindow.hpp>
#include <unistd.h>

int main()
{
    sf::VideoMode mode(800, 600, 32);
    const char* title = "Tarnwick Game";
    sf::ContextSettings settings(24, 8, 0);
    auto* window = new sf::RenderWindow(mode, title, sf::Style::Fullscreen, settings);
    window->close();
    delete window;
    _exit(0);
}
