/*
 * Converts SFML input events into the game's own event structures and key codes. Each Translate
 * fills the output and returns whether the event is to be used; on false the output must be
 * ignored, as it may be partly filled or untouched. Key codes are mapped by offset within three
 * runs, letters, digits and special keys, and the reverse mapping uses the same bases, so a change
 * to one direction needs the same change in the other.
 */
#include "CEventTranslator.h"

#include <cmath>

namespace {
const int kFirstLetterCode = KeyCodes::FirstLetter;
const int kFirstDigitCode = KeyCodes::FirstDigit;
// SFML 2.5 keeps the special keys in the stored order, Escape to Pause.
const int kFirstSpecialCode = KeyCodes::Escape;
}

// Relies on each run being consecutive in SFML's enumeration: C lies 2 after A and becomes
// kFirstLetterCode + 2. Unknown is -1 in SFML, falls outside every run and gives UNKNOWN_KEY.
int CEventTranslator::TranslateKey(sf::Keyboard::Key key)
{
    const int k = static_cast<int>(key);
    if (k >= sf::Keyboard::A && k <= sf::Keyboard::Z)
        return kFirstLetterCode + (k - sf::Keyboard::A);
    if (k >= sf::Keyboard::Num0 && k <= sf::Keyboard::Num9)
        return kFirstDigitCode + (k - sf::Keyboard::Num0);
    if (k >= sf::Keyboard::Escape && k <= sf::Keyboard::Pause)
        return kFirstSpecialCode + (k - sf::Keyboard::Escape);
    return UNKNOWN_KEY;
}

// The inverse of TranslateKey: kFirstDigitCode + 7 gives Num7, and a code outside the three runs
// gives Unknown.
sf::Keyboard::Key CEventTranslator::KeyFromCode(int code)
{
    if (code >= kFirstLetterCode && code <= kFirstLetterCode + (sf::Keyboard::Z - sf::Keyboard::A))
        return static_cast<sf::Keyboard::Key>(sf::Keyboard::A + (code - kFirstLetterCode));
    if (code >= kFirstDigitCode && code <= kFirstDigitCode + (sf::Keyboard::Num9 - sf::Keyboard::Num0))
        return static_cast<sf::Keyboard::Key>(sf::Keyboard::Num0 + (code - kFirstDigitCode));
    if (code >= kFirstSpecialCode && code <= kFirstSpecialCode + (sf::Keyboard::Pause - sf::Keyboard::Escape))
        return static_cast<sf::Keyboard::Key>(sf::Keyboard::Escape + (code - kFirstSpecialCode));
    return sf::Keyboard::Unknown;
}

bool CEventTranslator::Translate(const sf::Event::KeyEvent& in, SKeyEvent& out)
{
    // The fields are written even for an unknown key; only the return value tells it apart.
    out.Code = TranslateKey(in.code);
    out.Alt = in.alt;
    out.Control = in.control;
    out.Shift = in.shift;
    return out.Code != UNKNOWN_KEY;
}

bool CEventTranslator::Translate(const sf::Event::MouseButtonEvent& in, SMouseButtonEvent& out)
{
    // The button keeps SFML's numbering, in which left is 0 and right is 1.
    out.Button = static_cast<int>(in.button);
    out.X = in.x;
    out.Y = in.y;
    return true;
}

bool CEventTranslator::Translate(const sf::Event::MouseMoveEvent& in, SMouseMoveEvent& out)
{
    out.X = in.x;
    out.Y = in.y;
    return true;
}

bool CEventTranslator::Translate(const sf::Event::MouseWheelScrollEvent& in, SMouseWheelEvent& out)
{
    // Sideways scrolling is dropped, as the output has a single Delta with no direction.
    if (in.wheel != sf::Mouse::VerticalWheel)
        return false;
    // Rounded to whole notches, halves away from zero: 0.5 gives 1, -1.5 gives -2, and 0.4 gives
    // 0, which is dropped. Fractions are not carried over to the next event.
    out.Delta = static_cast<int>(std::lround(in.delta));
    return out.Delta != 0;
}

bool CEventTranslator::Translate(const sf::Event::JoystickButtonEvent& in, SJoyButtonEvent& out)
{
    // Ids from MAX_JOYSTICKS up are refused, so receivers see only ids below it.
    if (in.joystickId >= MAX_JOYSTICKS)
        return false;
    out.JoystickId = in.joystickId;
    out.Button = in.button;
    return true;
}

bool CEventTranslator::Translate(const sf::Event::JoystickMoveEvent& in, SJoyMoveEvent& out)
{
    if (in.joystickId >= MAX_JOYSTICKS)
        return false;
    // SFML 2 splits the hat into two axes; the stored numbering has one POV axis.
    if (in.axis == sf::Joystick::PovY)
        return false;
    out.JoystickId = in.joystickId;
    out.Axis = static_cast<int>(in.axis);
    // Passed on in SFML's range of -100 to 100, with no dead zone applied.
    out.Position = in.position;
    return true;
}
