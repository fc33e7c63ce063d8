/*
 * Fades by changing only the alpha of mColor, which tints a one-pixel sprite stretched over the
 * window. FadeIn and FadeOut set the starting alpha and restart the clock; each Apply then
 * advances the fade before drawing.
 */
#include "Rendering/PostProcessing/Effects/CFader.h"

#include <cmath>

namespace pfx {
namespace effect {

namespace {
sf::Uint8 Opacity(float v, bool roundUp)
{
    if (v < 0.0f)
        return 0;
    if (v > 254.0f)
        return 255;
    return static_cast<sf::Uint8>(roundUp ? std::ceil(v) : std::floor(v));
}
}  // namespace

CFader::CFader(float duration, const sf::Color& color)
    : mDuration(duration), mElapsed(0.0f), mColor(color), mFadeMode(FADE_NONE)
{
    mImage.create(1, 1, sf::Color::White);
    mTexture.loadFromImage(mImage);
    mSprite.setTexture(mTexture, true);
}

void CFader::Init(PFX_TYPE::Type)
{
    mElapsed = 0.0f;
    mColor.a = 0;
    mImage.create(1, 1, sf::Color::White);
    mTexture.loadFromImage(mImage);
    mSprite.setTexture(mTexture, true);
    mFadeMode = FADE_NONE;
}

void CFader::FadeIn()
{
    if (mFadeMode == FADE_IN)
        return;
    mFadeMode = FADE_IN;
    mElapsed = 0.0f;
    mColor.a = 255;
}

void CFader::FadeOut()
{
    if (mFadeMode == FADE_OUT)
        return;
    mFadeMode = FADE_OUT;
    mElapsed = 0.0f;
    mColor.a = 0;
}

void CFader::Advance(float step)
{
    mElapsed += step;
    if (mFadeMode == FADE_NONE)
        return;
    // The end value is set outright, and a duration of 0 ends here before the division below.
    if (mElapsed >= mDuration) {
        mColor.a = mFadeMode == FADE_IN ? 0 : 255;
        mFadeMode = FADE_NONE;
        return;
    }
    // At 0.5 s of 2 s passed is 63.75: fading in gives 191.25, rounded up to 192, and fading out
    // gives 63.
    const float passed = 255.0f * mElapsed / mDuration;
    mColor.a = mFadeMode == FADE_IN ? Opacity(255.0f - passed, true) : Opacity(passed, false);
}

void CFader::Apply(PFX_TYPE::Type, float step)
{
    Advance(step);
    SetSpriteToScreen(mSprite);
    mSprite.setColor(mColor);
    DrawOnScreen(mSprite);
}

}  // namespace effect
}  // namespace pfx
