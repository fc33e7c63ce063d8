/*
 * Darkens the picture in one of two ways: a shader run over a sprite of the screen, or an image
 * multiplied onto it. Init fetches what its mode needs, once per mode, and Apply draws with it, so
 * a mode shows nothing until Init has run for it.
 */
#include "Rendering/PostProcessing/Effects/CLight.h"

#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"

#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace pfx {
namespace effect {

namespace {
const char* const kShader = "data/effects/postfx/darken.sfx";
const char* const kImage = "data/effects/postfx/darken.png";
}  // namespace

CLight::CLight() : mShaderReady(false), mSoftwareReady(false) {}

CLight::~CLight() = default;

void CLight::Init(PFX_TYPE::Type mode)
{
    if (mode == PFX_TYPE::SHADERS && !mShaderReady) {
        mShader = LoadShader(kShader);
        mShader->setUniform("framebuffer", sf::Shader::CurrentTexture);
        mShaderReady = true;
    } else if (mode == PFX_TYPE::SOFTWARE && !mSoftwareReady) {
        mImage = System::Resource::CResourceManager::GetSingleton()->GetImage(kImage);
        mSoftwareReady = true;
    }
}

void CLight::Apply(PFX_TYPE::Type mode, float)
{
    if (mode == PFX_TYPE::SHADERS && mShader) {
        sf::Sprite screen(GetScreen());
        DrawOnScreen(screen, mShader.get());
    } else if (mode == PFX_TYPE::SOFTWARE) {
        System::Resource::CImage* image = mImage;
        // The safe pointer reads null once the cache drops the image, and a texture may fail to be
        // made; the pass is then left out.
        if (!image || !image->GetTexture())
            return;
        mSprite.setTexture(*image->GetTexture(), true);
        SetSpriteToScreen(mSprite);
        // Multiplying keeps the screen where the image is white and blackens it where the image is
        // black.
        DrawOnScreen(mSprite, nullptr, sf::BlendMultiply);
    }
}

}  // namespace effect
}  // namespace pfx
