// Widget geometry and the layout pass, lookup, removal, callbacks and hints.
#include "GUI/CGUIObject.h"

#include "GUI/CImageBox.h"
#include "GUI/CTextArea.h"
#include "GUI/Localization/CLocale.h"
#include "GUITestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace GUI;

// The tests get their widgets from Probe, which takes a name, a layer, four percentages for left,
// top, width and height, and an optional parent that otherwise is the root. A rectangle is read
// back after Layout(), because changing a position or the screen size does not by itself give new
// global values to rely on.
class CGUIObjectTest : public GUITest
{
};

TEST_F(CGUIObjectTest, NestedLayoutInPercentAndPixelsAtTwoScreenSizes)
{
    // The pixel values are added to the percentages rather than replacing them. At 800 x 600 the
    // left edge is 10 % of 800 plus 5, so 85, and the width is 50 % of 800 plus 20, so 420.
    CProbe* outer = Probe("outer", 28, 10, 10, 50, 50);
    outer->SetPosition(5, 0, 20, 0, GU_PIXELS);
    // Without a unit the padding is a percentage of the widget's own size: 10 % of 420 is 42,
    // which puts the inner left edge at 85 + 42 = 127.
    outer->SetPadding(10, 10, 10, 10);
    CProbe* full = Probe("full", 27, 0, 0, 100, 100, outer);
    CProbe* half = Probe("half", 27, 50, 0, 10, 10, outer);
    half->SetPosition(10, 0, 0, 0, GU_PIXELS);

    const struct
    {
        // The second row is no plain scaling of the first: the percentages grow with the screen
        // while the 5, 20 and 10 pixels stay fixed, so a unit mix-up that happens to fit one size
        // fails at the other.
        int width, height;
        float outerX, outerY, outerW, outerH, innerLeft, innerTop, halfX;
    } cases[] = {
        {800, 600, 85, 60, 420, 300, 127, 90, 347},
        {1024, 768, 107.4f, 76.8f, 532, 384, 160.6f, 115.2f, 436.6f},
    };
    for (const auto& c : cases) {
        SetScreen(c.width, c.height);
        Layout();
        EXPECT_FLOAT_EQ(outer->GetGlobalPosition().x, c.outerX);
        EXPECT_FLOAT_EQ(outer->GetGlobalPosition().y, c.outerY);
        EXPECT_FLOAT_EQ(outer->GetGlobalSize().x, c.outerW);
        EXPECT_FLOAT_EQ(outer->GetGlobalSize().y, c.outerH);
        EXPECT_FLOAT_EQ(outer->GetInnerRect().left, c.innerLeft);
        EXPECT_FLOAT_EQ(outer->GetInnerRect().top, c.innerTop);
        // A full-size child starts at the inner corner and overhangs by the padding.
        EXPECT_FLOAT_EQ(full->GetGlobalPosition().x, c.innerLeft);
        EXPECT_FLOAT_EQ(full->GetGlobalSize().x, c.outerW);
        // With the numbers of the first row, 127 + 420 on the left equals 85 + 420 + 42 on the
        // right, both 547. Percentages of a child refer to the parent's full size, not to what the
        // padding leaves, which is also why half starts at 127 + 210 + 10 = 347.
        EXPECT_FLOAT_EQ(full->GetGlobalPosition().x + full->GetGlobalSize().x,
                        outer->GetGlobalPosition().x + outer->GetGlobalSize().x + outer->GetGlobalPadding().right);
        // 50 % plus 10 pixels: both units kept.
        EXPECT_FLOAT_EQ(half->GetGlobalPosition().x, c.halfX);
    }
}

TEST_F(CGUIObjectTest, KeepAspectMakesASquare)
{
    CProbe* square = Probe("square", 28, 0, 0, 0, 0);
    // Ten percent of 800 x 600 is 80 by 60. The last argument keeps the aspect by cutting the
    // longer side down to the shorter one, so both become 60.
    square->SetPosition(10, 10, 10, 10, GU_PERCENT, true);
    Layout();
    EXPECT_FLOAT_EQ(square->GetGlobalSize().x, 60.0f);
    EXPECT_FLOAT_EQ(square->GetGlobalSize().y, 60.0f);
}

