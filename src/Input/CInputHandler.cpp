/*
 * Runs once per logic step and turns the states of each player's actual scheme into calls on that
 * player's controller. A normal step reads the mouse and camera once, then takes the players in
 * turn: movement, aiming, option or ability keys, the ring, the item keys. Most orders are only
 * stored by the controller, which carries them out in its own Update. A frozen step passes on
 * releases only.
 */
#include "Input/CInputHandler.h"

#include "CGame.h"
#include "Console/CConsole.h"
#include "Input/CBindManager.h"
#include "Input/CMouseCaster.h"
#include "Input/CPlayerController.h"
#include "Input/IOptionChooser.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Rendering/CCamera.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>
#include <cstdio>

using System::Input::CBindManager;

namespace {

// World pixels are divided by this to get the units of actor positions and walk targets: 160
// pixels are 2.5 units.
const float kWorldPixelsPerUnit = 64.0f;

// One row links an action name to the number handed to the controller or the option chooser. An
// action bound to nothing checks as 0, so its row does nothing.
struct SKeyAction
{
    const char* action;
    int number;
    bool slot = false;  // a key of the ability slots bar
};

// Read in this order; a later key overrides an earlier one within the step.
const SKeyAction kAbilityKeys[] = {
    {"QuickAttack", 0}, {"Slot-0", 0, true}, {"Slot-1", 1, true}, {"Slot-2", 2, true}, {"AbiX-0", 0},
    {"AbiX-1", 1},      {"AbiX-2", 2},       {"AbiX-3", 3},       {"Abi-0", 0},        {"Abi-1", 1},
    {"Abi-2", 2},       {"Abi-3", 3},
};

const SKeyAction kOptionKeys[] = {
    {"Abi-0", 0},  {"Abi-1", 1},  {"Abi-2", 2},  {"Abi-3", 3},  {"AbiX-0", 0}, {"AbiX-1", 1},
    {"AbiX-2", 2}, {"AbiX-3", 3}, {"Slot-0", 0}, {"Slot-1", 1}, {"Slot-2", 2},
};

// Mask 3 takes pressed (1) and held (2). A release held back (34 = 32 + 2) still reads as down, a
// press held back (40 = 32 + 8) as up.
bool Down(const CBindManager& scheme, const char* action)
{
    return (scheme.Check(action) & 3) != 0;
}

bool JustPressed(const CBindManager& scheme, const char* action)
{
    return (scheme.Check(action) & 1) != 0;
}

bool JustReleased(const CBindManager& scheme, const char* action)
{
    return (scheme.Check(action) & 4) != 0;
}

// The mouse in the game window and the camera's zoom and view corner; none
// without a window, and the unzoomed origin before the first camera.
void ReadWindow(sf::Vector2i& mouse, CInputHandler::SScreenToWorld& toWorld)
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    if (!window)
        return;
    mouse = sf::Mouse::getPosition(*window);
    if (!CCamera::Exists())
        return;
    const CCamera* camera = CCamera::GetSingleton();
    if (camera->GetZoom() > 0.0f)
        toWorld.zoom = camera->GetZoom();
    toWorld.viewTopLeft = camera->GetViewTopLeft();
}

}  // namespace

sf::Vector2f CInputHandler::SScreenToWorld::operator()(const sf::Vector2i& pixels) const
{
    // With zoom 2 and the view corner at (100, 50), window pixel (300, 200) becomes world pixel
    // (250, 150).
    return sf::Vector2f(static_cast<float>(pixels.x) / zoom + viewTopLeft.x,
                        static_cast<float>(pixels.y) / zoom + viewTopLeft.y);
}

CInputHandler::CInputHandler()
{
    fprintf(stderr, "CInputHandler::CInputHandler()\n");
    mListening.ListenToFrames(this);
}

CInputHandler::~CInputHandler()
{
    fprintf(stderr, "CInputHandler::~CInputHandler()\n");
}

