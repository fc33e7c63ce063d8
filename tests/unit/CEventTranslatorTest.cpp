/*
 * Holds the event translator to its numbering and its refusals through static calls alone, with no
 * window or device. Keys go to an integer code and back; wheel and joystick events fill an out
 * record when accepted and return false when refused. The first test pins single codes by hand,
 * while the last walks the whole key range to find gaps and clashes.
 */
#include "CEventTranslator.h"

#include <gtest/gtest.h>
#include <set>

TEST(CEventTranslator, KeysMapToTheStoredNumbering)
{
    const struct
    {
        sf::Keyboard::Key key;
        int code;
    } cases[] = {
        {sf::Keyboard::A, 'a'},          {sf::Keyboard::Z, 'z'},
        {sf::Keyboard::Num0, '0'},       {sf::Keyboard::Num9, '9'},
        {sf::Keyboard::Escape, 256},     {sf::Keyboard::LControl, 257},
        {sf::Keyboard::Space, 277},      {sf::Keyboard::F1, 305},
        {sf::Keyboard::F12, 316},        {sf::Keyboard::Pause, 320},
        {sf::Keyboard::Unknown, CEventTranslator::UNKNOWN_KEY},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CEventTranslator::TranslateKey(c.key), c.code) << "SFML key " << c.key;
}

TEST(CEventTranslator, OnlyTheVerticalWheelCounts)
{
    SMouseWheelEvent out;
    EXPECT_TRUE(CEventTranslator::Translate(sf::Event::MouseWheelScrollEvent{sf::Mouse::VerticalWheel, -1.0f, 5, 6}, out));
    EXPECT_EQ(out.Delta, -1);
    EXPECT_FALSE(CEventTranslator::Translate(sf::Event::MouseWheelScrollEvent{sf::Mouse::HorizontalWheel, 1.0f, 5, 6}, out));
}

TEST(CEventTranslator, JoystickAxesKeepTheOneHatAxis)
{
    SJoyMoveEvent out;
    EXPECT_TRUE(CEventTranslator::Translate(sf::Event::JoystickMoveEvent{2, sf::Joystick::PovX, 50.0f}, out));
    // SFML numbers X, Y, Z, R, U and V from 0 to 5, so PovX is 6 and the axis number passes
    // through unchanged.
    EXPECT_EQ(out.Axis, 6);
    EXPECT_FLOAT_EQ(out.Position, 50.0f);
    EXPECT_FALSE(CEventTranslator::Translate(sf::Event::JoystickMoveEvent{2, sf::Joystick::PovY, 50.0f}, out));
    EXPECT_FALSE(CEventTranslator::Translate(sf::Event::JoystickMoveEvent{3, sf::Joystick::X, 50.0f}, out));
}

TEST(CEventTranslator, EveryMappedKeyTranslatesToItsCodeAndBack)
{
    std::set<int> codes;
    for (int k = sf::Keyboard::A; k <= sf::Keyboard::Pause; ++k) {
        const auto key = static_cast<sf::Keyboard::Key>(k);
        const int code = CEventTranslator::TranslateKey(key);
        ASSERT_NE(code, CEventTranslator::UNKNOWN_KEY) << "SFML key " << k;
        EXPECT_TRUE((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') || (code >= 256 && code <= 320))
            << "SFML key " << k << " gave " << code;
        EXPECT_EQ(CEventTranslator::KeyFromCode(code), key) << "code " << code;
        codes.insert(code);
    }
    // The three ranges are filled exactly: 26 letters, 10 digits and the 65 codes from 256 to 320
    // make 101.
    EXPECT_EQ(codes.size(), 101u);  // no two keys share a code
    // Most of these sit just outside a range: 96 and 123 beside the letters, 47 and 58 beside the
    // digits, 255 and 321 beside the rest.
    for (int code : {-1, 0, 96, 123, 47, 58, 255, 321, 600})
        EXPECT_EQ(CEventTranslator::KeyFromCode(code), sf::Keyboard::Unknown) << "code " << code;
    EXPECT_EQ(CEventTranslator::TranslateKey(sf::Keyboard::KeyCount), CEventTranslator::UNKNOWN_KEY);
}