TEST_F(CGUIObjectTest, ClippingFollowsTheParentsThatClip)
{
    CProbe* clipping = Probe("clipping", 28, 10, 10, 50, 50);
    // Pixel padding makes the inner rectangle differ from the outer one, so the checks below can
    // tell which of the two is used for clipping.
    clipping->SetPadding(2, 2, 2, 2, GU_PIXELS);
    clipping->SetChildsClipping(true);
    // At twice the parent's size the child would reach well outside it. It does not clip its own
    // children, so the grandchild must inherit the rectangle from two levels up.
    CProbe* child = Probe("child", 27, 0, 0, 200, 200, clipping);
    CProbe* grandchild = Probe("grandchild", 26, 0, 0, 50, 50, child);
    Layout();
    EXPECT_EQ(child->GetClipRect(), clipping->GetInnerRect());
    EXPECT_EQ(grandchild->GetClipRect(), clipping->GetInnerRect());
    // A widget's clipping applies to its children and not to itself; its own clip rectangle still
    // comes from the root.
    EXPECT_EQ(clipping->GetClipRect(), mRoot->GetClipRect());
    EXPECT_FLOAT_EQ(mRoot->GetClipRect().right, 800.0f);
}

TEST_F(CGUIObjectTest, ConvertsToAndFromTheLaidOutRectangle)
{
    CProbe* box = Probe("box", 28, 25, 50, 50, 25);
    Layout();
    // Local positions are fractions of the widget's size. The box lies at 200, 300 and measures
    // 400 by 150, so 0.5 and 1.0 give 200 + 200 = 400 and 300 + 150 = 450.
    const sf::Vector2f global = box->ConvertToGlobalPosition(sf::Vector2f(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(global.x, 400.0f);
    EXPECT_FLOAT_EQ(global.y, 450.0f);
    const sf::Vector2f back = box->ConvertFromGlobalPosition(global);
    EXPECT_FLOAT_EQ(back.x, 0.5f);
    EXPECT_FLOAT_EQ(back.y, 1.0f);
    // A width of zero leaves nothing to divide by. The conversion must then hand back the plain
    // pixel distance, here 3, instead of an infinite or undefined fraction.
    CProbe* flat = Probe("flat", 28, 0, 0, 0, 10);
    Layout();
    EXPECT_FLOAT_EQ(flat->ConvertFromGlobalPosition(sf::Vector2f(3, 4)).x, 3.0f);
}

TEST_F(CGUIObjectTest, CreatedChildrenTakeTheirLayerFromTheParent)
{
    CTextArea* text = mRoot->CreateTextArea("text");
    EXPECT_EQ(text->GetLayer(), 28u);  // the root's step is 0
    EXPECT_EQ(text->GetType(), GT_TEXT_AREA);
    CImageBox* image = text->CreateImageBox("image");
    // A text area puts its children two layers below its own number, 28 - 2 = 26, unless the
    // caller passes a layer, as the next check does with 5.
    EXPECT_EQ(image->GetLayer(), 26u);
    EXPECT_EQ(text->CreateImageBox("custom", true, 5)->GetLayer(), 5u);
    EXPECT_EQ(image->GetParent(), text);
}

TEST_F(CGUIObjectTest, FindObjectIsPreOrder)
{
    CProbe* a = Probe("a", 28, 0, 0, 1, 1);
    // This namesake sits inside the first child, so a search that goes down before it goes
    // sideways meets it before the later one directly under the root. A level-by-level search
    // would return the other.
    CProbe* x = Probe("n", 27, 0, 0, 1, 1, a);
    Probe("n", 28, 0, 0, 1, 1);
    EXPECT_EQ(mRoot->FindObject("n"), x);
    EXPECT_EQ(a->FindObject("a"), nullptr);  // not the object itself
    EXPECT_EQ(mRoot->FindObject("absent"), nullptr);
}

TEST_F(CGUIObjectTest, RemoveDeletesTheSubtreeOnly)
{
    const size_t registered = mRoot->GetObjects().size();
    CProbe* a = Probe("a", 28, 0, 0, 10, 10);
    Probe("a1", 27, 0, 0, 10, 10, a);
    CProbe* hint = Probe("hint", 20, 0, 0, 10, 10);
    // Setting a hint only links the two widgets. The hint stays a child of the root, so removing
    // its user must leave it registered and findable.
    a->SetHint(hint);
    EXPECT_EQ(mRoot->GetObjects().size(), registered + 3);
    // The widget is deleted here together with a1, so the pointer must not be used afterwards; the
    // checks go through the root instead.
    a->Remove();
    EXPECT_EQ(mRoot->GetObjects().size(), registered + 1);
    EXPECT_EQ(mRoot->FindObject("a1"), nullptr);
    EXPECT_EQ(mRoot->FindObject("hint"), hint);
}

// Each dialog choice is a child of the one before: a file decides how deep
// the chain goes, so its removal must not take a stack frame a level.
TEST_F(CGUIObjectTest, RemovingAChainOfManyThousandNestedWidgetsTakesNoStackALevel)
{
    const size_t registered = mRoot->GetObjects().size();
    CGUIObject* first = mRoot->Create<CProbe>("chain", true, 21);
    CGUIObject* last = first;
    for (int i = 0; i < 300000; ++i)
        last = last->Create<CProbe>("chain", true, 21);
    last->Create<CProbe>("end", true, 21);
    // The count is the 300000 widgets of the loop plus the first and the end.
    EXPECT_EQ(mRoot->GetObjects().size(), registered + 300002);
    first->Remove();
    EXPECT_EQ(mRoot->GetObjects().size(), registered);
    EXPECT_EQ(mRoot->FindObject("chain"), nullptr);
}

TEST_F(CGUIObjectTest, DeletingTheActiveOrFocusedObjectTellsItFirst)
{
    std::vector<mouseEvent> heard;
    CProbe* active = Probe("active", 28, 0, 0, 10, 10);
    CProbe* focused = Probe("focused", 28, 0, 0, 10, 10);
    // The callbacks are set before the objects become active and focused, so a notice sent too
    // early or twice would also show up in the list.
    active->SetCallback(ME_DEACTIVATED, CGUIObject::Callback([&heard]() { heard.push_back(ME_DEACTIVATED); }));
    focused->SetCallback(ME_FOCUS_LOST, CGUIObject::Callback([&heard]() { heard.push_back(ME_FOCUS_LOST); }));
    mRoot->SetActiveObject(active);
    mRoot->SetFocusedObject(focused);
    active->Remove();
    focused->Remove();
    EXPECT_EQ(heard, (std::vector<mouseEvent>{ME_DEACTIVATED, ME_FOCUS_LOST}));
    // The root must drop its pointers along with the objects, or the next input event would reach
    // deleted memory.
    EXPECT_EQ(mRoot->GetActiveObject(), nullptr);
    EXPECT_EQ(mRoot->GetFocusedObject(), nullptr);
}

TEST_F(CGUIObjectTest, CallbacksRunInTableOrderWithTheirArguments)
{
    CProbe* probe = Probe("probe", 28, 0, 0, 10, 10);
    std::vector<std::wstring> calls;
    // The callbacks are registered in a different order from the one expected below, which shows
    // that the kind of callback decides the order: plain, string, pointer, then unsigned. The
    // argument is stored at registration and passed on with the event.
    probe->SetCallback(ME_RIGHT_PRESSED, CGUIObject::UIntCallback([&](unsigned int v) { calls.push_back(L"u" + std::to_wstring(v)); }), 7u);
    probe->SetCallback(ME_RIGHT_PRESSED, CGUIObject::Callback([&]() { calls.push_back(L"plain"); }));
    probe->SetCallback(ME_RIGHT_PRESSED, CGUIObject::PtrCallback([&](CGUIObject::PtrValue v) { calls.push_back(L"p" + std::to_wstring(v)); }), CGUIObject::PtrValue(9));
    probe->SetCallback(ME_RIGHT_PRESSED, CGUIObject::WStringCallback([&](const std::wstring& v) { calls.push_back(v); }), L"text");
    // The qualified call skips virtual dispatch and runs the base class handler itself, whatever
    // CProbe does with events.
    EXPECT_FALSE(probe->CGUIObject::OnMouseEvent(0, 0, ME_RIGHT_PRESSED));
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"plain", L"text", L"p9", L"u7"}));
    calls.clear();
    probe->CGUIObject::OnMouseEvent(0, 0, ME_LEFT_PRESSED);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CGUIObjectTest, HintIsPlacedInsideTheRootAndHidden)
{
    CProbe* button = Probe("button", 28, 0, 0, 0, 0);
    button->SetPosition(700, 500, 50, 50, GU_PIXELS);
    CProbe* hint = Probe("hint", 20, 0, 0, 0, 0);
    hint->SetPosition(0, 0, 200, 100, GU_PIXELS);
    hint->SetVisible(false);
    button->SetHint(hint);
    Layout();
    // Gaining the focus shows the hint and chooses its place, but its global rectangle follows
    // with the next layout pass.
    button->OnMouseEvent(0, 0, ME_FOCUS_GAINED);
    Layout();
    EXPECT_TRUE(hint->GetVisible());
    // A hint of 200 by 100 next to a button at 700, 500 would leave the 800 x 600 root, so it is
    // moved back to 800 - 200 = 600 and 600 - 100 = 500.
    EXPECT_NEAR(hint->GetGlobalPosition().x, 600.0f, 0.01f);
    EXPECT_NEAR(hint->GetGlobalPosition().y, 500.0f, 0.01f);
    EXPECT_FLOAT_EQ(hint->GetGlobalSize().x, 200.0f);
    button->OnMouseEvent(0, 0, ME_FOCUS_LOST);
    EXPECT_FALSE(hint->GetVisible());
    button->OnMouseEvent(0, 0, ME_FOCUS_GAINED);
    button->SetVisible(false, false);  // hiding hides the hint too
    EXPECT_FALSE(hint->GetVisible());
}

