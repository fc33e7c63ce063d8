// The input handler: each player's actual scheme read into its controller.
// Most cases drive one player's step directly; the ones through the game loop
// use the scheme registry and run in a forked child.
#include "Input/CInputHandler.h"

#include "../Support/Display.h"
#include "../Support/InChild.h"
#include "../Support/StderrCapture.h"
#include "CEventTranslator.h"
#include "CGame.h"
#include "Console/CConsole.h"
#include "Input/CBindManager.h"
#include "Input/CMouseCaster.h"
#include "Input/CPlayerController.h"
#include "Input/IOptionChooser.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Loots/CItem.h"
#include "../Support/ScratchDir.h"
#include "../Support/WorldFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

using System::Input::CBindManager;

namespace {

const float kStep = 0.025f;

SKeyEvent KeyOf(sf::Keyboard::Key key)
{
    SKeyEvent event;
    EXPECT_TRUE(CEventTranslator::Translate(sf::Event::KeyEvent{key, false, false, false, false}, event));
    return event;
}

int Code(sf::Keyboard::Key key)
{
    return CEventTranslator::TranslateKey(key);
}

class CFakeChooser : public IOptionChooser
{
public:
    explicit CFakeChooser(std::vector<int>* chosen) : mChosen(chosen) {}
    bool IsVisible() const override { return true; }
    void OptionSelected(int option) override { mChosen->push_back(option); }

private:
    std::vector<int>* mChosen;
};

// Quiet except inside a death test, which captures standard error itself.
CPlayer* MakePlayer(bool quiet = true)
{
    CPlayer* player = quiet ? WorldFixture::QuietPlayer() : CPhysicalManager::GetSingleton()->CreatePlayer(L"");
    player->GetStats()->SetBaseAspect(aSpeed, 4.0f);
    player->GetStats()->SetBaseAspect(aTurnSpeed, 240.0f);
    return player;
}

// One player of the object manager, its controller and a scheme of its own.
struct SPlayer
{
    explicit SPlayer(const wchar_t* name) : actor(MakePlayer()), controller(actor->GetPlayerController()), scheme(name, 0)
    {
    }

    void Move(float dt) { actor->SetPosition(actor->GetPosition() + actor->GetVelocity() * dt, false); }

    CPlayer* actor;
    CPlayerController* controller;
    CBindManager scheme;
};

class CInputHandlerTest : public WorldFixture
{
protected:
    // An item in the slot whose ability heals and then cools down for 5 s.
    void GiveHeal(CPlayer* player, unsigned long slot)
    {
        CItem* item = new CItem();
        item->SetAbility(mFiles.Write("heal.xml", "<root type=\"ability\" class=\"self\"><name>heal</name>"
                                                  "<effect type=\"heal\"/><cooldown value=\"5\"/></root>"));
        Quietly([&] { player->AddItem(item, slot); });
    }

    ScratchDir mFiles;
};

// Every scheme hears every key, as the game loop hands events to all of them.
void Press(std::initializer_list<SPlayer*> players, sf::Keyboard::Key key, bool pressed = true)
{
    for (SPlayer* player : players) {
        if (pressed)
            player->scheme.KeyPressed(KeyOf(key));
        else
            player->scheme.KeyReleased(KeyOf(key));
    }
}

// One logic step: the schemes, the handler, then the actors' updates and moves.
void Step(std::initializer_list<SPlayer*> players, sf::Vector2i mouse = sf::Vector2i(),
          CInputHandler::SScreenToWorld toWorld = CInputHandler::SScreenToWorld())
{
    for (SPlayer* player : players) {
        player->scheme.FrameStarted(kStep);
        player->actor->SetVelocity(sf::Vector2f());
        CInputHandler::StepPlayer(*player->controller, player->scheme, mouse, toWorld);
        player->controller->Update(kStep);
        player->Move(kStep);
    }
}

void BindArrows(CBindManager& scheme)
{
    scheme.Change("MoveUp", Code(sf::Keyboard::Up), -2.0f, false);
    scheme.Change("MoveDown", Code(sf::Keyboard::Down), -2.0f, false);
    scheme.Change("TurnLeft", Code(sf::Keyboard::Left), -2.0f, false);
    scheme.Change("TurnRight", Code(sf::Keyboard::Right), -2.0f, false);
}

// As the options build an absolute scheme: the four keys and their sync group.
void BindWasdAbsolute(CBindManager& scheme)
{
    scheme.SetIsAbsolute(true);
    scheme.Change("MoveUpAbs", Code(sf::Keyboard::W), -2.0f, false);
    scheme.Change("MoveLeftAbs", Code(sf::Keyboard::A), -2.0f, false);
    scheme.Change("MoveDownAbs", Code(sf::Keyboard::S), -2.0f, false);
    scheme.Change("MoveRightAbs", Code(sf::Keyboard::D), -2.0f, false);
    CBindManager::CKeySyncGroup group;
    group.mActionNames = {"MoveUpAbs", "MoveDownAbs", "MoveLeftAbs", "MoveRightAbs"};
    group.mWindow = 0.05f;
    scheme.AddSyncGroup(group);
}

}  // namespace

