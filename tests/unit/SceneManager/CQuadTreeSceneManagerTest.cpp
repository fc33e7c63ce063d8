// The scene index: tree layout, placement at the edges, re-filing, counts,
// culling, and each query kind against a brute-force scan of random objects.
#include "SceneManager/CQuadTreeSceneManager.h"

#include "Logic/CPlayer.h"
#include "Rendering/CDisplayable.h"
#include "SceneManager/CSceneNode.h"
#include "Utils/Maths.h"
#include "../Support/WorldFixture.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace {

// The numbers in these tests rest on a map of 32 by 16 split three times: 8 by 8 leaves, each 4
// wide and 2 high. Another map size or depth would change nearly every node id below.
class CQuadTreeSceneManagerTest : public WorldFixture
{
protected:
    // Gives -1 for an object that is filed nowhere.
    int NodeOf(CPhysical* p) { return p->GetSceneNode()->GetNodeId(); }
    // Entries are scene node pointers, so this compares identity, not position or category.
    bool InList(const CQuadTreeSceneNode::Entries& list, CPhysical* p)
    {
        return std::find(list.begin(), list.end(), p->GetSceneNode()) != list.end();
    }
    // Takes the object out without destroying it and files it again, so that node and list are
    // chosen from its present rectangle and category, not from those it had when it was made.
    void Refile(CPhysical* p)
    {
        mScene->RemoveSceneNode(p->GetSceneNode(), false);
        mScene->AddSceneNode(p->GetSceneNode());
    }
};

TEST_F(CQuadTreeSceneManagerTest, NodesRunLevelByLevelAndRowByRow)
{
    // 1 + 4 + 16 + 64 nodes make 85. The levels start at ids 0, 1, 5 and 21.
    const CQuadTreeSceneManager::Nodes& nodes = mScene->GetQuadTreeNodes();
    ASSERT_EQ(nodes.size(), 85u);
    struct SCase
    {
        int id, parent;
        bool children;
        float left, top, right, bottom;
    };
    // An id is the start of its level plus row times the cells per row plus column. Node 30 is 21
    // + 1 * 8 + 1, so row 1, column 1 of the leaves: 4 to 8 across and 2 to 4 down. Its parent is
    // row 0, column 0 one level up, which is node 5.
    const SCase cases[] = {
        {0, -1, true, 0, 0, 32, 16},  {1, 0, true, 0, 0, 16, 8},   {4, 0, true, 16, 8, 32, 16},
        {5, 1, true, 0, 0, 8, 4},     {20, 4, true, 24, 12, 32, 16}, {21, 5, false, 0, 0, 4, 2},
        {30, 5, false, 4, 2, 8, 4},   {28, 8, false, 28, 0, 32, 2}, {84, 20, false, 28, 14, 32, 16},
    };
    for (const SCase& c : cases) {
        const CQuadTreeSceneNode& n = nodes[c.id];
        EXPECT_EQ(n.GetId(), c.id);
        EXPECT_EQ(n.GetParent(), c.parent) << c.id;
        EXPECT_EQ(n.HasChildren(), c.children) << c.id;
        const Rect<float> expected{c.left, c.top, c.right, c.bottom};
        EXPECT_EQ(n.GetBoundingRect(), expected) << c.id;
    }
    int leaves = 0;
    for (const CQuadTreeSceneNode& n : nodes)
        leaves += !n.HasChildren();
    // The 21 nodes of the three upper levels all have children, which leaves 85 - 21 = 64.
    EXPECT_EQ(leaves, 64);
}

