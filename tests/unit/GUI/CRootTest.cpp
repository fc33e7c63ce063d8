// Routing by the GUI root: hit testing by layer, the active and focused
// objects, double clicks over time, drag and drop, the fixed children.
#include "GUI/CRoot.h"

#include "CGame.h"
#include "CListenerRegistration.h"
#include "GUI/CImageBox.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUITestSupport.h"
#include "Input/CBindManager.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"

#include <SFML/Window/Event.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace GUI;

// Sends mouse, key and window events through the root and checks which probe widgets logged them
// and which object ends up focused, active or dragged. Tests that hit widgets place them in
// percent of an 800 by 600 screen, so 50 means 400 pixels across and 300 down, and run Layout so
// that the rectangles are current. They then click in pixels and read the logs through Seen, which
// keeps only the event kinds asked for. Time stands still unless a test moves mNow, so double
// clicks depend on the gaps written in the test.
class CRootTest : public GUITest
{
protected:
    void Click(float x, float y, mouseEvent event) { mRoot->SendMouseEvent(x, y, event); }
};

TEST_F(CRootTest, FixedChildren)
{
    auto* fps = dynamic_cast<CTextArea*>(mRoot->FindObject("fpstext"));
    auto* cursor = dynamic_cast<CImageBox*>(mRoot->FindObject("cursor"));
    auto* dragged = dynamic_cast<CImageBox*>(mRoot->FindObject("dragged-image"));
    // The checks below dereference all three, so a missing child has to end the test here.
    ASSERT_TRUE(fps && cursor && dragged);
    EXPECT_EQ(mRoot->GetName(), "Root");
    EXPECT_EQ(mRoot->GetType(), GT_ROOT);
    EXPECT_EQ(mRoot->GetLayer(), 28u);
    EXPECT_EQ(fps->GetLayer(), 10u);
    EXPECT_FALSE(fps->GetVisible());
    EXPECT_EQ(cursor->GetLayer(), 1u);
    EXPECT_EQ(CursorImages(), std::vector<std::string>{"data/GUI/cur-0.png"});
    EXPECT_EQ(dragged->GetLayer(), 2u);
    EXPECT_FALSE(dragged->GetVisible());
    const auto& objects = mRoot->GetObjects();
    // Both can be found by name but are not in the hit-test list. They lie on layers 1 and 2, in
    // front of ordinary widgets, and would otherwise be hit before the widget under the pointer.
    EXPECT_EQ(std::count(objects.begin(), objects.end(), cursor), 0);
    EXPECT_EQ(std::count(objects.begin(), objects.end(), dragged), 0);
    EXPECT_EQ(std::count(objects.begin(), objects.end(), fps), 1);
    Layout();
    // The bottom-left corner, clear of player 0's portrait and ability bar.
    EXPECT_EQ(fps->GetGlobalPosition(), sf::Vector2f(10.0f, 538.0f));
    // 538 plus 52 is 590, which leaves 10 pixels below the text, the same as its left margin.
    EXPECT_EQ(fps->GetGlobalSize(), sf::Vector2f(160.0f, 52.0f));
    EXPECT_FLOAT_EQ(cursor->GetGlobalSize().x, 32.0f);
}

TEST_F(CRootTest, ShowingFpsShowsTheText)
{
    CGame* game = CGame::GetSingleton();
    // The game is a singleton that outlives this test, so its setting is kept here and put back at
    // the end.
    const bool saved = game->IsShowingFps();
    game->SetShowingFps(true);
    EXPECT_TRUE(mRoot->FindObject("fpstext")->GetVisible());
    game->SetShowingFps(false);
    EXPECT_FALSE(mRoot->FindObject("fpstext")->GetVisible());
    game->SetShowingFps(saved);
}