TEST_F(CInputHandlerTest, TwoPlayersOnOneKeyboardMoveIndependently)
{
    SPlayer left(L"wasd"), right(L"arrows");
    BindWasdAbsolute(left.scheme);
    BindArrows(right.scheme);
    const auto both = {&left, &right};

    Press(both, sf::Keyboard::D);
    for (int i = 0; i < 10; ++i)
        Step(both);
    EXPECT_GT(left.actor->GetPosition().x, 0.5f);
    EXPECT_NEAR(left.actor->GetPosition().y, 0.0f, 1e-5f);
    EXPECT_EQ(left.actor->GetRotation(), 269);  // facing right, a hair under 270
    EXPECT_EQ(right.actor->GetPosition(), sf::Vector2f());

    Press(both, sf::Keyboard::D, false);
    Press(both, sf::Keyboard::Up);
    const sf::Vector2f leftWasAt = left.actor->GetPosition();
    for (int i = 0; i < 10; ++i)
        Step(both);
    EXPECT_LT(right.actor->GetPosition().y, -0.5f);
    EXPECT_NEAR(right.actor->GetPosition().x, 0.0f, 1e-5f);
    // The sync group holds the release back a little; then the left player stands.
    EXPECT_LT(left.actor->GetPosition().x - leftWasAt.x, 0.35f);
    const sf::Vector2f leftStoodAt = left.actor->GetPosition();

    Press(both, sf::Keyboard::Left);  // the right player turns while walking on
    for (int i = 0; i < 20; ++i)
        Step(both);
    EXPECT_LT(right.actor->GetPosition().x, -0.1f);
    EXPECT_GT(right.actor->GetRotation(), 0);
    EXPECT_EQ(left.actor->GetPosition(), leftStoodAt);
}

TEST_F(CInputHandlerTest, AbilityKeyActsFromTheStepItGoesDown)
{
    SPlayer player(L"keys");
    player.scheme.Change("Abi-1", Code(sf::Keyboard::Num2), 0.1f, false);
    GiveHeal(player.actor, 1);

    Press({&player}, sf::Keyboard::Num2);
    Step({&player});
    EXPECT_EQ(player.controller->GetLastResult(), CAbilityPerformer::prStarted);
    Step({&player});
    EXPECT_EQ(player.controller->GetLastResult(), CAbilityPerformer::prCoolingDown);  // held: tried again

    Press({&player}, sf::Keyboard::Num2, false);
    Step({&player});
    EXPECT_EQ(player.controller->GetAbilityKey(), -1);
}

// At a low frame rate a quick tap falls between two steps: pressed and let go
// before the step reads it, it still casts once.
TEST_F(CInputHandlerTest, AbilityKeyTappedBetweenTwoStepsCastsOnce)
{
    SPlayer player(L"keys");
    player.scheme.Change("Abi-1", Code(sf::Keyboard::Num2), 0.1f, false);
    GiveHeal(player.actor, 1);

    Press({&player}, sf::Keyboard::Num2);
    Press({&player}, sf::Keyboard::Num2, false);
    Step({&player});
    EXPECT_EQ(player.controller->GetLastResult(), CAbilityPerformer::prStarted);
    Step({&player});
    EXPECT_EQ(player.controller->GetAbilityKey(), -1);
}