// The size is centred on the position. At (4, 3) with size 1 by 1 the rectangle runs from 3.5 to
// 4.5 across, over the leaf border at 4, so it rises to node 5, which covers 0 to 8. Whatever fits
// no smaller node, leaves the map or has no usable numbers ends in the root, so each object has a
// node.
TEST_F(CQuadTreeSceneManagerTest, AnEntryGoesToTheDeepestNodeHoldingItsWholeRectangle)
{
    struct SCase
    {
        float x, y, w, h;
        int node;
    };
    const SCase cases[] = {
        {5, 3, 1, 1, 30},         // inside leaf (1, 1)
        {4, 3, 1, 1, 5},          // spans leaf columns 0 and 1
        {31.5f, 8, 1, 1, 0},      // reaches exactly to the right edge
        {16, 8, 1, 1, 0},         // straddles the middle
        {-0.25f, 3, 1, 1, 0},     // reaches outside on the left
        {5, 15.6f, 1, 1, 0},      // reaches outside at the bottom
        {32, 4, 0, 0, 0},         // no size, on the right edge
        {0.5f, 0.5f, 1, 1, 21},   // at the top-left corner
        {31.5f, 15.5f, 0.5f, 0.5f, 84},
        {12, 3, 1, 1, 6},         // spans leaves 2 and 3 of one level-2 cell
        {5, 3, -1, -1, 30},       // inside out, within its leaf
        {5, 3, -1e30f, -1e30f, 0},  // inside out past every edge of the map
        {5, 3, 1e30f, 1e30f, 0},
        {5, 3, NAN, NAN, 0},
    };
    for (const SCase& c : cases) {
        CPhysical* p = Spawn(PHYSICAL_MONSTER, c.x, c.y);
        p->SetBoundingRect(sf::Vector2f(c.w, c.h));
        // The node is worked out from the rectangle as it is now, so no update is needed between
        // setting the size and asking.
        EXPECT_EQ(mScene->GetNodeIdContaining(p->GetSceneNode()), c.node) << c.x << "," << c.y;
    }
}

// Contains asks whether the node is the right place for the entry, not whether it covers it: the
// root covers the object at (5, 3) too but refuses it, because leaf 30 can hold it.
TEST_F(CQuadTreeSceneManagerTest, TheRootAcceptsWhatStraddlesItsMiddle)
{
    CPhysical* middle = Spawn(PHYSICAL_MONSTER, 16, 8);
    CPhysical* corner = Spawn(PHYSICAL_MONSTER, 5, 3);
    EXPECT_TRUE(mScene->GetNode(0)->Contains(middle->GetSceneNode()));
    EXPECT_FALSE(mScene->GetNode(0)->Contains(corner->GetSceneNode()));
    EXPECT_TRUE(mScene->GetNode(30)->Contains(corner->GetSceneNode()));
}

// Creation files an object before its position and category are known, so code that spawns
// something cannot rely on its node or list until UpdateScene has run.
TEST_F(CQuadTreeSceneManagerTest, NewObjectsMoveToTheirNodeAtTheNextUpdate)
{
    CPhysical* monster = Spawn(PHYSICAL_MONSTER, 10, 10);
    // Filed at (0, 0) before its category was set.
    EXPECT_TRUE(InList(mScene->GetNode(0)->GetStaticNodes(), monster));
    mScene->UpdateScene();
    const int node = NodeOf(monster);
    EXPECT_EQ(node, mScene->GetNodeIdContaining(monster->GetSceneNode()));
    EXPECT_NE(node, 0);
    EXPECT_TRUE(InList(mScene->GetNode(node)->GetMovingNodes(), monster));
    EXPECT_FALSE(InList(mScene->GetNode(0)->GetStaticNodes(), monster));
}

TEST_F(CQuadTreeSceneManagerTest, MovingAcrossNodesRefilesAndStayingDoesNot)
{
    CPhysical* monster = Spawn(PHYSICAL_MONSTER, 5, 3);
    CPhysical* wall = Spawn(PHYSICAL_WALL, 9, 3);
    mScene->UpdateScene();
    EXPECT_EQ(NodeOf(monster), 30);
    EXPECT_TRUE(InList(mScene->GetNode(NodeOf(wall))->GetStaticNodes(), wall));

    // Still inside leaf 30, which spans 4 to 8 and 2 to 4, so the node must not change.
    monster->SetPosition(sf::Vector2f(5.2f, 3.1f));
    mScene->UpdateScene();
    EXPECT_EQ(NodeOf(monster), 30);
    // Column 29 / 4 = 7 and row 15 / 2 = 7, both rounded down, give 21 + 7 * 8 + 7 = 84.
    monster->SetPosition(sf::Vector2f(29, 15));
    mScene->UpdateScene();
    EXPECT_EQ(NodeOf(monster), 84);
    EXPECT_TRUE(InList(mScene->GetNode(84)->GetMovingNodes(), monster));
    EXPECT_FALSE(InList(mScene->GetNode(30)->GetMovingNodes(), monster));
    monster->SetPosition(sf::Vector2f(16, 8));
    mScene->UpdateScene();
    EXPECT_EQ(NodeOf(monster), 0);
    EXPECT_TRUE(InList(mScene->GetNode(0)->GetMovingNodes(), monster));

    // A static object that became a moving kind joins a moving list when it leaves.
    wall->SetCategory(PHYSICAL_BULLET);
    wall->SetPosition(sf::Vector2f(1, 1));
    mScene->UpdateScene();
    EXPECT_EQ(NodeOf(wall), 21);
    EXPECT_TRUE(InList(mScene->GetNode(21)->GetMovingNodes(), wall));
}