TEST_F(CRootTest, FrontLayerFirstAndTheLaterOfEqualLayers)
{
    CProbe* back = Probe("back", 28, 0, 0, 50, 50);
    CProbe* later = Probe("later", 28, 0, 0, 50, 50);
    Layout();
    Click(10, 10, ME_RIGHT_PRESSED);
    EXPECT_EQ(mRoot->GetFocusedObject(), later);
    // The press stops at the first object that takes it, so the earlier widget of the same layer
    // must not log it.
    EXPECT_TRUE(back->Seen({ME_RIGHT_PRESSED}).empty());

    CProbe* front = Probe("front", 20, 0, 0, 50, 50);
    Layout();
    Click(10, 10, ME_RIGHT_PRESSED);
    EXPECT_EQ(mRoot->GetFocusedObject(), front);
    // One change of focus gives one loss to the old holder and one gain to the new one. The
    // repeated press at the same place adds no further pair.
    EXPECT_EQ(later->Seen({ME_FOCUS_LOST}).size(), 1u);
    EXPECT_EQ(front->Seen({ME_FOCUS_GAINED}).size(), 1u);

    // Edges count as inside; hidden and clipped-away objects are not hit.
    front->SetVisible(false);
    // The probes span 0 to 400 by 0 to 300 pixels, so this is their exact corner. With the front
    // one hidden the hit falls to the later of the two behind, and one pixel further right nothing
    // is hit.
    Click(400, 300, ME_RIGHT_PRESSED);
    EXPECT_EQ(mRoot->GetFocusedObject(), later);
    Click(401, 300, ME_RIGHT_PRESSED);
    EXPECT_EQ(mRoot->GetFocusedObject(), nullptr);
}

TEST_F(CRootTest, ClipRectangleLimitsHits)
{
    CProbe* panel = Probe("panel", 28, 0, 0, 10, 10);
    panel->SetChildsClipping(true);
    CProbe* inside = Probe("inside", 20, 0, 0, 200, 200, panel);
    Layout();
    // The panel covers 80 by 60 pixels and the child is larger, so this point lies in both, while
    // x = 100 lies in the child's own rectangle alone.
    Click(70, 50, ME_RIGHT_PRESSED);
    EXPECT_EQ(mRoot->GetFocusedObject(), inside);
    Click(100, 50, ME_RIGHT_PRESSED);  // on the child, outside the panel
    EXPECT_EQ(mRoot->GetFocusedObject(), nullptr);
}

TEST_F(CRootTest, TextAreaPassesEventsToTheWidgetBehind)
{
    CProbe* button = Probe("button", 28, 0, 0, 50, 50);
    CTextArea* text = mRoot->CreateTextArea("caption", true, 20);
    text->SetPosition(0, 0, 50, 50);
    Layout();
    // The text lies on layer 20 and covers the whole button on 28, so the button can get the focus
    // only if the text lets the move go on.
    Click(10, 10, ME_MOVED);
    EXPECT_EQ(mRoot->GetFocusedObject(), button);
}

TEST_F(CRootTest, DoubleClickOverTime)
{
    // The limit lies between 0.15 and 0.25 seconds. Within it a second press becomes a double
    // click in place of a plain press, but a move of a single pixel in between makes it a plain
    // press again.
    const struct
    {
        double gap;
        bool moveBetween;
        mouseEvent expected;
    } cases[] = {
        {0.15, false, ME_DOUBLE_CLICK},
        {0.25, false, ME_LEFT_PRESSED},
        {0.15, true, ME_LEFT_PRESSED},
    };
    CProbe* button = Probe("button", 28, 0, 0, 50, 50);
    Layout();
    for (const auto& c : cases) {
        Click(10, 10, ME_LEFT_PRESSED);
        Click(10, 10, ME_LEFT_RELEASED);
        mNow += c.gap;
        if (c.moveBetween)
            Click(11, 11, ME_MOVED);
        // Drops the first press from the log, so that what is left is how the second one was
        // reported.
        button->mEvents.clear();
        Click(10, 10, ME_LEFT_PRESSED);
        EXPECT_EQ(button->Seen({ME_LEFT_PRESSED, ME_DOUBLE_CLICK}), std::vector<mouseEvent>{c.expected}) << c.gap;
        // Each case ends on a press at the same point; a full second keeps the next case's first
        // press from pairing with it.
        mNow += 1.0;
    }
}

