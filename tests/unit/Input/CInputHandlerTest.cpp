// The input handler: each player's actual scheme read into its controller.
// Most cases drive one player's step directly; the ones through the game loop
// use the scheme registry and run in a forked child.
#include "Input/CInputHandler.h"

#include "CEventTranslator.h"
#include "CGame.h"
#include "Console/CConsole.h"
#include "FakeControlledActor.h"
#include "Input/CBindManager.h"
#include "Input/CMouseCaster.h"
#include "Input/CPlayerController.h"
#include "Input/IOptionChooser.h"
#include "Logic/CLogic.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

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

// One player: its actor, controller and a scheme of its own.
struct SPlayer
{
    explicit SPlayer(const wchar_t* name) : scheme(name, 0)
    {
        testing::internal::CaptureStderr();
        controller = std::make_unique<CPlayerController>(&actor);
        testing::internal::GetCapturedStderr();
    }
    ~SPlayer()
    {
        testing::internal::CaptureStderr();
        controller.reset();
        testing::internal::GetCapturedStderr();
    }

    CFakeControlledActor actor;
    std::unique_ptr<CPlayerController> controller;
    CBindManager scheme;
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
        player->actor.SetVelocity(sf::Vector2f());
        CInputHandler::StepPlayer(*player->controller, player->scheme, mouse, toWorld);
        player->controller->Update(kStep);
        player->actor.Move(kStep);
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

TEST(CInputHandler, TwoPlayersOnOneKeyboardMoveIndependently)
{
    SPlayer left(L"wasd"), right(L"arrows");
    BindWasdAbsolute(left.scheme);
    BindArrows(right.scheme);
    const auto both = {&left, &right};

    Press(both, sf::Keyboard::D);
    for (int i = 0; i < 10; ++i)
        Step(both);
    EXPECT_GT(left.actor.mPosition.x, 0.5f);
    EXPECT_NEAR(left.actor.mPosition.y, 0.0f, 1e-5f);
    EXPECT_EQ(left.actor.mRotation, 269);  // facing right, a hair under 270
    EXPECT_EQ(right.actor.mPosition, sf::Vector2f());

    Press(both, sf::Keyboard::D, false);
    Press(both, sf::Keyboard::Up);
    const sf::Vector2f leftWasAt = left.actor.mPosition;
    for (int i = 0; i < 10; ++i)
        Step(both);
    EXPECT_LT(right.actor.mPosition.y, -0.5f);
    EXPECT_NEAR(right.actor.mPosition.x, 0.0f, 1e-5f);
    // The sync group holds the release back a little; then the left player stands.
    EXPECT_LT(left.actor.mPosition.x - leftWasAt.x, 0.35f);
    const sf::Vector2f leftStoodAt = left.actor.mPosition;

    Press(both, sf::Keyboard::Left);  // the right player turns while walking on
    for (int i = 0; i < 20; ++i)
        Step(both);
    EXPECT_LT(right.actor.mPosition.x, -0.1f);
    EXPECT_GT(right.actor.mRotation, 0);
    EXPECT_EQ(left.actor.mPosition, leftStoodAt);
}

TEST(CInputHandler, AbilityKeyActsFromItsSecondStep)
{
    SPlayer player(L"keys");
    player.scheme.Change("Abi-1", Code(sf::Keyboard::Num2), 0.1f, false);
    player.actor.mItems[1] = 1;
    player.actor.mAbilityByInvPos[1] = 0;

    Press({&player}, sf::Keyboard::Num2);
    Step({&player});
    EXPECT_TRUE(player.actor.mPerformed.empty());  // just pressed passes "not held"
    Step({&player});
    Step({&player});
    EXPECT_EQ(player.actor.mPerformed.size(), 2u);

    Press({&player}, sf::Keyboard::Num2, false);
    Step({&player});
    EXPECT_EQ(player.controller->GetAbilityKey(), -1);
    Step({&player});
    EXPECT_EQ(player.actor.mPerformed.size(), 2u);
}

TEST(CInputHandler, VisibleChooserTakesTheAbilityKeysUnlessMouseLookIsOn)
{
    for (bool mouseLook : {false, true}) {
        SPlayer player(L"chooser");
        std::vector<int> chosen;
        player.controller->SetOptionChooser(new CFakeChooser(&chosen));
        player.scheme.SetMouseLook(mouseLook);
        player.scheme.Change("Abi-2", Code(sf::Keyboard::Num3), -2.0f, false);
        player.actor.mItems[2] = 2;
        player.actor.mAbilityByInvPos[2] = 0;

        Press({&player}, sf::Keyboard::Num3);
        Step({&player});
        player.scheme.FrameStarted(kStep);
        const int next = player.scheme.Check("Abi-2");
        CInputHandler::StepPlayer(*player.controller, player.scheme, sf::Vector2i(), {});
        player.controller->Update(kStep);
        if (!mouseLook) {
            EXPECT_EQ(chosen, std::vector<int>{2});
            EXPECT_EQ(next, 4);  // the key acts no further
            EXPECT_TRUE(player.actor.mPerformed.empty());
        } else {
            EXPECT_TRUE(chosen.empty());
            EXPECT_EQ(next, 2);
            EXPECT_EQ(player.actor.mPerformed.size(), 1u);
        }
    }
}

TEST(CInputHandler, MouseLookFacesThePointUnderTheMouse)
{
    SPlayer player(L"mouse");
    player.scheme.SetMouseLook(true);
    player.actor.mPosition = sf::Vector2f(2.0f, 3.0f);  // world pixels (128, 192)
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

TEST(CInputHandler, PointAndClickWalksToTheLastTarget)
{
    SPlayer player(L"click");
    player.scheme.SetPointNClickMove(true);
    player.scheme.Change("PointNClick", CBindManager::MOUSE_FIRST_SLOT, -2.0f, false);
    SMouseButtonEvent left;
    player.scheme.MousePressed(left);
    testing::internal::CaptureStderr();
    Step({&player}, sf::Vector2i(64, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "PointNClick activated!\n");
    Step({&player}, sf::Vector2i(640, 0));
    EXPECT_EQ(player.controller->GetWalkTarget(), sf::Vector2f(10.0f, 0.0f));
    player.scheme.MouseReleased(left);
    Step({&player}, sf::Vector2i(0, 640));
    Step({&player}, sf::Vector2i(0, 640));
    EXPECT_EQ(player.controller->GetWalkTarget(), sf::Vector2f(10.0f, 0.0f));
    EXPECT_TRUE(player.controller->GetWalkToTarget());
    EXPECT_GT(player.actor.mPosition.x, 0.3f);
    EXPECT_NEAR(player.actor.mPosition.y, 0.0f, 1e-5f);
}

TEST(CInputHandler, ItemKeysAndTheRing)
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

    SMouseWheelEvent up, down;
    up.Delta = 1;
    down.Delta = -1;
    player.scheme.MouseWheelMoved(up);
    Step({&player});
    Step({&player});  // held: no second switch
    player.scheme.MouseWheelMoved(down);
    Step({&player});
    EXPECT_EQ(player.actor.mSwitches, (std::vector<bool>{false, true}));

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

void StepTwoPlayersThroughTheGameLoop()
{
    CBindManager::AddBindManager(L"arrows", 0);
    CBindManager::AddBindManager(L"wasd", 0);
    CBindManager::AddBindManager(L"arrows", 1);
    BindWasdAbsolute(*CBindManager::GetActualBindManager(0));
    BindArrows(*CBindManager::GetBindManagerAt(0, 0));
    BindArrows(*CBindManager::GetActualBindManager(1));
    CFakeControlledActor first, second;
    CPlayerController firstController(&first), secondController(&second);
    CInputHandler* handler = CInputHandler::GetSingleton();
    handler->SetPlayerController(0, &firstController);
    handler->SetPlayerController(2, &secondController);  // number 1 is skipped, 2 has no scheme
    CGame* game = CGame::GetSingleton();

    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key = sf::Event::KeyEvent{sf::Keyboard::Up, false, false, false, false};
    game->DispatchEvent(event);
    event.key.code = sf::Keyboard::S;
    game->DispatchEvent(event);
    second.mVelocity = sf::Vector2f(1.0f, 1.0f);
    for (int i = 0; i < 10; ++i) {
        // The frame listeners of one logic step that matter here, in either order.
        for (unsigned player = 0; player < CBindManager::PLAYERS; ++player)
            for (unsigned long n = 0; n < CBindManager::GetBindManagersCount(player); ++n)
                CBindManager::GetBindManagerAt(n, player)->FrameStarted(kStep);
        handler->FrameStarted(kStep);
        firstController.Update(kStep);
        first.Move(kStep);
    }
    EXPECT_GT(first.mPosition.y, 0.3f);  // down the screen on the actual "wasd" scheme
    EXPECT_NEAR(first.mPosition.x, 0.0f, 1e-5f);
    EXPECT_EQ(second.mVelocity, sf::Vector2f());  // zeroed, then left without a scheme
    handler->SetPlayerController(0, nullptr);
    handler->SetPlayerController(2, nullptr);
}

}  // namespace

TEST(CInputHandler, GameLoopStepsEveryPlayerOnItsActualScheme)
{
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            StepTwoPlayersThroughTheGameLoop();
            fflush(stderr);
            fflush(stdout);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CInputHandler, OpenConsoleEndsTheStepAfterTheFirstPlayersVelocity)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "the console's text needs a display";
    CFakeControlledActor first, second;
    testing::internal::CaptureStderr();
    CPlayerController firstController(&first), secondController(&second);
    CInputHandler* handler = CInputHandler::GetSingleton();
    CConsole* console = CConsole::GetSingleton();
    testing::internal::GetCapturedStderr();
    handler->SetPlayerController(0, &firstController);
    handler->SetPlayerController(1, &secondController);
    console->SetVisible(true);
    first.mVelocity = second.mVelocity = sf::Vector2f(1.0f, 1.0f);
    handler->FrameStarted(kStep);
    EXPECT_EQ(first.mVelocity, sf::Vector2f());
    EXPECT_EQ(second.mVelocity, sf::Vector2f(1.0f, 1.0f));
    console->SetVisible(false);
    handler->SetPlayerController(0, nullptr);
    handler->SetPlayerController(1, nullptr);
}