// Counts are gathered by UpdateScene and stand still in between: right after spawning there are no
// monsters yet, and a destroyed one is checked only after the next update.
TEST_F(CQuadTreeSceneManagerTest, CountsByCategoryAfterEachUpdate)
{
    for (int i = 0; i < 3; ++i)
        Spawn(PHYSICAL_MONSTER, 2.0f + i, 2);
    Spawn(PHYSICAL_PLAYER, 20, 10);
    Spawn(PHYSICAL_OBSTACLE, 8, 8);
    Spawn(PHYSICAL_NONE, 1, 1);
    EXPECT_FALSE(mScene->ContainsPhysicals(PHYSICAL_MONSTER));
    mScene->UpdateScene();
    EXPECT_EQ(mScene->GetPhysicalCount(PHYSICAL_MONSTER), 3);
    // A mask adds up the counts of its categories, here three monsters and one player.
    EXPECT_EQ(mScene->GetPhysicalCount(PHYSICAL_HOSTILES | PHYSICAL_PLAYER), 4);
    EXPECT_EQ(mScene->GetPhysicalCount(PHYSICAL_OBSTACLE), 1);
    EXPECT_EQ(mScene->GetPhysicalCount(0), 0);
    EXPECT_TRUE(mScene->ContainsPhysicals(PHYSICAL_LAIR | PHYSICAL_MONSTER));
    EXPECT_TRUE(mScene->ContainsPhysicals(PHYSICAL_OBSTACLE | PHYSICAL_HOOK));
    EXPECT_FALSE(mScene->ContainsPhysicals(PHYSICAL_LAIR | PHYSICAL_WALL));
    EXPECT_FALSE(mScene->ContainsPhysicals(0));
    // Minus one has every bit set, yet it matches nothing here, while the radius query takes it as
    // all categories. The two masks are not interchangeable.
    EXPECT_FALSE(mScene->ContainsPhysicals(-1));

    mManager->DestroyPhysical(mManager->GetPhysicals()[0]);
    mScene->UpdateScene();
    EXPECT_EQ(mScene->GetPhysicalCount(PHYSICAL_MONSTER), 2);
    int visible = 0, total = 0;
    mScene->SceneStats(visible, total);
    // Six were spawned and one destroyed. The object without a category counts in the total
    // although no category count includes it.
    EXPECT_EQ(total, 5);
}

TEST_F(CQuadTreeSceneManagerTest, CullingShowsOnlyNodesTouchingTheView)
{
    CPhysical* near = Spawn(PHYSICAL_MONSTER, 3, 3);
    CPhysical* far = Spawn(PHYSICAL_MONSTER, 28, 12);
    CPhysical* middle = Spawn(PHYSICAL_MONSTER, 16, 8);
    for (CPhysical* p : {near, far, middle})
        p->SetImage("data/physicals/monsters/slime.png");
    mScene->UpdateScene();
    // The view is exactly the rectangle of node 1. Nodes 2, 3 and 4 share only an edge or a corner
    // with it, and that is not enough to make them visible.
    mScene->CullVisibility(Rect<float>{0, 0, 16, 8});
    EXPECT_TRUE(mScene->GetNode(1)->GetVisibility());
    for (int id : {2, 3, 4})
        EXPECT_FALSE(mScene->GetNode(id)->GetVisibility()) << id;
    EXPECT_TRUE(near->GetDisplayable()->GetCanDraw());
    EXPECT_FALSE(far->GetDisplayable()->GetCanDraw());
    // It is filed in the root, which this view overlaps, so it is drawn along with the near one;
    // these two make up the visible count of 2.
    EXPECT_TRUE(middle->GetDisplayable()->GetCanDraw());
    int visible = 0, total = 0;
    mScene->SceneStats(visible, total);
    EXPECT_EQ(visible, 2);
    EXPECT_EQ(total, 3);

    mScene->CullVisibility(Rect<float>{20, 8, 32, 16});
    EXPECT_FALSE(near->GetDisplayable()->GetCanDraw());
    EXPECT_TRUE(far->GetDisplayable()->GetCanDraw());
}

