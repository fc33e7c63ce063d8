// The boundary between SFML 2.5 events and the game's own event records: key
// codes are renumbered into the stored numbering; unknown keys and joysticks
// with an id of 3 or more are dropped here and never reach a listener.
#pragma once

#include "GameEvents.h"
#include "Utils/KeyCodes.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

class CEventTranslator
{
public:
    static constexpr int UNKNOWN_KEY = KeyCodes::Unknown;
    static constexpr unsigned MAX_JOYSTICKS = 3;

    // The stored key code of an SFML key, or UNKNOWN_KEY.
    static int TranslateKey(sf::Keyboard::Key key);
    // The SFML key of a stored key code, sf::Keyboard::Unknown when none has it.
    static sf::Keyboard::Key KeyFromCode(int code);

    static bool Translate(const sf::Event::KeyEvent& in, SKeyEvent& out);
    static bool Translate(const sf::Event::MouseButtonEvent& in, SMouseButtonEvent& out);
    static bool Translate(const sf::Event::MouseMoveEvent& in, SMouseMoveEvent& out);
    // Only the vertical wheel counts.
    static bool Translate(const sf::Event::MouseWheelScrollEvent& in, SMouseWheelEvent& out);
    static bool Translate(const sf::Event::JoystickButtonEvent& in, SJoyButtonEvent& out);
    static bool Translate(const sf::Event::JoystickMoveEvent& in, SJoyMoveEvent& out);
};
