// "colorize": the whole picture multiplied by one colour, by a shader or by
// drawing the screen's copy over itself with the colour.
#pragma once

#include "Rendering/PostProcessing/CPostFX.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <memory>

namespace pfx {
namespace effect {

class CColorize : public CPostFX
{
public:
    explicit CColorize(const sf::Color& color);
    ~CColorize() override;
    void Init(PFX_TYPE::Type mode) override;
    void Apply(PFX_TYPE::Type mode, float step) override;

    sf::Color mColor;

private:
    std::unique_ptr<sf::Shader> mShader;
    sf::Sprite mSprite;
    bool mShaderReady;
};

}  // namespace effect
}  // namespace pfx