// A query looks into static lists only if its mask meets the nonmoving filter, and the obstacle
// bit alone does not. The wider path blocker mask does, and then finds the very same object.
// Searched, further down, models this rule for the scans.
TEST_F(CQuadTreeSceneManagerTest, MasksOfTrapRegionAndObstacleAloneSearchNoStaticList)
{
    Spawn(PHYSICAL_OBSTACLE, 5, 5);
    mScene->UpdateScene();
    std::vector<CPhysical*> found;
    mScene->GetPhysicalsInRadius(sf::Vector2f(5, 5), 1, PHYSICAL_OBSTACLE, found);
    EXPECT_TRUE(found.empty());
    mScene->GetPhysicalsInRadius(sf::Vector2f(5, 5), 1, PHYSICAL_PATHBLOCKER, found);
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(CQuadTreeSceneManagerTest, ASegmentQueryLooksOnlyAtTheCellsOfItsBox)
{
    CPhysical* inRow = Spawn(PHYSICAL_MONSTER, 5, 1);
    CPhysical* belowRow = Spawn(PHYSICAL_MONSTER, 5, 2.5f);
    // Small circles keep each object clear of the row border at y = 2.
    for (CPhysical* p : {inRow, belowRow})
        p->SetBoundingCircle(0.1f);
    mScene->UpdateScene();
    std::vector<CPhysical*> found;
    mScene->GetPhysicalsBetweenPoints(sf::Vector2f(0, 1), sf::Vector2f(10, 1), 2, PHYSICAL_MONSTER, found);
    // Both lie within 2 of the segment, but only the first is filed in row 0.
    EXPECT_EQ(found, (std::vector<CPhysical*>{inRow}));
}

// The root's object is spawned first and still comes last, so the order comes from the level and
// not from age. (14.5, 6.5) lies in the leaf from 12 to 16 and 6 to 8.
TEST_F(CQuadTreeSceneManagerTest, QueriesResultsAreOrderedFinestLevelFirst)
{
    CPhysical* root = Spawn(PHYSICAL_MONSTER, 16, 8);
    CPhysical* leaf = Spawn(PHYSICAL_MONSTER, 14.5f, 6.5f);
    mScene->UpdateScene();
    std::vector<CPhysical*> found;
    mScene->GetPhysicalsInRadius(sf::Vector2f(15, 7), 2, PHYSICAL_MOVING, found);
    EXPECT_EQ(found, (std::vector<CPhysical*>{leaf, root}));
}

// Made at (0, 0) in the root's static list, an object that never leaves the
// root (it straddles the middle) still goes to the root's moving list once it
// has a moving category, so a query for its kind finds it standing there.
TEST_F(CQuadTreeSceneManagerTest, AStillObjectOnTheMiddleIsFoundByItsKind)
{
    CPhysical* npc = Spawn(PHYSICAL_NPC, 16, 8);
    CPhysical* wall = Spawn(PHYSICAL_WALL, 16, 8.5f);
    ASSERT_TRUE(InList(mScene->GetNode(0)->GetStaticNodes(), npc));
    // The first pass moves the object to the other list of the same node; the second shows that it
    // then stays there and that the wall is left alone.
    for (int step = 0; step < 2; ++step) {
        mScene->UpdateScene();
        EXPECT_EQ(NodeOf(npc), 0);
        EXPECT_TRUE(InList(mScene->GetNode(0)->GetMovingNodes(), npc));
        EXPECT_FALSE(InList(mScene->GetNode(0)->GetStaticNodes(), npc));
        EXPECT_TRUE(InList(mScene->GetNode(0)->GetStaticNodes(), wall));
    }
    std::vector<CPhysical*> found;
    mScene->GetPhysicalsInRadius(sf::Vector2f(15, 7), 2, PHYSICAL_NPC, found);
    EXPECT_EQ(found, (std::vector<CPhysical*>{npc}));
    mScene->GetPhysicalsBetweenPoints(sf::Vector2f(14, 8), sf::Vector2f(18, 8), 0.5f, PHYSICAL_NPC, found);
    EXPECT_EQ(found, (std::vector<CPhysical*>{npc}));
    EXPECT_EQ(mScene->GetPhysicalCount(PHYSICAL_NPC), 1);
}

// Of two overlapping walls the one filed later wins. The point at 5.1 is inside both, the one at
// 4.6 only inside the left wall, so the earlier object is still reached where nothing covers it.
TEST_F(CQuadTreeSceneManagerTest, APointPicksTheLastFiledObjectThatHoldsIt)
{
    CPhysical* under = Spawn(PHYSICAL_WALL, 5, 3);
    CPhysical* over = Spawn(PHYSICAL_WALL, 5.2f, 3);
    mScene->UpdateScene();
    ASSERT_NE(mScene->GetPhysicalAt(sf::Vector2f(5.1f, 3)), nullptr);
    EXPECT_EQ(mScene->GetPhysicalAt(sf::Vector2f(5.1f, 3))->GetPhysical(), over);
    EXPECT_EQ(mScene->GetPhysicalAt(sf::Vector2f(4.6f, 3))->GetPhysical(), under);
    EXPECT_EQ(mScene->GetPhysicalAt(sf::Vector2f(20, 3)), nullptr);
    // This lookup is for decorations, so a wall under the point does not count.
    EXPECT_EQ(mScene->GetDisplayableAt(sf::Vector2f(5, 3)), nullptr);
}

// DropResources puts the index back into the state without a tree. Each call must then cope with
// having no nodes: filing leaves the id at -1, lookups find nothing and updates do nothing.
TEST_F(CQuadTreeSceneManagerTest, BeforeInitializeNothingIsFiledOrFound)
{
    mScene->DropResources();
    CPhysical* p = Spawn(PHYSICAL_MONSTER, 1, 1);
    EXPECT_EQ(NodeOf(p), -1);
    // Starts with an entry in it to show that a query empties the result vector even when it has
    // nothing to search. Callers may reuse one vector but cannot collect several queries in it.
    std::vector<CPhysical*> found{p};
    mScene->GetPhysicalsInRadius(sf::Vector2f(1, 1), 5, -1, found);
    EXPECT_TRUE(found.empty());
    mScene->GetPhysicalsBetweenPoints(sf::Vector2f(0, 0), sf::Vector2f(2, 2), 1, -1, found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(mScene->GetPhysicalAt(sf::Vector2f(1, 1)), nullptr);
    mScene->UpdateScene();
    mScene->CullVisibility(Rect<float>{0, 0, 4, 4});
    int visible = 0, total = 0;
    mScene->SceneStats(visible, total);
    EXPECT_EQ(total, 0);
}

TEST_F(CQuadTreeSceneManagerTest, ReleasingKeepsThePlayersAndMarksEveryOtherObject)
{
    CPlayer* walked = Spawn<CPlayer>(PHYSICAL_PLAYER, 5, 3);
    mScene->UpdateScene();
    // This one has not left the root's static list yet.
    CPlayer* fresh = Spawn<CPlayer>(PHYSICAL_PLAYER, 0, 0);
    CPhysical* monster = Spawn(PHYSICAL_MONSTER, 7, 7);
    CPhysical* wall = Spawn(PHYSICAL_WALL, 20, 3);
    EXPECT_TRUE(InList(mScene->GetNode(0)->GetStaticNodes(), fresh));
    // Players have to be recognised in both lists: walked is in a moving list by now, fresh still
    // in the root's static one. After this call the manager lists only these two, so monster and
    // wall must not be used again.
    mScene->ClearScene();
    EXPECT_EQ(mManager->GetPhysicals(), (CPhysicalManager::Physicals{walked, fresh}));
    EXPECT_FALSE(walked->IsMarkedForDelete());
    EXPECT_FALSE(fresh->IsMarkedForDelete());
    (void)monster;
    (void)wall;

    // The map manager files the players again into the next map.
    mScene->Initialize(mMapSize);
    mScene->AddSceneNode(walked->GetSceneNode());
    mScene->AddSceneNode(fresh->GetSceneNode());
    mScene->UpdateScene();
    EXPECT_EQ(mScene->GetPhysicalCount(PHYSICAL_PLAYER), 2);
}

// Objects of every category, unsized so that each lies in the leaf of its
// position, scattered over the map and a little beyond it.
class CQuadTreeQueryPropertyTest : public CQuadTreeSceneManagerTest
{
protected:
    // With sized false each object has radius 0, which lets the exact comparisons below reason by
    // position alone. The seed is fixed, so a failing query number can be run again on the same
    // scene.
    void Scatter(int count, bool sized)
    {
        std::mt19937 random(20261215);
        std::uniform_real_distribution<float> x(-1, mMapSize.x + 1);
        std::uniform_real_distribution<float> y(-1, mMapSize.y + 1);
        std::uniform_real_distribution<float> radius(0.05f, 1.5f);
        // The value -1 stands for an object without a category; the others pick one bit each.
        std::uniform_int_distribution<int> bit(-1, CATEGORIES_COUNT - 1);
        for (int i = 0; i < count; ++i) {
            const int b = bit(random);
            CPhysical* p = Spawn(b < 0 ? PHYSICAL_NONE : 1 << b, x(random), y(random));
            p->SetBoundingCircle(sized ? radius(random) : 0.0f);
            // Filed as the map files its objects, with the category known.
            Refile(p);
        }
        mScene->UpdateScene();
    }

    // What the query may see of a category: moving kinds always, the others
    // only when the mask meets the nonmoving filter.
    static bool Searched(const CPhysical* p, int mask)
    {
        const int c = p->GetCategory();
        if (!(c & mask))
            return false;
        // An obstacle searched with the obstacle bit alone passes the test above but fails here,
        // since it neither moves nor does the mask meet the nonmoving filter.
        return (c & PHYSICAL_MOVING) || (mask & PHYSICAL_NONMOVING);
    }

    // On the 32 wide map x = 5 gives 5 * 8 / 32 = 1.25, so column 1. The clamp puts query ends
    // beyond the map into the border cells: x = 33 gives 8 and becomes 7.
    int Column(float x) const { return std::clamp(static_cast<int>(std::floor(x * 8 / mMapSize.x)), 0, 7); }
    int Row(float y) const { return std::clamp(static_cast<int>(std::floor(y * 8 / mMapSize.y)), 0, 7); }
    bool OnTheMap(const CPhysical* p) const
    {
        const sf::Vector2f& q = p->GetPosition();
        // The right and bottom edges count as outside, in line with the placement test, where an
        // object without size at x = 32 goes to the root.
        return q.x >= 0 && q.y >= 0 && q.x < mMapSize.x && q.y < mMapSize.y;
    }

    // The circle query's own test, written out for the scan.
    static bool Touches(const CPhysical* p, const sf::Vector2f& centre, float r)
    {
        const sf::Vector2f d = p->GetPosition() - centre;
        // Strictly less: an object of radius 0 at exactly distance r is not touched, and a query
        // of radius 0 finds no such object at all.
        return std::sqrt(d.x * d.x + d.y * d.y) < p->GetCircleRadius() + r;
    }

    static std::set<CPhysical*> AsSet(const std::vector<CPhysical*>& v) { return {v.begin(), v.end()}; }

    // Queries draw from their own generator, apart from the one in Scatter. Their points reach up
    // to 2 beyond the map on each side, and the mask may be 0, which must find nothing.
    std::mt19937 mQueries{7};
    std::uniform_real_distribution<float> mQx{-2, 34};
    std::uniform_real_distribution<float> mQy{-2, 18};
    std::uniform_real_distribution<float> mQr{0, 6};
    std::uniform_int_distribution<int> mMask{0, (1 << CATEGORIES_COUNT) - 1};
};

TEST_F(CQuadTreeQueryPropertyTest, CircleQueriesFindWhatTheScanFinds)
{
    Scatter(600, false);
    std::vector<CPhysical*> found;
    for (int q = 0; q < 300; ++q) {
        const sf::Vector2f centre(mQx(mQueries), mQy(mQueries));
        const float r = mQr(mQueries);
        const int mask = q % 5 == 0 ? -1 : mMask(mQueries);
        std::set<CPhysical*> expected;
        for (CPhysical* p : mManager->GetPhysicals())
            if (Searched(p, mask) && Touches(p, centre, r))
                expected.insert(p);
        mScene->GetPhysicalsInRadius(centre, r, mask, found);
        // A set hides repeats, so the sizes are compared first to prove that no object is reported
        // twice.
        ASSERT_EQ(found.size(), AsSet(found).size()) << "query " << q;
        ASSERT_EQ(AsSet(found), expected) << "query " << q;
    }
}

// Equality is not demanded for sized objects. Two one-way checks take its place: what is found
// must touch the circle, and what touches it with its centre inside the query's box must be found.
// One that touches from a centre outside the box may be reported or not.
TEST_F(CQuadTreeQueryPropertyTest, CircleQueriesOverSizedObjectsFindOnlyWhatTheScanFinds)
{
    Scatter(600, true);
    std::vector<CPhysical*> found;
    for (int q = 0; q < 300; ++q) {
        const sf::Vector2f centre(mQx(mQueries), mQy(mQueries));
        const float r = mQr(mQueries);
        mScene->GetPhysicalsInRadius(centre, r, -1, found);
        for (CPhysical* p : found)
            ASSERT_TRUE(Touches(p, centre, r));
        // Whatever lies inside the query's own box is never missed.
        const std::set<CPhysical*> got = AsSet(found);
        for (CPhysical* p : mManager->GetPhysicals()) {
            const sf::Vector2f d = p->GetPosition() - centre;
            const bool inBox = std::abs(d.x) <= r && std::abs(d.y) <= r;
            if (Searched(p, -1) && inBox && Touches(p, centre, r)) {
                ASSERT_EQ(got.count(p), 1u) << "query " << q;
            }
        }
    }
}

TEST_F(CQuadTreeQueryPropertyTest, SegmentQueriesFindWhatTheScanFindsInTheSegmentsCells)
{
    Scatter(600, false);
    std::vector<CPhysical*> found;
    for (int q = 0; q < 300; ++q) {
        const sf::Vector2f a(mQx(mQueries), mQy(mQueries));
        const sf::Vector2f b(mQx(mQueries), mQy(mQueries));
        // Between 0 and 2, at most the height of one leaf row.
        const float distance = mQr(mQueries) / 3;
        const int mask = mMask(mQueries);
        std::set<CPhysical*> expected;
        for (CPhysical* p : mManager->GetPhysicals()) {
            const sf::Vector2f& pos = p->GetPosition();
            // Off the map it is filed in the root, which every query looks at.
            const bool inCells = !OnTheMap(p) ||
                                 (Column(pos.x) >= Column(std::min(a.x, b.x)) &&
                                  Column(pos.x) <= Column(std::max(a.x, b.x)) && Row(pos.y) >= Row(std::min(a.y, b.y)) &&
                                  Row(pos.y) <= Row(std::max(a.y, b.y)));
            if (Searched(p, mask) && inCells && Maths::PointToSegment(pos, a, b) < p->GetCircleRadius() + distance)
                expected.insert(p);
        }
        mScene->GetPhysicalsBetweenPoints(a, b, distance, mask, found);
        ASSERT_EQ(AsSet(found), expected) << "query " << q;
    }
}

// Several rectangles may hold the point, so the test does not ask for a particular one: something
// must be picked exactly when the scan finds a holder, and the pick must hold the point itself.
// Edges count as inside.
TEST_F(CQuadTreeQueryPropertyTest, PointQueriesFindAnObjectWheneverTheScanDoes)
{
    Scatter(400, true);
    for (int q = 0; q < 500; ++q) {
        const sf::Vector2f point(mQx(mQueries), mQy(mQueries));
        bool anyHolds = false;
        for (CPhysical* p : mManager->GetPhysicals()) {
            const Rect<float> r = p->GetSceneNode()->GetBoundingRect();
            anyHolds |= r.left <= point.x && point.x <= r.right && r.top <= point.y && point.y <= r.bottom;
        }
        CSceneNode* picked = mScene->GetPhysicalAt(point);
        ASSERT_EQ(picked != nullptr, anyHolds) << "query " << q;
        if (picked) {
            const Rect<float> r = picked->GetBoundingRect();
            ASSERT_TRUE(r.left <= point.x && point.x <= r.right && r.top <= point.y && point.y <= r.bottom);
        }
    }
}

}  // namespace
