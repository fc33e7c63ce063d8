// "light": the picture darkens towards the edges of the view, as if lit by a
// lamp in the middle: a shader, or a multiplied darkening image in software.
#pragma once

#include "Rendering/PostProcessing/CPostFX.h"
#include "Utils/Memory/CSafePtr.h"

#include <SFML/Graphics/Sprite.hpp>
#include <memory>

namespace System {
namespace Resource {
class CImage;
}
}  // namespace System

namespace pfx {
namespace effect {

class CLight : public CPostFX
{
public:
    CLight();
    ~CLight() override;
    void Init(PFX_TYPE::Type mode) override;
    void Apply(PFX_TYPE::Type mode, float step) override;

private:
    bool mShaderReady;
    bool mSoftwareReady;
    std::unique_ptr<sf::Shader> mShader;
    sf::Sprite mSprite;
    // The darkening image; the cache keeps it, and may drop it.
    Memory::CSafePtr<System::Resource::CImage> mImage;
};

}  // namespace effect
}  // namespace pfx
