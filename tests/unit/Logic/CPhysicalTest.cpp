// The game object: defaults, the shape invariants, moving, its displayable and
// shadow made on first need, category names, and what deleting it undoes.
#include "Logic/CPhysical.h"

#include "../Support/StderrCapture.h"
#include "Logic/CActor.h"
#include "Utils/Memory/CSafePtr.h"
#include "Rendering/Animations/CAnimationManager.h"
#include "Rendering/Animations/SAnimation.h"
#include "Rendering/Animations/SAnimationState.h"
#include "Rendering/CDisplayable.h"
#include "SceneManager/CSceneNode.h"
#include "../Support/WorldFixture.h"

#include <cwchar>
#include <string>

namespace {

// Passed to SetImage and then compared with the image names, so both have to keep the path as
// given.
const char* const kImage = "data/physicals/monsters/slime.png";

class CPhysicalTest : public WorldFixture
{
};

TEST_F(CPhysicalTest, StartsWithTheDocumentedValues)
{
    CPhysical* p = mManager->CreatePhysical(L"plain");
    EXPECT_FALSE(p->IsDead());
    EXPECT_FALSE(p->GetShadowWanted());
    EXPECT_TRUE(p->GetDisplayableWanted());
    EXPECT_EQ(p->GetTemplate(), nullptr);
    EXPECT_EQ(p->GetCategory(), 0);
    EXPECT_EQ(p->GetGenre(), L"");
    EXPECT_EQ(p->GetPosition(), sf::Vector2f(0, 0));
    EXPECT_EQ(p->GetVelocity(), sf::Vector2f(0, 0));
    EXPECT_EQ(p->GetRotation(), 0);
    EXPECT_EQ(p->GetCollisionShape(), CPhysical::SHAPE_CIRCLE);
    // The default circle and rectangle describe the same size: radius 0.5 goes with a side of 1.
    EXPECT_FLOAT_EQ(p->GetCircleRadius(), 0.5f);
    EXPECT_EQ(p->GetRectSize(), sf::Vector2f(1, 1));
    float r, g, b, a;
    p->GetColor(&r, &g, &b, &a);
    // Each channel starts at 1, so the four add up to 4.
    EXPECT_EQ(r + g + b + a, 4.0f);
    EXPECT_FLOAT_EQ(p->GetShadowOffset(), 0.1f);
    EXPECT_EQ(p->GetZIndex(), 50);
    EXPECT_EQ(p->GetDisplayable(), nullptr);
    EXPECT_EQ(p->GetShadow(), nullptr);
    EXPECT_EQ(p->GetAnimation(), nullptr);
    EXPECT_EQ(p->GetAnimationName(), "");
    // The scene node is there from the start, unlike the displayable, the shadow and the
    // animation, which are still null.
    ASSERT_NE(p->GetSceneNode(), nullptr);
    EXPECT_EQ(p->GetSceneNode()->GetPhysical(), p);
    // Filed at once, in the root, before it has a category.
    EXPECT_EQ(p->GetSceneNode()->GetNodeId(), 0);
}

TEST_F(CPhysicalTest, CircleAndRectangleKeepBothSizesUsable)
{
    CPhysical* p = mManager->CreatePhysical(L"");
    // Setting one shape also derives the size of the other. The circle goes round the rectangle: 3
    // by 4 has a diagonal of 5, so the radius is 2.5. Back the other way, a circle of radius 1
    // gives a 2 by 2 square.
    p->SetBoundingRect(sf::Vector2f(3, 4));
    EXPECT_EQ(p->GetCollisionShape(), CPhysical::SHAPE_RECT);
    EXPECT_FLOAT_EQ(p->GetCircleRadius(), 2.5f);
    p->SetBoundingCircle(1);
    EXPECT_EQ(p->GetCollisionShape(), CPhysical::SHAPE_CIRCLE);
    EXPECT_EQ(p->GetRectSize(), sf::Vector2f(2, 2));
}

TEST_F(CPhysicalTest, JumpMovesThePreviousPositionAndAStepKeepsIt)
{
    CPhysical* p = mManager->CreatePhysical(L"");
    // With true the previous position jumps along with the new one. With false it stays behind, so
    // after the move to (5, 4) it is still (3, 4).
    p->SetPosition(sf::Vector2f(3, 4), true);
    EXPECT_EQ(p->GetOldPosition(), sf::Vector2f(3, 4));
    p->SetPosition(sf::Vector2f(5, 4), false);
    EXPECT_EQ(p->GetOldPosition(), sf::Vector2f(3, 4));
    p->SetVelocity(sf::Vector2f(1, 0));
    // Update first keeps the current position as the old one and then moves: 5 plus velocity 1
    // times 0.025 gives 5.025.
    p->Update(0.025f);
    EXPECT_EQ(p->GetOldPosition(), sf::Vector2f(5, 4));
    EXPECT_FLOAT_EQ(p->GetPosition().x, 5.025f);
    EXPECT_FLOAT_EQ(p->GetPosition().y, 4.0f);
}

TEST_F(CPhysicalTest, OnlyTheKindsOwnNamesSetTheCategory)
{
    const std::pair<const wchar_t*, int> known[] = {
        {L"detector", 1}, {L"player", 2}, {L"monster", 4}, {L"bullet", 16}, {L"lair", 32}, {L"loot", 128},
    };
    CPhysical* p = mManager->CreatePhysical(L"thing");
    for (const auto& k : known) {
        p->SetCategory(k.first);
        EXPECT_EQ(p->GetCategory(), k.second) << k.first;
    }
    // These sound like kinds of object, but are not accepted as categories. Each must print the
    // message and leave the last valid value, 128 from loot, in place.
    for (const wchar_t* name : {L"npc", L"wall", L"door", L"trap", L"region", L"obstacle", L"hook", L""}) {
        EXPECT_EQ(StderrOf([&] { p->SetCategory(std::wstring(name)); }),
                  "unrecognised physical category: " + std::string(name, name + wcslen(name)) +
                      " for physical thing\n");
        EXPECT_EQ(p->GetCategory(), 128) << name;
    }
}

TEST_F(CPhysicalTest, WithoutADisplayableSettersOnlyStoreUntilTheFirstImage)
{
    // An actor is used here because it wants a shadow, while a plain physical does not.
    CActor* actor = mManager->CreateActor(L"");
    actor->SetPosition(sf::Vector2f(2, 3), true);
    actor->SetRotation(90);
    actor->SetColor(1, 0.5f, 0.25f, 0.75f);
    actor->SetZIndex(60);
    EXPECT_EQ(actor->GetDisplayable(), nullptr);

    actor->SetImage(kImage);
    CDisplayable* d = actor->GetDisplayable();
    CDisplayable* shadow = actor->GetShadow();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(actor->GetImage(), kImage);
    EXPECT_EQ(d->GetImageName(), kImage);
    // One world unit is 64 pixels, so (2, 3) lands at (128, 192). The values set before there was
    // a displayable have to reach it when it is made.
    EXPECT_EQ(d->GetPosition(), sf::Vector2f(128, 192));
    EXPECT_FLOAT_EQ(d->GetRotation(), 90.0f);
    EXPECT_EQ(d->GetZIndex(), 60);
    float r, g, b, a;
    d->GetColor(&r, &g, &b, &a);
    EXPECT_NEAR(g, 0.5f, 0.01f);
    EXPECT_NEAR(a, 0.75f, 0.01f);

    EXPECT_EQ(shadow->GetZIndex(), CPhysical::SHADOW_Z_INDEX);
    // The shadow is shifted by the offset of 0.1 units on both axes before scaling: 2.1 x 64 is
    // 134.4 and 3.1 x 64 is 198.4.
    EXPECT_NEAR(shadow->GetPosition().x, 2.1f * 64, 0.01f);
    EXPECT_NEAR(shadow->GetPosition().y, 3.1f * 64, 0.01f);
    shadow->GetColor(&r, &g, &b, &a);
    // The shadow is black with an alpha of 0.25, whatever colour and alpha the actor was given.
    EXPECT_EQ(r + g + b, 0.0f);
    EXPECT_NEAR(a, 0.25f, 0.01f);
}

TEST_F(CPhysicalTest, ColourAndLayerNeverReachTheShadow)
{
    CActor* actor = mManager->CreateActor(L"");
    actor->SetImage(kImage);
    // Here the displayable and the shadow already exist, so the setters act on live objects and
    // not on stored values. Position is the one thing the shadow has to follow.
    actor->SetColor(1, 0, 0, 1);
    actor->SetZIndex(40);
    float r, g, b, a;
    actor->GetShadow()->GetColor(&r, &g, &b, &a);
    EXPECT_EQ(r, 0.0f);
    EXPECT_NEAR(a, 0.25f, 0.01f);
    EXPECT_EQ(actor->GetShadow()->GetZIndex(), CPhysical::SHADOW_Z_INDEX);
    EXPECT_EQ(actor->GetDisplayable()->GetZIndex(), 40);
    actor->SetPosition(sf::Vector2f(1, 1));
    EXPECT_NEAR(actor->GetShadow()->GetPosition().x, 1.1f * 64, 0.01f);
}

TEST_F(CPhysicalTest, ALayerOutsideTheListIsStoredAndLaterRefusesTheDisplayable)
{
    CPhysical* shown = mManager->CreatePhysical(L"");
    shown->SetImage(kImage);
    // The object stores 101, but its displayable refuses the layer and stays at 50, so the two
    // differ from here on.
    Quietly([&] { shown->SetZIndex(101); });
    EXPECT_EQ(shown->GetZIndex(), 101);
    EXPECT_EQ(shown->GetDisplayable()->GetZIndex(), 50);

    CPhysical* later = mManager->CreatePhysical(L"");
    // Stored without complaint, as there is no displayable yet to refuse it. The refusal comes
    // with the first image and leaves the object without a displayable.
    later->SetZIndex(101);
    const std::string err = StderrOf([&] { later->SetImage(kImage); });
    EXPECT_NE(err.find("error: CPhysical::CheckDisplayable, mDisplayable null, returning\n"), std::string::npos);
    EXPECT_EQ(later->GetDisplayable(), nullptr);
    // The other setters skip what does not exist.
    later->SetPosition(sf::Vector2f(1, 1));
    later->SetRotation(10);
    later->SetColor(0, 0, 0, 0);
}

TEST_F(CPhysicalTest, AnObjectThatWantsNoDisplayableNeverGetsOne)
{
    CPhysical* p = mManager->CreatePhysical(L"");
    p->SetDisplayableWanted(false);
    p->SetImage(kImage);
    EXPECT_EQ(p->GetDisplayable(), nullptr);
    // The image name is stored even though nothing is made to show it.
    EXPECT_EQ(p->GetImage(), kImage);
}

TEST_F(CPhysicalTest, AnimationsByPointerAndByName)
{
    CActor* actor = mManager->CreateActor(L"");
    actor->SetAnimation(std::string("hero-walk"));
    ASSERT_NE(actor->GetAnimation(), nullptr);
    EXPECT_EQ(actor->GetAnimationName(), "hero-walk");
    // The animation has to run on the shadow as well, or its outline would not match the figure.
    ASSERT_NE(actor->GetShadow()->GetAnimationState(), nullptr);

    SAnimation* idle = CAnimationManager::GetSingleton()->GetAnimation("hero-idle");
    ASSERT_NE(idle, nullptr);
    actor->SetAnimation(idle);
    EXPECT_EQ(actor->GetAnimation(), idle);
    EXPECT_EQ(actor->GetDisplayable()->GetAnimationState()->animation, idle);

    Quietly([&] { actor->SetAnimation(std::string("no-such-animation")); });
    // An unknown name does not keep the old animation: both the pointer and the name are cleared.
    EXPECT_EQ(actor->GetAnimation(), nullptr);
    EXPECT_EQ(actor->GetAnimationName(), "");
}

TEST_F(CPhysicalTest, DeletingItTakesItsEntryOutOfTheIndex)
{
    CPhysical* p = mManager->CreatePhysical(L"");
    p->SetImage(kImage);
    int visible = 0, total = 0;
    mScene->SceneStats(visible, total);
    EXPECT_EQ(total, 1);
    mManager->DestroyPhysical(p);
    mScene->SceneStats(visible, total);
    EXPECT_EQ(total, 0);
    // The object has no category and so was filed in the root, node 0, which must be empty again.
    EXPECT_EQ(mScene->GetNode(0)->GetNodesCount(), 0);
}

TEST_F(CPhysicalTest, SafePointersToItTurnNullWhenTheManagerDeletesIt)
{
    CPhysical* p = mManager->CreatePhysical(L"followed");
    Memory::CSafePtr<CPhysical> followed(p);
    Memory::CSafePtr<CPhysical> copy = followed;
    // A frame step with nothing marked must leave the object and the pointers to it alone.
    mManager->FrameStarted(0.025f);
    EXPECT_EQ(static_cast<CPhysical*>(followed), p);
    p->MarkForDelete();
    mManager->FrameStarted(0.025f);
    EXPECT_EQ(static_cast<CPhysical*>(followed), nullptr);
    // The copy was made from another safe pointer and not from the object, and has to turn null
    // just the same.
    EXPECT_EQ(static_cast<CPhysical*>(copy), nullptr);
}

}  // namespace
