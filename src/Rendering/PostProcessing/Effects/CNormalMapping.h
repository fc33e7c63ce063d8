// "nm", the experiment: a coloured light that circles over the picture,
// lighting it as if the picture were its own normal map. Shaders only.
#pragma once

#include "Rendering/PostProcessing/CPostFX.h"

#include <SFML/Graphics/Color.hpp>
#include <memory>

namespace pfx {
namespace effect {

class CNormalMapping : public CPostFX
{
public:
    CNormalMapping(const sf::Color& lightColor, float x, float y);
    ~CNormalMapping() override;
    void Init(PFX_TYPE::Type mode) override;
    void Apply(PFX_TYPE::Type mode, float step) override;

private:
    std::unique_ptr<sf::Shader> mShader;
    sf::Color mLightColor;
    float mLightX;
    float mLightY;
    bool mShaderReady;
};

}  // namespace effect
}  // namespace pfx
