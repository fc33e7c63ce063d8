// "fade": a rectangle of one colour over the whole view whose opacity runs
// from opaque to clear (fade in) or back (fade out) over the duration; after
// a fade the last opacity stays.
#pragma once

#include "Rendering/PostProcessing/CPostFX.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <cstdint>

namespace pfx {
namespace effect {

class CFader : public CPostFX
{
public:
    enum EFadeMode
    {
        FADE_NONE = 0,
        FADE_IN = 1,
        FADE_OUT = 2
    };

    CFader(float duration, const sf::Color& color);
    void Init(PFX_TYPE::Type mode) override;
    void Apply(PFX_TYPE::Type mode, float step) override;

    // Starts a fade unless that one is already running.
    void FadeIn();
    void FadeOut();

    float mDuration;
    float mElapsed;
    sf::Color mColor;
    int32_t mFadeMode;

private:
    void Advance(float step);

    // One white pixel, stretched over the view and coloured.
    sf::Image mImage;
    sf::Texture mTexture;
    sf::Sprite mSprite;
};

}  // namespace effect
}  // namespace pfx
