#include "Rendering/PostProcessing/Effects/CHole.h"

#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"

namespace pfx {
namespace effect {

CHole::CHole(float delay) : mSprite(std::make_unique<CHudSprite>()), mTimer(0.0f), mDelay(delay) {}

CHole::~CHole() = default;

void CHole::Apply(PFX_TYPE::Type, float step)
{
    mTimer += step;
    // Without an image the sprite would be a white square in the corner.
    if (mTimer > mDelay && mSprite->GetSFSprite()->GetImage())
        mSprite->Draw(Window());
}

}  // namespace effect
}  // namespace pfx
