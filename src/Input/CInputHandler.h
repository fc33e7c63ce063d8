// The one object that reads each player's actual control scheme every logic
// step and turns its actions into calls on the player's controller: walking,
// turning, strafing, absolute walking, the walk target, mouse look, ability
// keys, item switching, the option chooser and the mouse-cast ring. A singleton.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Utils/CSingleton.h"

#include <SFML/System/Vector2.hpp>

class CPlayerController;
namespace System {
namespace Input {
class CBindManager;
}
}

class CInputHandler : public CSingleton<CInputHandler>, public IFrameListener
{
public:
    // Window pixels to world pixels: divided by the zoom, shifted by the view's top-left corner.
    struct SScreenToWorld
    {
        float zoom = 1.0f;
        sf::Vector2f viewTopLeft;
        sf::Vector2f operator()(const sf::Vector2i& pixels) const;
    };

    CInputHandler();
    ~CInputHandler() override;

    void FrameStarted(float dt) override;
    // While a hold freezes the world the schemes step on: their releases must
    // reach the controllers then, or a key let go meanwhile would act on.
    bool FramesDuringPause(EPauseVariant variant) override { return variant == EPV_FROZEN; }
    void InitControlSets() {}
    // Mirrors player 0's turning while walking backward.
    void SwitchControls();

    // The controller of the roster's player of that number, or none.
    static CPlayerController* GetPlayerController(int number);

    // One player's step on its actual scheme, with the mouse in window pixels.
    static void StepPlayer(CPlayerController& controller, System::Input::CBindManager& scheme,
                           const sf::Vector2i& mouse, const SScreenToWorld& toWorld);
    // One player's step while the world is frozen: only what was let go counts.
    static void StepReleases(CPlayerController& controller, const System::Input::CBindManager& scheme);

private:
    static void ReadMovement(CPlayerController& controller, const System::Input::CBindManager& scheme);
    static void LookAtMouse(CPlayerController& controller, const System::Input::CBindManager& scheme,
                            const sf::Vector2i& mouse, const SScreenToWorld& toWorld);
    static void ReadOptionKeys(CPlayerController& controller, System::Input::CBindManager& scheme);
    static void ReadAbilityKeys(CPlayerController& controller, const System::Input::CBindManager& scheme);
    static void ReadMouseCaster(CPlayerController& controller, const System::Input::CBindManager& scheme);
    static void ReadItemKeys(CPlayerController& controller, const System::Input::CBindManager& scheme);
    CListenerRegistration mListening;
};
