// The drawing list: layer checks, order inside and across layers, leaving the
// list by unregistering, re-registering or deleting.
#include "Rendering/CDrawableManager.h"

#include "../Support/StderrCapture.h"
#include "CGame.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/IDrawable.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The one log that all named drawables write to and the tests read. It is made on first use and
// keeps its entries until someone clears it.
std::vector<std::string>& DrawLog()
{
    static std::vector<std::string> log;
    return log;
}

// Writes its name to the log where a real drawable would draw. It never touches the window, which
// is why the tests can draw a frame with a null one.
class CNamedDrawable : public IDrawable
{
public:
    explicit CNamedDrawable(const std::string& name) : mName(name) {}
    void Draw(sf::RenderWindow*) override { DrawLog().push_back(mName); }

private:
    std::string mName;
};

class CDrawableManagerTest : public ::testing::Test
{
protected:
    // The manager is shared by all tests, so what one leaves in the list is still there for the
    // next. The local drawables leave it when they are destroyed at the end of their test.
    void SetUp() override
    {
        mManager = CDrawableManager::GetSingleton();
        DrawLog().clear();
    }
    // Draws one frame and returns a copy of the names in drawing order. Clearing first keeps
    // earlier frames out of the result.
    std::vector<std::string> DrawnOrder()
    {
        DrawLog().clear();
        mManager->DrawFrame(nullptr);
        return DrawLog();
    }
    std::string Stderr(const std::function<void()>& action)
    {
        return StderrOf([&] { action(); });
    }

    CDrawableManager* mManager = nullptr;
};

// Uses of this type in EXPECT_EQ are wrapped in parentheses, because the macro would otherwise
// split its arguments at the commas between the braces.
typedef std::vector<std::string> Order;

const char* const kAboveMax = "warning, CDrawableManager::CreateMooMoo, zIndex > Z_MAX; returning null\n";
const char* const kBelowZero = "warning: CDrawableManager::CreateMooMoo, zIndex < 0 ; returning null\n";

TEST_F(CDrawableManagerTest, AcceptsLayersZeroToHundredOnly)
{
    // Both ends of the range and their nearest neighbours outside it. The message doubles as the
    // expected outcome: an empty one means that a displayable is made.
    const struct
    {
        int z;
        const char* message;
    } cases[] = {{0, ""}, {100, ""}, {101, kAboveMax}, {-1, kBelowZero}};
    for (const auto& c : cases) {
        CDisplayable* displayable = nullptr;
        EXPECT_EQ(Stderr([&] { displayable = mManager->CreateDisplayable(c.z); }), c.message) << c.z;
        EXPECT_EQ(displayable != nullptr, *c.message == '\0') << c.z;
        if (displayable) {
            EXPECT_EQ(displayable->GetZIndex(), c.z);
            // Takes the displayable out of the shared list again, so later tests do not draw it.
            mManager->DestroyDrawable(displayable);
        }
    }
    CNamedDrawable d("d");
    // A refused registration returns -1 instead of a slot and leaves the drawable without a layer.
    EXPECT_EQ(Stderr([&] { EXPECT_EQ(mManager->RegisterDrawable(&d, 101), -1); }), kAboveMax);
    EXPECT_EQ(d.GetZIndex(), -1);
    EXPECT_EQ(mManager->RegisterDrawable(nullptr, 5), -1);
}

TEST_F(CDrawableManagerTest, DrawsBackLayersFirstAndEachLayerInListOrder)
{
    // Registered front layer first and back layer last, so the expected order can only come from
    // the layer numbers: 100 is drawn first, 0 last and so on top.
    CNamedDrawable a("a"), b("b"), c("c"), front("front"), back("back");
    mManager->RegisterDrawable(&front, 0);
    mManager->RegisterDrawable(&a, 50);
    mManager->RegisterDrawable(&b, 50);
    mManager->RegisterDrawable(&c, 50);
    mManager->RegisterDrawable(&back, 100);
    EXPECT_EQ(DrawnOrder(), (Order{"back", "a", "b", "c", "front"}));

    // The last drawable of the layer takes the freed slot.
    mManager->UnregisterDrawable(&a);
    // Layer and slot are both -1 once a drawable is out. The slots were a 0, b 1, c 2; c moves
    // into slot 0 and is now drawn before b. Order within a layer therefore does not survive a
    // removal.
    EXPECT_EQ(a.GetZIndex(), -1);
    EXPECT_EQ(a.GetSlot(), -1);
    EXPECT_EQ(c.GetSlot(), 0);
    EXPECT_EQ(DrawnOrder(), (Order{"back", "c", "b", "front"}));
    mManager->UnregisterDrawable(&a);  // a second time changes nothing
    EXPECT_EQ(DrawnOrder(), (Order{"back", "c", "b", "front"}));
}

