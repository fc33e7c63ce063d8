// Scene index entries: rectangles of objects and decorations, the remembered
// colour, visibility, decorations owned and picked by the index.
#include "SceneManager/CSceneNode.h"

#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CQMSprite.h"
#include "../Support/WorldFixture.h"

namespace {

const char* const kImage = "data/physicals/monsters/slime.png";

class CSceneNodeTest : public WorldFixture
{
protected:
    // A decoration as the map files one: the index owns node and displayable.
    CSceneNode* AddDoodah(float x, float y, float scale)
    {
        CDisplayable* d = CDrawableManager::GetSingleton()->CreateDisplayable(52);
        d->SetStaticImage(kImage, 0, 0.0f);
        d->SetScale(scale);
        d->SetPosition(x, y);
        CSceneNode* node = new CSceneNode(d);
        mScene->AddSceneNode(node);
        return node;
    }
};

// Without a displayable the rectangle is the bounding size around the position: 2 by 1 at (4, 3)
// runs from 3 to 5 and 2.5 to 3.5. Once there is an image its scale counts instead: 3 by 4 gives
// 2.5 to 5.5 and 1 to 5.
TEST_F(CSceneNodeTest, AnObjectsRectangleFollowsItsDisplayableOnceItHasOne)
{
    CPhysical* p = Spawn(PHYSICAL_MONSTER, 4, 3);
    p->SetBoundingRect(sf::Vector2f(2, 1));
    EXPECT_EQ(p->GetSceneNode()->GetBoundingRect(), (Rect<float>{3, 2.5f, 5, 3.5f}));
    p->SetImage(kImage);
    p->GetDisplayable()->SetScale(3, 4);
    EXPECT_EQ(p->GetSceneNode()->GetBoundingRect(), (Rect<float>{2.5f, 1, 5.5f, 5}));
    EXPECT_EQ(p->GetSceneNode()->GetPosition(), sf::Vector2f(4, 3));
}

TEST_F(CSceneNodeTest, ADecorationsRectangleUsesItsLargerSideAndItsScale)
{
    CSceneNode* node = AddDoodah(6, 2, 2);
    const sf::Vector2f drawn = node->GetDisplayable()->GetSFSprite()->GetSize();
    // Both axes use the larger side, so the result is square. A sprite of 64 by 32 at scale 2
    // would give 2 * 0.5 * 64 / 64 = 1, so 5 to 7 across and 1 to 3 down.
    const float half = 2 * 0.5f * std::max(drawn.x, drawn.y) / 64;
    EXPECT_EQ(node->GetPosition(), sf::Vector2f(6, 2));
    EXPECT_EQ(node->GetBoundingRect(), (Rect<float>{6 - half, 2 - half, 6 + half, 2 + half}));
    // A node with neither object nor displayable must answer with an empty rectangle.
    EXPECT_EQ(CSceneNode(static_cast<CPhysical*>(nullptr)).GetBoundingRect(), Rect<float>());
}

TEST_F(CSceneNodeTest, TheRememberedColourComesBack)
{
    CPhysical* p = Spawn(PHYSICAL_WALL, 4, 3);
    p->SetColor(0.5f, 0.5f, 0.5f, 1);
    // Setting a colour through the node first stores the one in place, which SetPreviousColor puts
    // back.
    p->GetSceneNode()->SetColor(1, 0, 0, 1);
    float r, g, b, a;
    p->GetColor(&r, &g, &b, &a);
    EXPECT_EQ(g, 0.0f);
    p->GetSceneNode()->SetPreviousColor();
    p->GetColor(&r, &g, &b, &a);
    EXPECT_EQ(g, 0.5f);

    CSceneNode* doodah = AddDoodah(1, 1, 1);
    doodah->SetColor(0, 1, 0, 1);
    doodah->SetPreviousColor();
    doodah->GetDisplayable()->GetColor(&r, &g, &b, &a);
    // No colour was given to it before, so the default of four ones returns.
    EXPECT_EQ(r + g + b + a, 4.0f);
}

TEST_F(CSceneNodeTest, VisibilityIsTheDrawSwitchOfWhatItShows)
{
    CPhysical* p = Spawn(PHYSICAL_WALL, 4, 3);
    EXPECT_FALSE(p->GetSceneNode()->GetVisibility());
    // There is nothing to show yet, so this must pass without effect or failure.
    p->GetSceneNode()->SetVisibility(true);
    p->SetImage(kImage);
    p->GetSceneNode()->SetVisibility(false);
    EXPECT_FALSE(p->GetDisplayable()->GetCanDraw());
    EXPECT_FALSE(p->GetSceneNode()->GetVisibility());
    p->GetSceneNode()->SetVisibility(true);
    EXPECT_TRUE(p->GetSceneNode()->GetVisibility());
}

TEST_F(CSceneNodeTest, TheNearestDecorationUnderThePointIsPicked)
{
    AddDoodah(5, 3, 2);
    CSceneNode* nearer = AddDoodah(5.5f, 3, 2);
    AddDoodah(20, 10, 1);
    mScene->UpdateScene();
    // Centre distances are 0.4 and 0.1, so the second wins.
    EXPECT_EQ(mScene->GetDisplayableAt(sf::Vector2f(5.4f, 3)), nearer);
    EXPECT_EQ(mScene->GetDisplayableAt(sf::Vector2f(12, 12)), nullptr);
    EXPECT_EQ(mScene->GetPhysicalAt(sf::Vector2f(5.4f, 3)), nullptr);
}

TEST_F(CSceneNodeTest, RemovingADecorationWithDestroyDeletesItAndCountsItOff)
{
    CSceneNode* kept = AddDoodah(5, 3, 1);
    CSceneNode* gone = AddDoodah(9, 3, 1);
    int visible = 0, total = 0;
    mScene->SceneStats(visible, total);
    EXPECT_EQ(total, 2);
    mScene->RemoveSceneNode(gone, true);
    // Removal without destroy hands node and displayable to the caller, hence the clean-up at the
    // end. The displayable goes first because it is reached through the node.
    mScene->RemoveSceneNode(kept, false);
    EXPECT_EQ(kept->GetNodeId(), -1);
    mScene->RemoveSceneNode(kept, false);  // no longer filed: nothing
    mScene->SceneStats(visible, total);
    EXPECT_EQ(total, 0);
    CDrawableManager::GetSingleton()->DestroyDrawable(kept->GetDisplayable());
    delete kept;
}

// An object is not deleted on the spot as a decoration is: it is unfiled at once but only marked,
// so p can still be read here.
TEST_F(CSceneNodeTest, RemovingAnObjectWithDestroyMarksIt)
{
    CPhysical* p = Spawn(PHYSICAL_WALL, 4, 3);
    mScene->RemoveSceneNode(p->GetSceneNode(), true);
    EXPECT_TRUE(p->IsMarkedForDelete());
    EXPECT_EQ(p->GetSceneNode()->GetNodeId(), -1);
}

}  // namespace
