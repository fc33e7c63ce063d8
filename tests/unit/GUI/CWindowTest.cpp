// Windows: the background follows the layout and the visible flag; a window
// takes every click that hits it.
#include "GUI/CWindow.h"

#include "../Support/StderrCapture.h"
#include "WidgetTestSupport.h"

namespace {

using namespace GUI;

class CWindowTest : public WidgetTest
{
};

TEST_F(CWindowTest, BackgroundCoversTheLaidOutRectangle)
{
    CWindow* window = mRoot->CreateWindow("window");
    EXPECT_EQ(window->GetLayer(), 28u);
    EXPECT_EQ(window->GetBackground(), nullptr);
    window->SetPosition(10, 20, 50, 25);
    window->SetBackgroundImage("data/GUI/transparent-black.png");
    ASSERT_NE(window->GetBackground(), nullptr);
    for (auto size : {std::make_pair(800, 600), std::make_pair(1024, 768)}) {
        SetScreen(size.first, size.second);
        Layout();
        const float w = static_cast<float>(size.first), h = static_cast<float>(size.second);
        ExpectCovers(window->GetBackground(), sf::FloatRect(0.1f * w, 0.2f * h, 0.5f * w, 0.25f * h));
        EXPECT_TRUE(Drawn(window->GetBackground()));
    }

    // A missing image keeps the one shown; hiding the window hides it.
    Quietly([&] { window->SetBackgroundImage("data/GUI/no-such-window.png"); });
    EXPECT_EQ(Shown(window->GetBackground()), Image("data/GUI/transparent-black.png"));
    window->SetVisible(false);
    Layout();
    EXPECT_FALSE(Drawn(window->GetBackground()));
}

TEST_F(CWindowTest, TakesTheClicksOfTheWidgetsBehind)
{
    CProbe* behind = Probe("behind", 28, 0, 0, 50, 50);
    CProbe* elsewhere = Probe("elsewhere", 28, 60, 60, 10, 10);
    elsewhere->mPassEvents = true;
    CWindow* window = mRoot->CreateWindow("window", true, 20);
    window->SetPosition(0, 0, 50, 50);
    Layout();
    mRoot->SetActiveObject(elsewhere);
    for (mouseEvent event : {ME_LEFT_PRESSED, ME_RIGHT_PRESSED, ME_MOVED, ME_LEFT_RELEASED}) {
        mRoot->SendMouseEvent(10, 10, event);
        EXPECT_EQ(mRoot->GetFocusedObject(), window) << event;
    }
    EXPECT_TRUE(behind->mEvents.empty());
    // A press on a window clears the active object.
    EXPECT_EQ(mRoot->GetActiveObject(), nullptr);
    EXPECT_EQ(elsewhere->Seen({ME_DEACTIVATED}).size(), 1u);
}

}  // namespace