TEST_F(CDrawableManagerTest, RegisteringAgainMovesToTheEndOfTheNewLayer)
{
    CNamedDrawable a("a"), b("b"), c("c");
    mManager->RegisterDrawable(&a, 50);
    mManager->RegisterDrawable(&b, 50);
    mManager->RegisterDrawable(&c, 40);
    // The result is the slot in the new layer: c holds slot 0 of layer 40, so a gets 1. In layer
    // 50, b moves down into the slot that a has left.
    EXPECT_EQ(mManager->RegisterDrawable(&a, 40), 1);
    EXPECT_EQ(a.GetZIndex(), 40);
    EXPECT_EQ(b.GetSlot(), 0);
    EXPECT_EQ(DrawnOrder(), (Order{"b", "c", "a"}));
    // Within its own layer it goes to the end.
    EXPECT_EQ(mManager->RegisterDrawable(&c, 40), 1);
    // c gave up slot 0, a moved into it, and c came back at slot 1.
    EXPECT_EQ(DrawnOrder(), (Order{"b", "a", "c"}));
}

TEST_F(CDrawableManagerTest, HiddenDrawableKeepsItsPlace)
{
    CNamedDrawable a("a"), b("b"), c("c");
    for (CNamedDrawable* d : {&a, &b, &c})
        mManager->RegisterDrawable(d, 7);
    // Hiding only skips the draw call. With b unregistered instead, c would have taken slot 1 and
    // the old order would be gone.
    b.mVisible = false;
    EXPECT_EQ(DrawnOrder(), (Order{"a", "c"}));
    EXPECT_EQ(b.GetSlot(), 1);
    b.mVisible = true;
    EXPECT_EQ(DrawnOrder(), (Order{"a", "b", "c"}));
}

TEST_F(CDrawableManagerTest, DeletingARegisteredDrawableLeavesNoEntry)
{
    // Layer 7: layer 3 holds the console's text once an earlier test made the console.
    CNamedDrawable* a = new CNamedDrawable("a");
    CNamedDrawable b("b");
    mManager->RegisterDrawable(a, 7);
    mManager->RegisterDrawable(&b, 7);
    // Has to be read before the delete, since a is gone afterwards.
    const int slotOfA = a->GetSlot();
    // Nobody unregisters a first. Its destructor has to do it, or the next frame would call Draw
    // through a dangling pointer.
    delete a;
    EXPECT_EQ(b.GetSlot(), slotOfA);
    EXPECT_EQ(DrawnOrder(), (Order{"b"}));

    // Sprites made by the manager may be deleted directly as well. Together with DestroyDrawable
    // below this covers both ways out, and only b may be left in the layer.
    CHudSprite* sprite = mManager->CreateHudSprite(7);
    delete sprite;
    CNamedDrawable* c = new CNamedDrawable("c");
    mManager->RegisterDrawable(c, 7);
    mManager->DestroyDrawable(c);
    EXPECT_EQ(DrawnOrder(), (Order{"b"}));
    EXPECT_EQ(Stderr([&] { mManager->DestroyDrawable(nullptr); }),
              "warning: CDrawableManager::DestroyDrawable: tried to destroy null drawable\n");
}

TEST_F(CDrawableManagerTest, CloneTakesTheSourceLayerOrStaysOutOnABadOne)
{
    CHudSprite* registered = mManager->CreateHudSprite(12);
    // A layer of -1 asks for the layer of the source, here 12; any valid number overrides it, as
    // 20 does below.
    CHudSprite* inSameLayer = mManager->CloneHudSprite(registered, -1);
    ASSERT_NE(inSameLayer, nullptr);
    EXPECT_EQ(inSameLayer->GetZIndex(), 12);
    CHudSprite* inOtherLayer = mManager->CloneHudSprite(registered, 20);
    EXPECT_EQ(inOtherLayer->GetZIndex(), 20);

    // Never registered, so its own layer is -1. Taking over that layer makes the registration fail
    // with the usual warning, yet the copy is still returned and the caller has to destroy it.
    CHudSprite loose;
    CHudSprite* orphan = nullptr;
    EXPECT_EQ(Stderr([&] { orphan = mManager->CloneHudSprite(&loose, -1); }), kBelowZero);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->GetZIndex(), -1);
    EXPECT_EQ(mManager->CloneHudSprite(nullptr, 5), nullptr);
    // The orphan was never listed but is destroyed the same way as the others. The loose sprite is
    // a local variable and must not be passed here.
    for (CHudSprite* s : {registered, inSameLayer, inOtherLayer, orphan})
        mManager->DestroyDrawable(s);
}

}  // namespace