TEST_F(CGUIObjectTest, VisibilityReachesChildrenOnlyWhenRecursive)
{
    CProbe* parent = Probe("parent", 28, 0, 0, 10, 10);
    CProbe* child = Probe("child", 27, 0, 0, 10, 10, parent);
    parent->SetVisible(false, false);
    // GetVisible reports the child's own flag, not whether a hidden parent keeps it off the
    // screen.
    EXPECT_TRUE(child->GetVisible());
    parent->SetVisible(false, true);
    EXPECT_FALSE(child->GetVisible());
}

TEST_F(CGUIObjectTest, LocalePaddingIsInPercent)
{
    CProbe* caption = Probe("caption", 28, 0, 0, 50, 50);
    caption->SetPadding(STextPadding(10, 20, 30, 40));
    Layout();
    // The order is left, top, right, bottom, with horizontal values taken from the width of 400
    // and vertical ones from the height of 300. That is why 30 % on the right and 40 % at the
    // bottom both come to 120.
    EXPECT_FLOAT_EQ(caption->GetGlobalPadding().left, 40.0f);
    EXPECT_FLOAT_EQ(caption->GetGlobalPadding().top, 60.0f);
    EXPECT_FLOAT_EQ(caption->GetGlobalPadding().right, 120.0f);
    EXPECT_FLOAT_EQ(caption->GetGlobalPadding().bottom, 120.0f);
}

}  // namespace
