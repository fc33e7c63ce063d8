/*
 * Runs a lighting shader over a sprite of the screen, with a light that moves round a circle of
 * radius 1. Init loads the shader once and sets its starting uniforms; Apply advances the shared
 * angle, then sends the light's position and the window size before drawing.
 */
#include "Rendering/PostProcessing/Effects/CNormalMapping.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <cmath>

namespace pfx {
namespace effect {

namespace {
const char* const kShader = "data/effects/postfx/normalmapping.sfx";
const float kLightHeight = 5.1f;
// One angle for the whole program, as the light circles the same for every effect.
float gsAngle = 0.0f;
}  // namespace

CNormalMapping::CNormalMapping(const sf::Color& lightColor, float x, float y)
    : mLightColor(lightColor), mLightX(x), mLightY(y), mShaderReady(false)
{
}

CNormalMapping::~CNormalMapping() = default;

void CNormalMapping::Init(PFX_TYPE::Type mode)
{
    if (mode != PFX_TYPE::SHADERS || mShaderReady)
        return;
    mShader = LoadShader(kShader);
    mShader->setUniform("image", sf::Shader::CurrentTexture);
    // Channels go from 0..255 to 0..1, so 51 becomes 0.2; the colour's own alpha is not used.
    mShader->setUniform("lcolor", sf::Glsl::Vec4(mLightColor.r / 255.0f, mLightColor.g / 255.0f,
                                                 mLightColor.b / 255.0f, 1.0f));
    mShader->setUniform("lpos", sf::Glsl::Vec3(mLightX, mLightY, kLightHeight));
    mShaderReady = true;
}

void CNormalMapping::Apply(PFX_TYPE::Type mode, float step)
{
    // Advanced before the checks, so the angle moves on even when nothing is drawn.
    gsAngle += step;
    sf::RenderWindow* window = Window();
    if (mode != PFX_TYPE::SHADERS || !mShader || !window)
        return;
    const sf::Vector2u size = window->getSize();
    // Replaces the position set by Init: angle 0 gives (0, 1), a quarter turn (1, 0).
    mShader->setUniform("lpos", sf::Glsl::Vec3(std::sin(gsAngle), std::cos(gsAngle), kLightHeight));
    mShader->setUniform("tSize", sf::Glsl::Vec2(static_cast<float>(size.x), static_cast<float>(size.y)));
    DrawOnScreen(sf::Sprite(GetScreen()), mShader.get());
}

}  // namespace effect
}  // namespace pfx