TEST_F(CInputHandlerTest, VisibleChooserTakesTheAbilityKeysUnlessMouseLookIsOn)
{
    for (bool mouseLook : {false, true}) {
        SPlayer player(L"chooser");
        std::vector<int> chosen;
        player.controller->SetOptionChooser(new CFakeChooser(&chosen));
        player.scheme.SetMouseLook(mouseLook);
        player.scheme.Change("Abi-2", Code(sf::Keyboard::Num3), -2.0f, false);
        GiveHeal(player.actor, 2);

        Press({&player}, sf::Keyboard::Num3);
        Step({&player});
        player.scheme.FrameStarted(kStep);
        const int next = player.scheme.Check("Abi-2");
        CInputHandler::StepPlayer(*player.controller, player.scheme, sf::Vector2i(), {});
        player.controller->Update(kStep);
        if (!mouseLook) {
            EXPECT_EQ(chosen, std::vector<int>{2});
            EXPECT_EQ(next, 4);  // the key acts no further
            EXPECT_EQ(player.controller->GetLastResult(), CAbilityPerformer::prNoAbility);  // nothing used
        } else {
            EXPECT_TRUE(chosen.empty());
            EXPECT_EQ(next, 2);
            // Used at the press; held, it is tried again while it cools down.
            EXPECT_EQ(player.controller->GetLastResult(), CAbilityPerformer::prCoolingDown);
        }
    }
}

TEST_F(CInputHandlerTest, MouseLookFacesThePointUnderTheMouse)
{
    SPlayer player(L"mouse");
    player.scheme.SetMouseLook(true);
    player.actor->SetPosition(sf::Vector2f(2.0f, 3.0f), true);  // world pixels (128, 192)
    CInputHandler::SScreenToWorld zoomed;
    zoomed.zoom = 2.0f;
    zoomed.viewTopLeft = sf::Vector2f(100.0f, 0.0f);
    const struct
    {
        sf::Vector2i mouse;
        CInputHandler::SScreenToWorld toWorld;
        float facing;
    } cases[] = {
        {{128, 100}, {}, 0.0f},
        {{228, 192}, {}, 360.0f - 90.0029f},
        {{0, 192}, {}, 90.0029f},
        {{128, 192}, {}, 90.0029f},  // right on the player: the facing of a zero direction
        {{56, 384}, zoomed, 90.0029f},
        {{56, 100}, zoomed, 0.0f},
    };
    for (const auto& c : cases) {
        CInputHandler::StepPlayer(*player.controller, player.scheme, c.mouse, c.toWorld);
        EXPECT_NEAR(player.controller->GetTrueRot(), c.facing, 1e-3f) << c.mouse.x << ", " << c.mouse.y;
    }
}

TEST_F(CInputHandlerTest, PointAndClickWalksToTheLastTarget)
{
    SPlayer player(L"click");
    player.scheme.SetPointNClickMove(true);
    player.scheme.Change("PointNClick", CBindManager::MOUSE_FIRST_SLOT, -2.0f, false);
    SMouseButtonEvent left;
    player.scheme.MousePressed(left);
    StderrCapture captured;
    Step({&player}, sf::Vector2i(64, 0));
    // The first step also makes the player's option chooser, after the walk target.
    EXPECT_EQ(captured.Take(), "PointNClick activated!\nCreating new chooser\nCInGameOptionChooser()\n");
    Step({&player}, sf::Vector2i(640, 0));
    EXPECT_EQ(player.controller->GetWalkTarget(), sf::Vector2f(10.0f, 0.0f));
    player.scheme.MouseReleased(left);
    Step({&player}, sf::Vector2i(0, 640));
    Step({&player}, sf::Vector2i(0, 640));
    EXPECT_EQ(player.controller->GetWalkTarget(), sf::Vector2f(10.0f, 0.0f));
    EXPECT_TRUE(player.controller->GetWalkToTarget());
    EXPECT_GT(player.actor->GetPosition().x, 0.3f);
    EXPECT_NEAR(player.actor->GetPosition().y, 0.0f, 1e-5f);
}

