// Shared by the drawing tests: generated test images, a window under the
// virtual display and a capture of what was drawn into it.
#pragma once

#include "../Support/ScratchDir.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace System {
namespace Resource {
class CImage;
}
}  // namespace System

// Writes a PNG of that size, each pixel from the function, and loads it through the cache.
System::Resource::CImage* MakeTestImage(const ScratchDir& dir, const std::string& name, unsigned width,
                                        unsigned height, const std::function<sf::Color(unsigned, unsigned)>& pixel);
System::Resource::CImage* MakeSolidImage(const ScratchDir& dir, const std::string& name, const sf::Color& color);

// The lines the action printed on standard error, as one string.
std::string CapturedStderr(const std::function<void()>& action);

// A 320 by 240 window that is also the game's window for the test; the
// configured video mode has its height, so clip rectangles flip against it.
class CWindowTest : public ::testing::Test
{
protected:
    static const unsigned kWidth = 320;
    static const unsigned kHeight = 240;

    void SetUp() override;
    void TearDown() override;
    // Clears to black, draws the drawing list's frame and reads the pixels back.
    sf::Image DrawAndCapture();
    sf::Image Capture();

    // Owned by the game, which deletes it at TearDown.
    sf::RenderWindow* mWindow = nullptr;
    ScratchDir mDir;
};