TEST_F(CRootTest, ActiveObjectHearsFirstAndAsItCame)
{
    CProbe* behind = Probe("behind", 28, 0, 0, 50, 50);
    // The list spans 480 to 560 by 360 to 420 pixels, so the clicks at (10, 10) miss it and reach
    // it only through its active role.
    CProbe* list = Probe("list", 20, 60, 60, 10, 10);
    Layout();
    mRoot->SetActiveObject(list);
    list->mPassEvents = true;  // an open drop list lets the click go on
    Click(10, 10, ME_LEFT_PRESSED);
    EXPECT_EQ(list->Seen({ME_LEFT_PRESSED}).size(), 1u);
    EXPECT_EQ(behind->Seen({ME_LEFT_PRESSED}).size(), 1u);

    // A release and a quick press: the widget sees a double click, the active object does not.
    Click(10, 10, ME_LEFT_RELEASED);
    // A tenth of a second is within the double click limit. The root turns the press into a double
    // click for the widget it hits, while the active object is handed the event before that
    // change.
    mNow += 0.1;
    Click(10, 10, ME_LEFT_PRESSED);
    EXPECT_EQ(list->Seen({ME_DOUBLE_CLICK}).size(), 0u);
    EXPECT_EQ(behind->Seen({ME_DOUBLE_CLICK}).size(), 1u);

    // Over the active object itself it is not asked twice; consumed, it takes the focus.
    list->mPassEvents = false;
    list->mEvents.clear();
    // This point is inside the list, which is therefore both the active object and the one hit; a
    // count of one shows that the two routes are not added up.
    Click(500, 400, ME_RIGHT_PRESSED);
    EXPECT_EQ(list->Seen({ME_RIGHT_PRESSED}).size(), 1u);
    EXPECT_EQ(mRoot->GetFocusedObject(), list);

    // Outside every widget only the active object hears it, and nothing keeps the focus.
    Click(790, 590, ME_RIGHT_PRESSED);
    // The log was not cleared since the press at (500, 400), so the total is two. The list takes
    // this press as well, yet being active without being hit does not earn it the focus.
    EXPECT_EQ(list->Seen({ME_RIGHT_PRESSED}).size(), 2u);
    EXPECT_EQ(mRoot->GetFocusedObject(), nullptr);
    mRoot->SetActiveObject(behind);
    EXPECT_EQ(list->Seen({ME_DEACTIVATED}).size(), 1u);
}

TEST_F(CRootTest, KeysReachOnlyTheActiveObject)
{
    struct CKeyProbe : CProbe
    {
        using CProbe::CProbe;
        // A release is stored as the negative code, so one list shows both the order and the
        // direction: 97 down and up reads 97, -97.
        void OnKeyEvent(const SKeyEvent& key, bool pressed) override { keys.push_back(pressed ? key.Code : -key.Code); }
        std::vector<int> keys;
    };
    CKeyProbe* reader = mRoot->Create<CKeyProbe>("reader", true, 28);
    SKeyEvent key;
    key.Code = 97;
    // Nothing is active yet, so this press must leave no trace; the expected list starts with the
    // second one. No Layout is needed, as keys go by the active role and not by position.
    mRoot->KeyPressed(key);
    mRoot->SetActiveObject(reader);
    mRoot->KeyPressed(key);
    mRoot->KeyReleased(key);
    EXPECT_EQ(reader->keys, (std::vector<int>{97, -97}));
}

