// Opens and closes a fullscreen window. The game runs this as a child process
// and allows fullscreen only when it ends with status 0, so a crash inside the
// window library ends only the probe.
#include <SFML/Graphics/RenderWindow.hpp>
#include <unistd.h>

int main()
{
    // Only a mode the display lists, in its own depth: for any other the window
    // library takes the first listed mode, whose depth may be one the display
    // lacks, and the X server refuses that window.
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    sf::VideoMode mode(800, 600, desktop.bitsPerPixel);
    if (!mode.isValid())
        mode = desktop;
    const char* title = "Tarnwick Game";
    sf::ContextSettings settings(24, 8, 0);
    auto* window = new sf::RenderWindow(mode, title, sf::Style::Fullscreen, settings);
    window->close();
    delete window;
    _exit(0);
}
