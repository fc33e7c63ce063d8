// The full-screen post effects by name and the mode they are drawn in. The
// effects are made and switched by the console's "toggle-fx"; the manager
// owns them. It sits in the drawing list in front of the world and behind the
// interface, so the enabled effects are drawn over each finished world picture,
// in name order, with the logic time since the previous frame. They are not
// drawn while the game is paused, but are while it is frozen.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Rendering/IDrawable.h"
#include "Rendering/PostProcessing/CPostFX.h"
#include "Rendering/PostProcessing/PFX_TYPE.h"
#include "Utils/CSingleton.h"

#include <map>
#include <memory>
#include <string>

namespace pfx {

class CPostProcessing : public CSingleton<CPostProcessing>, public IFrameListener, public IDrawable
{
public:
    static const int POSTFX_LAYER = 29;

    CPostProcessing();
    ~CPostProcessing() override;

    // A later effect of the same name replaces the earlier one.
    void RegisterEffect(const std::string& name, std::unique_ptr<CPostFX> effect);
    CPostFX* GetEffect(const std::string& name) const;
    // False when shaders are asked for and unavailable: the mode is stored
    // all the same and no effect is prepared; the caller picks another.
    bool SetType(PFX_TYPE::Type mode);
    PFX_TYPE::Type GetType() const { return mMode; }

    void FrameStarted(float step) override;
    bool FramesDuringPause(EPauseVariant variant) override;
    void Draw(sf::RenderWindow* window) override;

    // Whether the enabled effects are drawn now: a mode is set and the game
    // is not paused.
    bool Applies() const;

private:
    static bool RunsIn(EPauseVariant variant);

    PFX_TYPE::Type mMode;
    std::map<std::string, std::unique_ptr<CPostFX>> mEffects;
    float mPendingStep;
    CListenerRegistration mListening;
};

}  // namespace pfx
