// The request a desktop sends when the player closes a window, for tests of
// what the game does with it. Apart from the tests' batches: X11's macros
// (None, Bool, Status) would reach every file joined after it.
#pragma once

namespace sf {
class Window;
}

// Sends the window WM_DELETE_WINDOW through a connection of its own and waits
// until the display has it; the window reads it with its next events. False
// without a display.
bool SendCloseRequest(const sf::Window& window);