TEST_F(CRootTest, DragAndDrop)
{
    CDrawableManager* drawables = CDrawableManager::GetSingleton();
    CHudSprite* icon = drawables->CreateHudSprite(50);
    CProbe* source = Probe("source", 28, 0, 0, 10, 10);
    // The icon alone does not make a widget draggable; dragging is switched on separately in the
    // next line.
    source->mDragIcon = icon;
    source->SetDragEnabled(true);
    CProbe* behind = Probe("behind", 28, 50, 50, 40, 40);
    // The target covers 400 to 480 by 300 to 360 pixels, wholly inside the probe behind it, so a
    // release at (420, 320) lies on both.
    CProbe* target = Probe("target", 20, 50, 50, 10, 10);
    auto* dragged = dynamic_cast<CImageBox*>(mRoot->FindObject("dragged-image"));
    Layout();

    Click(10, 10, ME_LEFT_PRESSED);
    EXPECT_EQ(mRoot->GetDragSource(), source);
    EXPECT_TRUE(dragged->GetVisible());
    // The sprite is dereferenced next, so a missing one has to end the test.
    ASSERT_NE(dragged->GetImageSprite(), nullptr);
    // The sprite takes the z index of the dragged image's layer, which is 2, and the image is as
    // wide as the source: 10 percent of 800 is 80 pixels.
    EXPECT_EQ(dragged->GetImageSprite()->GetZIndex(), 2);
    EXPECT_FLOAT_EQ(dragged->GetSize(GU_PIXELS).x, 80.0f);

    Click(795, 595, ME_LEFT_RELEASED);  // over no widget: the drag ends all the same
    EXPECT_EQ(mRoot->GetDragSource(), nullptr);
    EXPECT_FALSE(dragged->GetVisible());
    EXPECT_EQ(dragged->GetImageSprite(), nullptr);

    // The clock has not moved since the first press, and this one must still start a drag.
    Click(10, 10, ME_LEFT_PRESSED);
    EXPECT_EQ(mRoot->GetDragSource(), source);
    Click(420, 320, ME_LEFT_RELEASED);
    // The front widget takes the drop in place of the release, and the release then goes on to the
    // widget behind. Neither sees both, unlike a drop on the source itself.
    EXPECT_EQ(target->Seen({ME_DROPPED_ON, ME_LEFT_RELEASED}), std::vector<mouseEvent>{ME_DROPPED_ON});
    EXPECT_EQ(behind->Seen({ME_DROPPED_ON, ME_LEFT_RELEASED}), std::vector<mouseEvent>{ME_LEFT_RELEASED});
    EXPECT_EQ(mRoot->GetDragSource(), nullptr);
    EXPECT_FALSE(dragged->GetVisible());
    EXPECT_EQ(dragged->GetImageSprite(), nullptr);

    // Dropped back on the source, the source also gets its release.
    Click(10, 10, ME_LEFT_PRESSED);
    // Cleared after the press, so the log holds only what the release causes.
    source->mEvents.clear();
    Click(10, 10, ME_LEFT_RELEASED);
    EXPECT_EQ(source->Seen({ME_DROPPED_ON, ME_LEFT_RELEASED}),
              (std::vector<mouseEvent>{ME_DROPPED_ON, ME_LEFT_RELEASED}));
    // The test made the icon through the manager and gives it back there. The drag image must have
    // let go of it first, which is why its sprite is checked for null after each drop.
    drawables->DestroyDrawable(icon);
}

TEST_F(CRootTest, ButtonsWheelAndPointer)
{
    CProbe* button = Probe("button", 28, 0, 0, 50, 50);
    Layout();
    SMouseButtonEvent press;
    press.X = 10;
    press.Y = 10;
    // Numbers 0 to 4 stand for left, right, middle, X1 and X2, as the expected order shows; 5 adds
    // nothing to the filtered log.
    for (int b : {0, 1, 2, 3, 4, 5})
        press.Button = b, mRoot->MousePressed(press), mRoot->MouseReleased(press);
    // The filter leaves out the releases of left, right and X1, so their absence from the expected
    // list says nothing about whether they were sent.
    EXPECT_EQ(button->Seen({ME_LEFT_PRESSED, ME_RIGHT_PRESSED, ME_MIDDLE_PRESSED, ME_X1_PRESSED, ME_X2_PRESSED,
                            ME_MIDDLE_RELEASED, ME_X2_RELEASED}),
              (std::vector<mouseEvent>{ME_LEFT_PRESSED, ME_RIGHT_PRESSED, ME_MIDDLE_PRESSED, ME_MIDDLE_RELEASED,
                                       ME_X1_PRESSED, ME_X2_PRESSED, ME_X2_RELEASED}));

    SMouseMoveEvent move;
    move.X = 20;
    move.Y = 30;
    mRoot->MouseMoved(move);
    EXPECT_FLOAT_EQ(mRoot->FindObject("cursor")->GetPosition(GU_PIXELS).x, 20.0f);
    button->mEvents.clear();
    // Only Delta is set here: the wheel goes to the widget under the last pointer move, which at
    // (20, 30) is still the button.
    SMouseWheelEvent wheel;
    wheel.Delta = -1;
    mRoot->MouseWheelMoved(wheel);
    // Only a negative Delta counts as down, so zero is reported as up.
    wheel.Delta = 0;
    mRoot->MouseWheelMoved(wheel);
    EXPECT_EQ(button->Seen({ME_WHEEL_DOWN, ME_WHEEL_UP}), (std::vector<mouseEvent>{ME_WHEEL_DOWN, ME_WHEEL_UP}));
}

