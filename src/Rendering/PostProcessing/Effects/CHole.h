// "hole": a screen sprite that shows once the delay has passed. It is never
// given an image, and a sprite without one is not drawn: nothing shows yet.
#pragma once

#include "Rendering/PostProcessing/CPostFX.h"

#include <memory>

class CHudSprite;

namespace pfx {
namespace effect {

class CHole : public CPostFX
{
public:
    explicit CHole(float delay);
    ~CHole() override;
    void Init(PFX_TYPE::Type) override {}
    void Apply(PFX_TYPE::Type mode, float step) override;

    float GetTimer() const { return mTimer; }

private:
    // Drawn by the effect itself, outside the drawing list.
    std::unique_ptr<CHudSprite> mSprite;
    float mTimer;
    float mDelay;
};

}  // namespace effect
}  // namespace pfx