CPlayerController* CInputHandler::GetPlayerController(int number)
{
    CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(number);
    return player ? player->GetPlayerController() : nullptr;
}

void CInputHandler::SwitchControls()
{
    if (CPlayerController* controller = GetPlayerController(0))
        controller->SwitchControls();
}

void CInputHandler::FrameStarted(float)
{
    if (CGame::GetSingleton()->IsFrozen()) {
        const unsigned count = static_cast<unsigned>(CPlayerManager::GetSingleton()->GetPlayers().size());
        for (unsigned i = 0; i < count; ++i) {
            CPlayerController* controller = GetPlayerController(static_cast<int>(i));
            CBindManager* scheme = CBindManager::GetActualBindManager(i);
            if (controller && scheme)
                StepReleases(*controller, *scheme);
        }
        return;
    }
    sf::Vector2i mouse;
    SScreenToWorld toWorld;
    ReadWindow(mouse, toWorld);
    const unsigned count = static_cast<unsigned>(CPlayerManager::GetSingleton()->GetPlayers().size());
    for (unsigned i = 0; i < count; ++i) {
        CPlayerController* controller = GetPlayerController(static_cast<int>(i));
        if (!controller)
            continue;
        // Each step starts from rest, so an actor whose walk has ended does not glide on;
        // WalkToTarget and WalkAbsolute set the velocity again while their order stands.
        controller->GetActor()->SetVelocity(sf::Vector2f());
        // The game makes the console before the first step; the input step never makes it.
        if (CConsole::Exists() && CConsole::GetSingleton()->GetVisible())
            return;
        if (CBindManager* scheme = CBindManager::GetActualBindManager(i))
            StepPlayer(*controller, *scheme, mouse, toWorld);
    }
}

void CInputHandler::StepPlayer(CPlayerController& controller, CBindManager& scheme, const sf::Vector2i& mouse,
                               const SScreenToWorld& toWorld)
{
    ReadMovement(controller, scheme);
    const sf::Vector2f target = toWorld(mouse) / kWorldPixelsPerUnit;
    // Without force a key that is up changes nothing, so after a click the player walks on to the
    // last point; while the key is down the target follows the mouse.
    controller.SetWalkTarget(Down(scheme, "PointNClick"), target, false);
    if (JustPressed(scheme, "PointNClick"))
        fprintf(stderr, "PointNClick activated!\n");
    LookAtMouse(controller, scheme, mouse, toWorld);

    // The quick attack's key also talks to an NPC close by.
    if (JustPressed(scheme, "QuickAttack"))
        controller.StartTalk();
    IOptionChooser* chooser = controller.GetOptionChooser();
    // The chooser takes the number keys only while it is visible and the scheme has no mouse look;
    // otherwise the same keys use abilities.
    if (chooser && chooser->IsVisible() && !scheme.GetMouseLook())
        ReadOptionKeys(controller, scheme);
    else
        ReadAbilityKeys(controller, scheme);
    // The ring comes after the keys, so the call it makes for a hovered button overrides what they
    // set in this step.
    ReadMouseCaster(controller, scheme);
    ReadItemKeys(controller, scheme);
}

void CInputHandler::StepReleases(CPlayerController& controller, const CBindManager& scheme)
{
    // Only the release of the key the controller holds counts, matched by number and slot flag:
    // with Abi-1 held, letting go of Slot-1 changes nothing, while letting go of AbiX-1 ends it.
    for (const SKeyAction& key : kAbilityKeys) {
        if (JustReleased(scheme, key.action) && controller.GetAbilityKey() == key.number &&
            controller.IsSlotKey() == key.slot)
            controller.AbiKeyPressed(key.number, false, key.slot);
    }
    CMouseCaster* ring = scheme.GetMouseCaster();
    if (ring && JustReleased(scheme, "SpecialAttack"))
        ring->Stop();
}

