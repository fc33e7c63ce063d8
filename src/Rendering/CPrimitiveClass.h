// A named style of debug shapes: their colour and default lifetime. Made and
// owned by the debug-shape drawer; callers may change the class they get.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <string>

class CPrimitiveClass
{
public:
    explicit CPrimitiveClass(const std::string& name) : mName(name), mColor(), mLifetime(0.5f) {}

    std::string mName;
    sf::Color mColor;  // opaque black until set
    float mLifetime;   // seconds
};