TEST_F(CRootTest, CursorStaysWithoutPlayers)
{
    CGUIObject* cursor = mRoot->FindObject("cursor");
    // Hidden by hand first, so that the check after ShowCursor(true) cannot pass by itself.
    // ShowCursor(false) must then leave the cursor as it is.
    cursor->SetVisible(false);
    mRoot->ShowCursor(true);
    EXPECT_TRUE(cursor->GetVisible());
    mRoot->ShowCursor(false);
    EXPECT_TRUE(cursor->GetVisible());
}

TEST_F(CRootTest, CleanupDeletesTheTreeAndTheRoot)
{
    Probe("doomed", 28, 0, 0, 10, 10);
    // The statement runs in a child process, so the root that the rest of the tests use survives.
    // _exit skips the static destructors there, and code 0 means that the singleton is gone.
    EXPECT_EXIT(
        {
            GUI::CRoot::GetSingleton()->Cleanup();
            _exit(GUI::CRoot::Exists() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

// The hit-test list keeps the lower layers first and, among equals, the later
// one first, whatever order the widgets come and go in.
TEST_F(CRootTest, TheHitListStaysInLayerOrderAsWidgetsComeAndGo)
{
    std::vector<CGUIObject*> made;
    // Window n takes the nth layer. The full order is w4 w1 (5), w6 w3 (12), w7 w2 w0 (20), w5
    // (30); the removals leave w1 w3 w2 w0, and each window added afterwards goes in front of its
    // equals.
    const unsigned int layers[] = {20, 5, 20, 12, 5, 30, 12, 20};
    for (unsigned int layer : layers)
        made.push_back(mRoot->CreateWindow("w" + std::to_string(made.size()), true, layer));
    // The first of layers 20 and 5, the last of 12 and the only 30 go.
    for (int gone : {7, 4, 6, 5})
        made[static_cast<size_t>(gone)]->Remove();
    made.push_back(mRoot->CreateWindow("w8", true, 12));
    made.push_back(mRoot->CreateWindow("w9", true, 20));
    made.push_back(mRoot->CreateWindow("w10", true, 5));
    std::vector<std::string> order;
    // The root's fixed children, such as the fps text, are in the same list, so only names
    // beginning with w are compared.
    for (const CGUIObject* object : mRoot->GetObjects())
        if (object->GetName()[0] == 'w')
            order.push_back(object->GetName());
    EXPECT_EQ(order, (std::vector<std::string>{"w10", "w1", "w8", "w3", "w9", "w2", "w0"}));
    // The vector still holds the four pointers removed above, so the survivors are picked by index
    // and not by a loop over all of it.
    for (CGUIObject* object : {made[0], made[1], made[2], made[3], made[8], made[9], made[10]})
        object->Remove();
}

// Whatever a widget takes, the game's mouse listeners hear after it and can
// tell: a press a screen took is no press for a control scheme, while a
// release always reaches the scheme, so a hold begun in the world ends over
// a widget.
TEST_F(CRootTest, APressAWidgetTookIsNoPressForTheControlSchemes)
{
    using System::Input::CBindManager;
    CBindManager scheme(L"keyboard and mouse", 0);
    scheme.Add("Abi-0", CBindManager::MOUSE_FIRST_SLOT, 0.0f, false);
    // Declared after the scheme and so destroyed before it: the registration never outlives the
    // listener it holds.
    CListenerRegistration listening;
    listening.ListenToMouse(&scheme);
    Probe("screen", 28, 0, 0, 50, 50);
    Layout();
    CGame* game = CGame::GetSingleton();
    // Sends one event the whole way through the game, then steps the scheme once so that its state
    // takes the event in before it is read.
    const auto button = [&](sf::Event::EventType type, int x, int y) {
        sf::Event event;
        event.type = type;
        event.mouseButton.button = sf::Mouse::Left;
        event.mouseButton.x = x;
        event.mouseButton.y = y;
        game->DispatchEvent(event);
        scheme.FrameStarted(0.025f);
        return scheme.Check("Abi-0");
    };
    // The screen covers 0 to 400 by 0 to 300 pixels: (10, 10) is on it and (600, 500) is in the
    // world.
    const struct
    {
        const char* where;
        int pressX, pressY, releaseX, releaseY;
        int pressed;  // the scheme's state after the press
    } cases[] = {
        {"pressed and let go on the screen", 10, 10, 10, 10, CBindManager::KS_UNTOUCHED},
        {"pressed in the world and let go on the screen", 600, 500, 10, 10, CBindManager::KS_PRESSED},
        {"pressed on the screen and let go in the world", 10, 10, 600, 500, CBindManager::KS_UNTOUCHED},
    };
    for (const auto& c : cases) {
        const int pressed = button(sf::Event::MouseButtonPressed, c.pressX, c.pressY);
        // Only the two lowest bits of the state are compared; after the release both have to be
        // clear, wherever the button was let go.
        EXPECT_EQ(pressed & 3, c.pressed & 3) << c.where;
        EXPECT_EQ(button(sf::Event::MouseButtonReleased, c.releaseX, c.releaseY) & 3, 0) << c.where;
        // One more step without an event, and a second on the clock, part this case from the next.
        scheme.FrameStarted(0.025f);
        mNow += 1.0;
    }
    // The last release was in the world, where no widget took it, so no mark may be left over from
    // the presses before.
    EXPECT_FALSE(game->IsMouseEventTaken());
}

TEST_F(CRootTest, ATextLetsADropThroughToTheWidgetBehindIt)
{
    CDrawableManager* drawables = CDrawableManager::GetSingleton();
    CHudSprite* icon = drawables->CreateHudSprite(50);
    CProbe* source = Probe("source", 28, 0, 0, 10, 10);
    source->mDragIcon = icon;
    source->SetDragEnabled(true);
    CProbe* target = Probe("target", 21, 50, 50, 10, 10);
    CTextArea* caption = mRoot->CreateTextArea("caption", true, 20);
    // The caption covers the lower half of the target, from y = 330 to 360, one layer in front, so
    // a release at (420, 340) meets it first.
    caption->SetPosition(50, 55, 10, 5);
    Layout();
    Click(10, 10, ME_LEFT_PRESSED);
    Click(420, 340, ME_LEFT_RELEASED);  // on the caption, over the target
    EXPECT_EQ(target->Seen({ME_DROPPED_ON, ME_LEFT_RELEASED}), std::vector<mouseEvent>{ME_DROPPED_ON});
    EXPECT_EQ(mRoot->GetDragSource(), nullptr);
    drawables->DestroyDrawable(icon);
}

// A click that opens a screen may be followed by the next one before the
// next step lays the tree out (both read in one frame on a busy machine):
// the screen it opened takes that click all the same.
TEST_F(CRootTest, AScreenAClickOpenedTakesTheNextClickBeforeTheNextStep)
{
    // A callback target that keeps hold of the screen it makes. Open sets a position but runs no
    // Layout, which is the situation under test.
    struct SOpener
    {
        CRoot* root;
        CProbe* screen = nullptr;
        void Open()
        {
            screen = root->Create<CProbe>("screen", true, 20);
            screen->SetPosition(50, 50, 10, 10);
        }
    } opener{mRoot};
    CProbe* button = Probe("button", 28, 0, 0, 10, 10);
    // The callback runs on the release, so the screen exists as soon as the first MouseReleased
    // returns.
    button->SetCallback(ME_LEFT_RELEASED, fastdelegate::MakeDelegate(&opener, &SOpener::Open));
    Layout();
    SMouseButtonEvent click;
    click.Button = 0;
    click.X = 40;
    click.Y = 30;
    mRoot->MousePressed(click);
    mRoot->MouseReleased(click);
    ASSERT_NE(opener.screen, nullptr);
    // Far enough apart for the second press to arrive as a plain press and not as a double click.
    mNow += 1.0;
    // The screen spans 400 to 480 by 300 to 360 pixels, so this point is inside it. Layout has not
    // been called since it was made, so the hit works only if the root brings the rectangles up to
    // date itself.
    click.X = 420;
    click.Y = 320;
    mRoot->MousePressed(click);
    mRoot->MouseReleased(click);
    EXPECT_EQ(opener.screen->Seen({ME_LEFT_PRESSED, ME_LEFT_RELEASED}),
              (std::vector<mouseEvent>{ME_LEFT_PRESSED, ME_LEFT_RELEASED}));
    EXPECT_EQ(mRoot->GetFocusedObject(), opener.screen);
}
