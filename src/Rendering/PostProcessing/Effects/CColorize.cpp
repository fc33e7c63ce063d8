/*
 * Tints the picture drawn so far by copying the screen and drawing the copy back over it. Init
 * loads the shader for shader mode only; software mode needs no preparation and uses the sprite's
 * own colour.
 */
#include "Rendering/PostProcessing/Effects/CColorize.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/Shader.hpp>

namespace pfx {
namespace effect {

namespace {
const char* const kShader = "data/effects/postfx/colorize.sfx";
}

CColorize::CColorize(const sf::Color& color) : mColor(color), mShaderReady(false) {}

CColorize::~CColorize() = default;

void CColorize::Init(PFX_TYPE::Type mode)
{
    if (mode != PFX_TYPE::SHADERS || mShaderReady)
        return;
    mShader = LoadShader(kShader);
    mShader->setUniform("framebuffer", sf::Shader::CurrentTexture);
    mShaderReady = true;
}

void CColorize::Apply(PFX_TYPE::Type mode, float)
{
    if (mode == PFX_TYPE::SHADERS && mShader) {
        mShader->setUniform("color", sf::Glsl::Vec3(mColor.r / 255.0f, mColor.g / 255.0f, mColor.b / 255.0f));
        DrawOnScreen(sf::Sprite(GetScreen()), mShader.get());
    } else if (mode == PFX_TYPE::SOFTWARE) {
        // Resetting the rectangle makes it follow the copy's size after a window resize;
        // SetSpriteToScreen computes its scale from it.
        mSprite.setTexture(GetScreen(), true);
        SetSpriteToScreen(mSprite);
        mSprite.setColor(mColor);
        DrawOnScreen(mSprite);
    }
}

}  // namespace effect
}  // namespace pfx
