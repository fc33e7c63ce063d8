// Base of the full-screen post effects. The manager applies an effect in the
// frame's drawing pass while it is enabled; Init prepares it for a mode once
// (shaders or software resources), Apply draws it over the picture drawn so
// far. The screen copy and the shader loader are shared by all effects.
#pragma once

#include "Rendering/PostProcessing/PFX_TYPE.h"

#include <SFML/Graphics/BlendMode.hpp>
#include <memory>
#include <string>

namespace sf {
class RenderWindow;
class Shader;
class Sprite;
class Texture;
}  // namespace sf

namespace pfx {

class CPostFX
{
public:
    virtual void Init(PFX_TYPE::Type mode) = 0;
    virtual ~CPostFX() {}
    // step: the logic time since the previous drawn frame.
    virtual void Apply(PFX_TYPE::Type mode, float step) = 0;

    bool mEnabled = false;

    // The window's picture so far, copied into one texture kept for the run.
    static const sf::Texture& GetScreen();
    // Stretches the sprite over the whole window, in window pixels.
    static void SetSpriteToScreen(sf::Sprite& sprite);
    // A fragment shader from a data file; a file that does not load is
    // reported and leaves a shader that changes nothing.
    static std::unique_ptr<sf::Shader> LoadShader(const std::string& path);
    // Shader text is not compiled past this size.
    static const size_t MAX_SHADER_BYTES = 64 * 1024;
    // Why a shader's text is refused, empty when it is not: too large, or
    // holding a loop (or token pasting, which could build one), since a loop
    // that never ends would hold the graphics driver and the game with it
    // and nothing can stop it once drawn.
    static std::string RefusalOf(const std::string& source);
    // Draws in window pixels on the game's window; nothing without one.
    static void DrawOnScreen(const sf::Sprite& sprite, const sf::Shader* shader = nullptr,
                             const sf::BlendMode& blend = sf::BlendAlpha);
    static sf::RenderWindow* Window();
};

}  // namespace pfx