TEST_F(CInputHandlerTest, ItemKeysAndTheRing)
{
    SPlayer player(L"ring");
    player.scheme.Change("NextItem", CBindManager::WHEEL_UP_SLOT, -2.0f, false);
    player.scheme.Change("PrevItem", CBindManager::WHEEL_DOWN_SLOT, -2.0f, false);
    player.scheme.Change("SpecialAttack", CBindManager::MOUSE_FIRST_SLOT + 1, -2.0f, false);
    auto* ring = new CMouseCaster();
    player.scheme.SetMouseCaster(ring);
    CLogic* logic = CLogic::GetSingleton();
    const std::wstring state = logic->GetState();
    logic->SetState(L"playing");

    Quietly([&] {
        player.actor->AddItem(new CItem(), 1);
        player.actor->AddItem(new CItem(), 3);
    });
    SMouseWheelEvent up, down;
    up.Delta = 1;
    down.Delta = -1;
    player.scheme.MouseWheelMoved(up);
    Step({&player});
    Step({&player});  // held: no second switch
    EXPECT_EQ(player.actor->GetCurrentItemSlot(), 1);
    player.scheme.MouseWheelMoved(down);
    Step({&player});
    EXPECT_EQ(player.actor->GetCurrentItemSlot(), 3);  // backwards past the empty slot 0

    SMouseButtonEvent right;
    right.Button = 1;
    player.scheme.MousePressed(right);
    Step({&player});
    EXPECT_TRUE(ring->IsActive());
    Step({&player});
    EXPECT_TRUE(ring->IsActive());
    player.scheme.MouseReleased(right);
    Step({&player});
    EXPECT_FALSE(ring->IsActive());

    player.scheme.MousePressed(right);
    Step({&player});
    logic->SetState(L"main-menu");  // leaving the game closes the ring
    player.scheme.FrameStarted(kStep);
    EXPECT_FALSE(ring->IsActive());

    logic->SetState(state);
    player.scheme.SetMouseCaster(nullptr);
}

namespace {

// Player numbers 0 and 2 are registered: the step counts the roster's
// entries, so it looks at numbers 0 and 1 only and never reaches player 2.
void StepTwoPlayersThroughTheGameLoop()
{
    CBindManager::AddBindManager(L"arrows", 0);
    CBindManager::AddBindManager(L"wasd", 0);
    CBindManager::AddBindManager(L"arrows", 1);
    BindWasdAbsolute(*CBindManager::GetActualBindManager(0));
    BindArrows(*CBindManager::GetBindManagerAt(0, 0));
    BindArrows(*CBindManager::GetActualBindManager(1));
    CPlayer* first = MakePlayer(false);
    CPlayer* second = MakePlayer(false);
    CPlayerManager::GetSingleton()->RegisterPlayer(first, 0);
    CPlayerManager::GetSingleton()->RegisterPlayer(second, 2);
    CInputHandler* handler = CInputHandler::GetSingleton();
    CGame* game = CGame::GetSingleton();

    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key = sf::Event::KeyEvent{sf::Keyboard::Up, false, false, false, false};
    game->DispatchEvent(event);
    event.key.code = sf::Keyboard::S;
    game->DispatchEvent(event);
    second->SetVelocity(sf::Vector2f(1.0f, 1.0f));
    for (int i = 0; i < 10; ++i) {
        // The frame listeners of one logic step that matter here, in either order.
        for (unsigned player = 0; player < CBindManager::PLAYERS; ++player)
            for (unsigned long n = 0; n < CBindManager::GetBindManagersCount(player); ++n)
                CBindManager::GetBindManagerAt(n, player)->FrameStarted(kStep);
        handler->FrameStarted(kStep);
        first->GetPlayerController()->Update(kStep);
        first->SetPosition(first->GetPosition() + first->GetVelocity() * kStep, false);
    }
    EXPECT_GT(first->GetPosition().y, 0.3f);  // down the screen on the actual "wasd" scheme
    EXPECT_NEAR(first->GetPosition().x, 0.0f, 1e-5f);
    EXPECT_EQ(second->GetVelocity(), sf::Vector2f(1.0f, 1.0f));
}

}  // namespace

TEST_F(CInputHandlerTest, GameLoopStepsEveryPlayerOnItsActualScheme)
{
    InChild(StepTwoPlayersThroughTheGameLoop);
}

TEST_F(CInputHandlerTest, OpenConsoleEndsTheStepAfterTheFirstPlayersVelocity)
{
    QM_NEEDS_DISPLAY();
    CPlayer* first = MakePlayer();
    CPlayer* second = MakePlayer();
    StderrCapture captured;
    CPlayerManager::GetSingleton()->RegisterPlayer(first, 0);
    CPlayerManager::GetSingleton()->RegisterPlayer(second, 1);
    CInputHandler* handler = CInputHandler::GetSingleton();
    CConsole* console = CConsole::GetSingleton();
    captured.Take();
    console->SetVisible(true);
    first->SetVelocity(sf::Vector2f(1.0f, 1.0f));
    second->SetVelocity(sf::Vector2f(1.0f, 1.0f));
    handler->FrameStarted(kStep);
    EXPECT_EQ(first->GetVelocity(), sf::Vector2f());
    EXPECT_EQ(second->GetVelocity(), sf::Vector2f(1.0f, 1.0f));
    console->SetVisible(false);
}

