// Listeners leave the main loop's lists when their registration goes: with the
// listener, on Cancel, while the loop is calling listeners, and after the game
// itself has gone at exit.
#include "CListenerRegistration.h"

#include "CGame.h"
#include "IFrameListener.h"
#include "IJoyListener.h"
#include "IKeyListener.h"
#include "IMouseListener.h"
#include "Logic/CLogic.h"
#include "Utils/CSingletonCleaner.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Counts every call of the four kinds into a counter outside itself, so a call
// after its end would still be seen (or caught by the sanitizer).
class CCountingListener : public IFrameListener, public IKeyListener, public IMouseListener, public IJoyListener
{
public:
    explicit CCountingListener(int& calls) : mCalls(calls) {}

    void FrameStarted(float) override { Called(); }
    bool FramesDuringPause(EPauseVariant) override { return true; }
    void KeyPressed(const SKeyEvent&) override { Called(); }
    void MousePressed(const SMouseButtonEvent&) override { Called(); }
    void JoyButtonPressed(const SJoyButtonEvent&) override { Called(); }

    void ListenToAll()
    {
        mListening.ListenToFrames(this);
        mListening.ListenToKeys(this);
        mListening.ListenToMouse(this);
        mListening.ListenToJoysticks(this);
    }

    CListenerRegistration mListening;
    // Run on each call, after counting it; it may end this listener.
    std::function<void()> mOnCall;

private:
    void Called()
    {
        ++mCalls;
        // A copy, as the listener and its member may be gone before the call returns.
        const std::function<void()> onCall = mOnCall;
        if (onCall)
            onCall();
    }

    int& mCalls;
};

sf::Event KeyPress()
{
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key = {sf::Keyboard::A, false, false, false, false};
    return event;
}

sf::Event MousePress()
{
    sf::Event event;
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton = {sf::Mouse::Left, 10, 10};
    return event;
}

sf::Event JoyPress()
{
    sf::Event event;
    event.type = sf::Event::JoystickButtonPressed;
    event.joystickButton = {0, 1};
    return event;
}

struct SKindCase
{
    const char* name;
    std::function<void(CGame*)> deliver;
};

const SKindCase kKinds[] = {
    {"key", [](CGame* game) { game->DispatchEvent(KeyPress()); }},
    {"mouse", [](CGame* game) { game->DispatchEvent(MousePress()); }},
    {"joystick", [](CGame* game) { game->DispatchEvent(JoyPress()); }},
    {"frame", [](CGame* game) { game->AdvanceLogic(0.03f); }},
};

class CListenerRegistrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game = CGame::GetSingleton();
        CLogic::GetSingleton()->SetState(L"main-menu");
    }

    CGame* game = nullptr;
};

TEST_F(CListenerRegistrationTest, AListenerThatIsGoneIsNoLongerCalled)
{
    for (const SKindCase& kind : kKinds) {
        int calls = 0;
        auto listener = std::make_unique<CCountingListener>(calls);
        listener->ListenToAll();
        kind.deliver(game);
        EXPECT_EQ(calls, 1) << kind.name;
        listener.reset();
        kind.deliver(game);
        EXPECT_EQ(calls, 1) << kind.name;
    }
}

TEST_F(CListenerRegistrationTest, ACancelledListenerIsNotCalledUntilItJoinsAgain)
{
    for (const SKindCase& kind : kKinds) {
        int calls = 0;
        CCountingListener listener(calls);
        listener.ListenToAll();
        listener.mListening.Cancel();
        kind.deliver(game);
        EXPECT_EQ(calls, 0) << kind.name;
        listener.ListenToAll();
        kind.deliver(game);
        EXPECT_EQ(calls, 1) << kind.name;
    }
}

// One listener ends another, and then itself, while the loop is calling them:
// neither is called once gone, whichever of them the loop meets first.
TEST_F(CListenerRegistrationTest, ListenersMayEndDuringTheCallsOfOneEvent)
{
    for (const SKindCase& kind : kKinds) {
        int firstCalls = 0, secondCalls = 0;
        auto first = std::make_unique<CCountingListener>(firstCalls);
        auto second = std::make_unique<CCountingListener>(secondCalls);
        first->ListenToAll();
        second->ListenToAll();
        first->mOnCall = [&] {
            second.reset();
            first.reset();
        };
        second->mOnCall = [&] {
            first.reset();
            second.reset();
        };
        kind.deliver(game);
        EXPECT_EQ(firstCalls + secondCalls, 1) << kind.name;
        EXPECT_FALSE(first || second) << kind.name;
        kind.deliver(game);
        EXPECT_EQ(firstCalls + secondCalls, 1) << kind.name;
    }
}

// At exit the game may end before a listener: the listener's end neither
// touches the old game nor makes a new one.
TEST_F(CListenerRegistrationTest, AListenerMayOutliveTheGame)
{
    int calls = 0;
    auto listener = std::make_unique<CCountingListener>(calls);
    listener->ListenToAll();
    CSingletonCleaner::GetSingleton().DestroyAll();
    ASSERT_FALSE(CGame::Exists());
    listener.reset();
    EXPECT_FALSE(CGame::Exists());
    EXPECT_EQ(calls, 0);
}

}  // namespace