void CInputHandler::ReadMovement(CPlayerController& controller, const CBindManager& scheme)
{
    // Each group is passed on in every step, down or not, so a key let go clears its order without
    // its release being handled.
    controller.SetWalking(Down(scheme, "MoveUp"), Down(scheme, "MoveDown"));
    controller.SetTurning(Down(scheme, "TurnRight"), Down(scheme, "TurnLeft"));
    controller.SetStrafing(Down(scheme, "MoveRight"), Down(scheme, "MoveLeft"));
    controller.SetWalkingAbsolute(Down(scheme, "MoveUpAbs"), Down(scheme, "MoveRightAbs"),
                                  Down(scheme, "MoveDownAbs"), Down(scheme, "MoveLeftAbs"));
}

void CInputHandler::LookAtMouse(CPlayerController& controller, const CBindManager& scheme, const sf::Vector2i& mouse,
                                const SScreenToWorld& toWorld)
{
    // Passed on even when off, so that the controller goes back to turning by keys after a change
    // of scheme.
    controller.SetMouseLook(scheme.GetMouseLook());
    if (!scheme.GetMouseLook())
        return;
    // While the ring is open the player keeps aiming where it was opened.
    const CMouseCaster* ring = scheme.GetMouseCaster();
    const sf::Vector2f point = ring && ring->IsActive() ? toWorld(ring->GetSavedCursor()) : toWorld(mouse);
    const sf::Vector2f direction = point - controller.GetActor()->GetPosition() * kWorldPixelsPerUnit;
    // TurnBy takes a difference: wanting -90 while at -30 turns by -60.
    controller.TurnBy(CPlayerController::FacingOf(direction) - controller.GetTrueRot());
}

void CInputHandler::ReadOptionKeys(CPlayerController& controller, CBindManager& scheme)
{
    for (const SKeyAction& key : kOptionKeys) {
        if (!JustPressed(scheme, key.action))
            continue;
        // The chooser is fetched anew for each key, since SetOptionChooser deletes the one it
        // replaces and a kept pointer could dangle.
        controller.GetOptionChooser()->OptionSelected(key.number);
        scheme.SetKeyState(key.action, false);  // the key acts no further
    }
}

// A key acts from the step it goes down in: a tap shorter than a step reads
// pressed and then released, never held, and would otherwise do nothing.
void CInputHandler::ReadAbilityKeys(CPlayerController& controller, const CBindManager& scheme)
{
    for (const SKeyAction& key : kAbilityKeys) {
        // Mask 7 lets through pressed, held and released; the states 0, 8 and 40 give 0 and make
        // no call, so an idle key cannot clear another key's order. With Abi-0 and Abi-1 both
        // held, 1 remains as the controller's key.
        const int state = scheme.Check(key.action) & 7;
        if (state != 0)
            controller.AbiKeyPressed(key.number, (state & 3) != 0, key.slot);
    }
}

void CInputHandler::ReadMouseCaster(CPlayerController& controller, const CBindManager& scheme)
{
    CMouseCaster* ring = scheme.GetMouseCaster();
    if (!ring)
        return;
    const int hovered = ring->GetHovered();
    if (hovered >= 0 && (hovered == ring->GetChosen()) == controller.AllowKeyHold())
        controller.AbiKeyPressed(hovered, controller.AllowKeyHold());
    if (JustPressed(scheme, "SpecialAttack"))
        ring->Cast();
    else if (JustReleased(scheme, "SpecialAttack"))
        ring->Stop();
}

void CInputHandler::ReadItemKeys(CPlayerController& controller, const CBindManager& scheme)
{
    // Acts on the pressed bit alone, so a key in the held state does not run through the items.
    if (JustPressed(scheme, "NextItem"))
        controller.GetPlayer()->SwitchCurrentItem(false);
    if (JustPressed(scheme, "PrevItem"))
        controller.GetPlayer()->SwitchCurrentItem(true);
}
