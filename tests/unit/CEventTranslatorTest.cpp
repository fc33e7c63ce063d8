#include "CEventTranslator.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(out.Axis, 6);
    EXPECT_FLOAT_EQ(out.Position, 50.0f);
    EXPECT_FALSE(CEventTranslator::Translate(sf::Event::JoystickMoveEvent{2, sf::Joystick::PovY, 50.0f}, out));
    EXPECT_FALSE(CEventTranslator::Translate(sf::Event::JoystickMoveEvent{3, sf::Joystick::X, 50.0f}, out));
}