namespace {

// One logic step as the game loop runs it: a listener steps in a pause
// variant only when it asks to.
void LoopStep(CBindManager& scheme, CPlayer& player)
{
    CGame* game = CGame::GetSingleton();
    const std::optional<EPauseVariant> variant = game->ChoosePauseVariant();
    CInputHandler* handler = CInputHandler::GetSingleton();
    if (!variant || scheme.FramesDuringPause(*variant))
        scheme.FrameStarted(kStep);
    if (!variant || handler->FramesDuringPause(*variant))
        handler->FrameStarted(kStep);
    if (!variant)
        player.GetPlayerController()->Update(kStep);
}

void RightButton(bool pressed)
{
    sf::Event event;
    event.type = pressed ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
    event.mouseButton = sf::Event::MouseButtonEvent{sf::Mouse::Right, 0, 0};
    CGame::GetSingleton()->DispatchEvent(event);
}

// The right button held into a cutscene and let go during it fires no more
// once the cutscene has gone; one pressed during it is no order after it.
void HoldTheButtonThroughACutscene()
{
    CBindManager::AddBindManager(L"mouse", 0);
    CBindManager& scheme = *CBindManager::GetActualBindManager(0);
    scheme.Change("Abi-1", CBindManager::MOUSE_FIRST_SLOT + 1, 0.0f, false);
    CPlayer* player = MakePlayer(false);
    CPlayerManager::GetSingleton()->RegisterPlayer(player, 0);
    CPlayerController* controller = player->GetPlayerController();
    CGame* game = CGame::GetSingleton();

    RightButton(true);
    LoopStep(scheme, *player);
    EXPECT_EQ(controller->GetAbilityKey(), 1);
    game->TakeHold(FH_CUTSCENE);
    RightButton(false);
    for (int i = 0; i < 4; ++i)
        LoopStep(scheme, *player);
    game->ReleaseHold(FH_CUTSCENE);
    LoopStep(scheme, *player);
    EXPECT_EQ(controller->GetAbilityKey(), -1) << "let go during the cutscene";
    EXPECT_FALSE(controller->HasOrders());

    game->TakeHold(FH_CUTSCENE);
    RightButton(true);
    for (int i = 0; i < 4; ++i)
        LoopStep(scheme, *player);
    game->ReleaseHold(FH_CUTSCENE);
    LoopStep(scheme, *player);
    EXPECT_EQ(controller->GetAbilityKey(), -1) << "pressed during the cutscene";
    RightButton(false);
    RightButton(true);
    LoopStep(scheme, *player);
    EXPECT_EQ(controller->GetAbilityKey(), 1) << "pressed after the cutscene";
}

}  // namespace

TEST_F(CInputHandlerTest, AButtonLetGoDuringACutsceneIsUpAfterIt)
{
    InChild(HoldTheButtonThroughACutscene);
}

namespace {

// Every key released, as a closed window or a lost focus does, on a scheme
// where nothing is pressed: for the steps after it, no walk and no ability.
void ReleaseEveryKeyOnEachScheme()
{
    CPlayer* player = MakePlayer(false);
    CPlayerManager::GetSingleton()->RegisterPlayer(player, 0);
    CPlayerController* controller = player->GetPlayerController();
    CBindManager::AddBindManager(L"arrows", 0);
    BindArrows(*CBindManager::GetActualBindManager(0));
    CBindManager::AddBindManager(L"wasd", 0);
    BindWasdAbsolute(*CBindManager::GetActualBindManager(0));
    for (unsigned long index = 0; index < 2; ++index) {
        CBindManager::SetActualBindManager(index, 0);
        CBindManager& scheme = *CBindManager::GetActualBindManager(0);
        LoopStep(scheme, *player);
        CBindManager::ReleaseKeys();
        for (int i = 0; i < 4; ++i) {
            LoopStep(scheme, *player);
            EXPECT_FALSE(controller->HasOrders()) << "scheme " << index << ", step " << i;
        }
    }
}

}  // namespace

TEST_F(CInputHandlerTest, ReleasingEveryKeyIsNoOrder)
{
    InChild(ReleaseEveryKeyOnEachScheme);
}
