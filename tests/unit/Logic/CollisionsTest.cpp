// The collision pass: which pairs the quad tree offers, which pairs are tested,
// the reaction table, how the push is shared, and the bounds every moving
// object is held in (the map, and the screen for players).
#include "../Support/Display.h"
#include "Logic/Collisions.h"

#include "Logic/CBullet.h"
#include "Logic/CDetector.h"
#include "Logic/CEnemy.h"
#include "Logic/CLair.h"
#include "Logic/CNPC.h"
#include "Logic/CPlayer.h"
#include "Logic/Loots/CLoot.h"
#include "Logic/MapObjects/CDoor.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Logic/MapObjects/CHook.h"
#include "Logic/MapObjects/CObstacle.h"
#include "Logic/MapObjects/CWall.h"
#include "Rendering/Animations/CAnimSet.h"
#include "../Support/CameraFixture.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Every handler call: who reacted, and to what.
std::vector<std::pair<CPhysical*, CPhysical*>> gReactions;

// Only the pointers are kept, and the tests compare them without following them. The list is
// global because the test classes below know nothing of the fixture, which empties it before and
// after each test.
void Record(CPhysical* reactor, CPhysical* other)
{
    gReactions.push_back(std::make_pair(reactor, other));
}

// Replaces the bullet's own reaction by a record, so a hit changes nothing in the world and a test
// can count the calls. The other object may be null: that is how a bullet is told it has left the
// map.
class CTestBullet : public CBullet
{
public:
    explicit CTestBullet(const std::wstring& id) : CBullet(id) {}
    void HandleCollision(CPhysical* other) override { Record(this, other); }
};

// The same for detectors, which serve many tests here as the object that reacts without being
// pushed.
class CTestDetector : public CDetector
{
public:
    explicit CTestDetector(const std::wstring& id) : CDetector(id) {}
    void HandleCollision(CPhysical* other) override { Record(this, other); }
};

// Obstacles react through a handler of their own that takes a player, so only that one is
// recorded.
class CTestObstacle : public CObstacle
{
public:
    explicit CTestObstacle(const std::wstring& id) : CObstacle(id) {}
    void HandleCollisionWithPlayer(CPlayer* player) override { Record(this, player); }
};

// Loot's handler takes a CPlayer, unlike the CPhysical of bullets and detectors, so it needs its
// own override.
class CTestLoot : public CLoot
{
public:
    explicit CTestLoot(const std::wstring& id) : CLoot(id) {}
    void HandleCollision(CPlayer* player) override { Record(this, player); }
};

// For a region the reaction is its trigger, recorded here in place of whatever it would set off.
class CTestRegion : public CDynamicRegion
{
public:
    explicit CTestRegion(const std::wstring& id) : CDynamicRegion(id) {}
    void Trigger(CPlayer* player) override { Record(this, player); }
};

// A kind says how to make an object and is finer than a category: open and closed doors share
// PHYSICAL_DOOR, and a dying monster has the category of a live one. Failure messages print the
// kind as its number, counted from 0.
enum EKind
{
    kPlayer,
    kMonster,
    kNpc,
    kLair,
    kDetector,
    kBullet,
    kWall,
    kLoot,
    kOpenDoor,
    kClosedDoor,
    kObstacle,
    kBrokenObstacle,
    kRegion,
    kHook,
    kDyingPlayer,
    kDyingMonster,
    kPlainMonster  // a monster category on an object that is no actor
};

// A map of 64 by 64. Unless a test sets other bounds, the expected places work out for objects one
// unit across, which reach 0.5 from their centre.
class CollisionsTest : public WorldFixture
{
protected:
    CollisionsTest() : WorldFixture(64, 64) {}

    void SetUp() override
    {
        WorldFixture::SetUp();
        gReactions.clear();
        mDying.SetAnimation(CAnimSet::acDeath, "hero-death");
    }

    // The view source belongs to Collisions and not to the fixture, so it would stay set for later
    // tests and hold their players in a view that is none of theirs.
    void TearDown() override
    {
        Collisions::SetPlayersViewSource(nullptr);
        WorldFixture::TearDown();
        gReactions.clear();
    }

    // Made at a point and filed in the node its category and place choose.
    CPhysical* Make(EKind kind, float x = 10.0f, float y = 10.0f)
    {
        CPhysical* p = Create(kind);
        p->SetPosition(sf::Vector2f(x, y), true);
        Refile(p);
        return p;
    }

    // Takes the node out and files it again, for use after a change of place, bounds or category.
    // The false has to leave the node alive, since the next line adds the same one. Without
    // refiling, the object is still looked for in its old node until the scene's own update.
    void Refile(CPhysical* p)
    {
        mScene->RemoveSceneNode(p->GetSceneNode(), false);
        mScene->AddSceneNode(p->GetSceneNode());
    }

    // Uses the recording classes where a reaction is to be seen and the real ones elsewhere. The
    // category is set explicitly for each kind, since it decides how a pair is treated.
    CPhysical* Create(EKind kind)
    {
        switch (kind) {
        case kPlayer:
            return Categorised(mManager->CreatePlayer(L""), PHYSICAL_PLAYER);
        case kMonster:
            return Categorised(mManager->CreateEnemy(L""), PHYSICAL_MONSTER);
        case kNpc:
            return Categorised(mManager->CreateNPC(L""), PHYSICAL_NPC);
        case kLair:
            return Categorised(mManager->CreateLair(L""), PHYSICAL_LAIR);
        case kDetector:
            return Categorised(mManager->Create<CTestDetector>(L""), PHYSICAL_DETECTOR);
        case kBullet:
            return Categorised(mManager->Create<CTestBullet>(L""), PHYSICAL_BULLET);
        case kWall:
            return Categorised(mManager->CreateWall(L""), PHYSICAL_WALL);
        case kLoot:
            return Categorised(mManager->Create<CTestLoot>(L""), PHYSICAL_LOOT);
        case kOpenDoor:
        case kClosedDoor: {
            CDoor* door = mManager->CreateDoor(L"");
            door->SetOpened(kind == kOpenDoor);
            return Categorised(door, PHYSICAL_DOOR);
        }
        case kObstacle:
        case kBrokenObstacle: {
            CObstacle* obstacle = mManager->Create<CTestObstacle>(L"");
            if (kind == kBrokenObstacle)
                obstacle->Kill();
            return Categorised(obstacle, PHYSICAL_OBSTACLE);
        }
        case kRegion:
            return Categorised(mManager->Create<CTestRegion>(L""), PHYSICAL_REGION);
        case kHook:
            return Categorised(mManager->CreateHook(L""), PHYSICAL_HOOK);
        case kDyingPlayer:
        case kDyingMonster: {
            // The casts give both branches the common type that the conditional operator needs.
            CActor* actor = kind == kDyingPlayer ? static_cast<CActor*>(mManager->CreatePlayer(L""))
                                                 : static_cast<CActor*>(mManager->CreateEnemy(L""));
            // The animation set has to be in place before Kill, so that the actor has a death to
            // play and is dying when the pair is looked at.
            actor->SetAnimSet(&mDying);
            actor->Kill();
            return Categorised(actor, kind == kDyingPlayer ? PHYSICAL_PLAYER : PHYSICAL_MONSTER);
        }
        case kPlainMonster: {
            // Marked for deletion but no actor, so code that took the category as proof of an
            // actor would go wrong here. The reaction table expects it to be pushed like a live
            // monster.
            CPhysical* plain = mManager->CreatePhysical(L"");
            plain->MarkForDelete();
            return Categorised(plain, PHYSICAL_MONSTER);
        }
        }
        // Each kind returns from its own case, so this is reached only by a value outside the
        // enumeration.
        return nullptr;
    }

    // Hands its argument back, so that making and categorising fit into one return statement.
    static CPhysical* Categorised(CPhysical* p, physCategory category)
    {
        p->SetCategory(category);
        return p;
    }

    // Handed by address to each dying actor, so it is kept in the fixture, where it outlasts the
    // call that made them.
    CAnimSet mDying;
};

// Which of the pair reacts to the other; none, the first or the second.
enum EReactor
{
    rNone,
    rFirst,
    rSecond
};

TEST_F(CollisionsTest, TheReactionTable)
{
    QM_NEEDS_DISPLAY();
    const struct
    {
        EKind first;
        EKind second;
        // The value the pair's allow flag must have after the call: whether the two are pushed
        // apart.
        bool pushed;
        EReactor reactor;
    } rows[] = {
        {kDyingPlayer, kMonster, false, rNone},
        {kPlayer, kDyingMonster, false, rNone},
        {kDyingMonster, kBullet, false, rNone},  // bullets pass through the dying
        {kDetector, kDyingMonster, false, rNone},
        {kDetector, kWall, false, rFirst},
        {kDetector, kMonster, false, rFirst},
        {kPlayer, kBullet, false, rSecond},
        {kMonster, kBullet, false, rSecond},
        {kMonster, kLair, false, rNone},
        {kMonster, kLoot, false, rNone},
        {kBullet, kLair, false, rFirst},
        {kBullet, kWall, false, rFirst},
        {kBullet, kClosedDoor, false, rFirst},
        {kBullet, kOpenDoor, false, rNone},
        {kPlayer, kObstacle, true, rSecond},
        {kPlayer, kLoot, false, rSecond},
        {kPlayer, kClosedDoor, true, rNone},
        {kMonster, kClosedDoor, true, rNone},
        {kPlayer, kOpenDoor, false, rNone},
        {kMonster, kOpenDoor, false, rNone},
        {kNpc, kOpenDoor, false, rNone},
        {kPlayer, kRegion, false, rSecond},
        {kMonster, kRegion, false, rNone},
        {kBullet, kRegion, false, rNone},
        {kBullet, kObstacle, false, rFirst},
        {kBullet, kBrokenObstacle, false, rNone},
        {kPlayer, kWall, true, rNone},
        {kPlayer, kLair, true, rNone},
        {kPlayer, kMonster, true, rNone},
        {kMonster, kMonster, true, rNone},
        {kMonster, kObstacle, true, rNone},
        {kPlayer, kPlainMonster, true, rNone},  // only an actor can be dying
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        gReactions.clear();
        // Objects of earlier rows stay in the world at the same point. That does no harm, because
        // LogicalResponse looks only at the two it is given.
        CPhysical* first = Make(rows[i].first);
        CPhysical* second = Make(rows[i].second);
        // Starts as the opposite of what is expected, so a rule that forgets to set the flag fails
        // its row instead of passing by luck.
        bool allow = !rows[i].pushed;
        Collisions::LogicalResponse(first, second, allow);
        EXPECT_EQ(allow, rows[i].pushed) << "row " << i;
        if (rows[i].reactor == rNone) {
            EXPECT_TRUE(gReactions.empty()) << "row " << i;
            continue;
        }
        // Exactly one call: a second reaction, for instance from the other side of the pair, would
        // fail here. It also guards the lookups below.
        ASSERT_EQ(gReactions.size(), 1u) << "row " << i;
        CPhysical* reactor = rows[i].reactor == rFirst ? first : second;
        EXPECT_EQ(gReactions[0].first, reactor) << "row " << i;
        // The handler must be given the partner and not the reacting object itself.
        EXPECT_EQ(gReactions[0].second, reactor == first ? second : first) << "row " << i;
    }
}

TEST_F(CollisionsTest, WhichPairsAreTestedAtAll)
{
    // The order within a pair counts: a monster against a wall is tested, a wall against a monster
    // is not. Pairs to which nothing can happen, such as two bullets, are left out before any
    // geometry is done.
    const struct
    {
        EKind first;
        EKind second;
        bool tested;
    } rows[] = {
        {kMonster, kWall, true},   {kWall, kMonster, false},  {kBullet, kBullet, false}, {kBullet, kLoot, false},
        {kBullet, kWall, true},    {kMonster, kHook, false},  {kDetector, kHook, false}, {kLair, kRegion, false},
        {kPlayer, kRegion, true},  {kNpc, kNpc, true},
    };
    // The two Make calls may run in either order, which makes no difference as neither object
    // depends on the other.
    for (const auto& row : rows)
        EXPECT_EQ(Collisions::NeedToCheckCollision(Make(row.first), Make(row.second)), row.tested)
            << row.first << " " << row.second;
    EXPECT_FALSE(Collisions::NeedToCheckCollision(nullptr, Make(kWall)));
    EXPECT_FALSE(Collisions::NeedToCheckCollision(Make(kMonster), nullptr));
}

TEST_F(CollisionsTest, ThePairIsOrderedByCategoryAndOnlyRealOverlapReacts)
{
    CPhysical* wall = Make(kWall, 10.0f, 10.0f);
    CPhysical* detector = Make(kDetector, 10.5f, 10.0f);
    // Handed over in the wrong order on purpose: the detector must still come out as the one that
    // reacts.
    Collisions::CheckCollision(wall, detector);
    ASSERT_EQ(gReactions.size(), 1u);
    EXPECT_EQ(gReactions[0].first, detector);

    // Touching circles: a push of exactly zero, so no reaction.
    gReactions.clear();
    // The centres are now 1.0 apart and the wall's radius is 0.5, so the circles meet in a single
    // point and do not overlap.
    detector->SetPosition(sf::Vector2f(11.0f, 10.0f), true);
    wall->SetBoundingCircle(0.5f);
    Collisions::CheckCollision(detector, wall);
    EXPECT_TRUE(gReactions.empty());
}

TEST_F(CollisionsTest, EachPairInANodeIsTestedOncePerPass)
{
    // Two of the pairs are 0.3 apart and the third about 0.42, so all three overlap. A pass that
    // took each pair from both ends would give six reactions.
    Make(kDetector, 10.0f, 10.0f);
    Make(kDetector, 10.3f, 10.0f);
    Make(kDetector, 10.0f, 10.3f);
    Collisions::CheckAllCollisions();
    // Three detectors, three pairs; the earlier entry of each pair reacts.
    EXPECT_EQ(gReactions.size(), 3u);
}

TEST_F(CollisionsTest, EntriesMeetTheirAncestorsButNeverTheirSiblings)
{
    // A detector in a leaf and a wall filed in the root.
    CPhysical* leafDetector = Make(kDetector, 30.0f, 30.0f);
    CPhysical* rootWall = Make(kWall, 32.0f, 32.0f);
    // From 28 to 36 on both axes, this wall lies across the middle of the map at 32, so no quarter
    // can hold it and it stays in the root. It also covers the detector at 30.
    rootWall->SetBoundingRect(sf::Vector2f(8.0f, 8.0f));
    Refile(rootWall);
    ASSERT_EQ(rootWall->GetSceneNode()->GetNodeId(), 0);
    // The root and the two levels below it have 1 + 4 + 16 = 21 nodes, numbered 0 to 20, so a
    // higher id means a node deeper down.
    ASSERT_GT(leafDetector->GetSceneNode()->GetNodeId(), 20);
    Collisions::CheckAllCollisions();
    ASSERT_EQ(gReactions.size(), 1u);
    EXPECT_EQ(gReactions[0], std::make_pair(leafDetector, rootWall));
    // The first pair has to go, or it would react again in the next pass and spoil the count.
    mManager->DestroyPhysical(leafDetector);
    mManager->DestroyPhysical(rootWall);

    // A wall in a leaf and a detector filed in the root.
    gReactions.clear();
    CPhysical* leafWall = Make(kWall, 31.4f, 31.4f);
    // Now from 31.15 to 31.65 on both axes: short of the dividing line at 32, so it fits into a
    // leaf, yet within reach of the detector around 32, which begins at 31.5.
    leafWall->SetBoundingRect(sf::Vector2f(0.5f, 0.5f));
    Refile(leafWall);
    CPhysical* rootDetector = Make(kDetector, 32.0f, 32.0f);
    ASSERT_EQ(rootDetector->GetSceneNode()->GetNodeId(), 0);
    ASSERT_GT(leafWall->GetSceneNode()->GetNodeId(), 20);
    Collisions::CheckAllCollisions();
    ASSERT_EQ(gReactions.size(), 1u);
    EXPECT_EQ(gReactions[0], std::make_pair(rootDetector, leafWall));
    mManager->DestroyPhysical(leafWall);
    mManager->DestroyPhysical(rootDetector);

    // Two detectors in sibling leaves overlap once one moves, but the index
    // files moved objects only in its own step.
    gReactions.clear();
    CPhysical* left = Make(kDetector, 4.0f, 4.0f);
    CPhysical* right = Make(kDetector, 12.0f, 4.0f);
    ASSERT_NE(left->GetSceneNode()->GetNodeId(), right->GetSceneNode()->GetNodeId());
    // Now 0.2 from the other detector, but still filed under its old place at 12, so the first
    // pass must not find the pair.
    right->SetPosition(sf::Vector2f(4.2f, 4.0f), true);
    Collisions::CheckAllCollisions();
    EXPECT_TRUE(gReactions.empty());
    // Files the moved detector anew; now both are in reach of each other and the same pass reports
    // them once.
    mScene->UpdateScene();
    Collisions::CheckAllCollisions();
    EXPECT_EQ(gReactions.size(), 1u);
}

TEST_F(CollisionsTest, ThePushIsSharedByApproachSpeed)
{
    // Each side's share is its approach speed over the sum of both, with 0.01 as the least speed.
    // 2 against a standing object gives 2 / 2.01, 1 against 3 gives 0.25, and two standing ones
    // share evenly. Walls, closed doors and lairs do not give way, so the first object takes the
    // whole push even when it stands still.
    const struct
    {
        EKind second;
        sf::Vector2f firstVelocity;
        sf::Vector2f secondVelocity;
        float firstShare;  // of the push; the second moves by the rest
    } rows[] = {
        {kMonster, sf::Vector2f(2.0f, 0.0f), sf::Vector2f(0.0f, 0.0f), 2.0f / 2.01f},
        {kMonster, sf::Vector2f(0.0f, 0.0f), sf::Vector2f(0.0f, 0.0f), 0.5f},
        {kMonster, sf::Vector2f(0.0f, 0.0f), sf::Vector2f(-2.0f, 0.0f), 0.01f / 2.01f},
        {kMonster, sf::Vector2f(1.0f, 0.0f), sf::Vector2f(-3.0f, 0.0f), 0.25f},
        {kMonster, sf::Vector2f(-1.0f, 0.0f), sf::Vector2f(0.0f, 5.0f), 0.5f},  // moving apart counts as standing
        {kWall, sf::Vector2f(0.0f, 0.0f), sf::Vector2f(0.0f, 0.0f), 1.0f},
        {kClosedDoor, sf::Vector2f(2.0f, 0.0f), sf::Vector2f(0.0f, 0.0f), 1.0f},
        {kLair, sf::Vector2f(0.0f, 0.0f), sf::Vector2f(0.0f, 0.0f), 1.0f},
    };
    // The push points from the first object to the second, so the first moves against it and the
    // second along it. With a share of 0.25 the first goes from x 10 to 9.9 and the second from 11
    // to 11.3.
    const sf::Vector2f push(0.4f, 0.1f);
    for (const auto& row : rows) {
        CPhysical* first = Make(kPlayer, 10.0f, 10.0f);
        CPhysical* second = Make(row.second, 11.0f, 10.0f);
        first->SetVelocity(row.firstVelocity);
        second->SetVelocity(row.secondVelocity);
        Collisions::PhysicalResponse(first, second, push);
        const float share = row.firstShare;
        EXPECT_NEAR(first->GetPosition().x, 10.0f - push.x * share, 1e-5f) << row.second << " " << share;
        EXPECT_NEAR(first->GetPosition().y, 10.0f - push.y * share, 1e-5f) << row.second << " " << share;
        EXPECT_NEAR(second->GetPosition().x, 11.0f + push.x * (1.0f - share), 1e-5f) << row.second;
        EXPECT_NEAR(second->GetPosition().y, 10.0f + push.y * (1.0f - share), 1e-5f) << row.second;
        // The two move apart by exactly the push; velocities and previous positions stay.
        EXPECT_EQ(first->GetVelocity(), row.firstVelocity);
        EXPECT_EQ(second->GetVelocity(), row.secondVelocity);
        // Make set the previous position together with the current one, so a push that also moved
        // the previous one would show here.
        EXPECT_EQ(first->GetOldPosition(), sf::Vector2f(10.0f, 10.0f));
        EXPECT_EQ(second->GetOldPosition(), sf::Vector2f(11.0f, 10.0f));
    }
}

TEST_F(CollisionsTest, OverlappingMonstersEndUpTouching)
{
    // 0.6 apart where 1.0 is needed leaves a push of 0.4, shared evenly as both stand still: they
    // end at 9.8 and 10.8. The unchanged sum of 20.6 shows that neither gave way more.
    CPhysical* a = Make(kMonster, 10.0f, 10.0f);
    CPhysical* b = Make(kMonster, 10.6f, 10.0f);
    Collisions::CheckAllCollisions();
    EXPECT_NEAR(b->GetPosition().x - a->GetPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(a->GetPosition().x + b->GetPosition().x, 20.6f, 1e-5f);
    EXPECT_FLOAT_EQ(a->GetPosition().y, 10.0f);
}

TEST_F(CollisionsTest, ADyingMonsterBlocksNobody)
{
    CPhysical* player = Make(kPlayer, 10.0f, 10.0f);
    // Half a unit away it overlaps the player; a live monster at this place would push him.
    Make(kDyingMonster, 10.5f, 10.0f);
    Collisions::CheckAllCollisions();
    EXPECT_EQ(player->GetPosition(), sf::Vector2f(10.0f, 10.0f));
}

TEST_F(CollisionsTest, MovingObjectsAreHeldInsideTheMap)
{
    // The centre is held half the object's size from the edge. For the player of 2 by 4 that is 64
    // - 1 = 63 in x and 0 + 2 = 2 in y. Detectors, bullets and walls are left where they are, even
    // outside.
    const struct
    {
        EKind kind;
        sf::Vector2f size;
        sf::Vector2f at;
        sf::Vector2f held;
    } rows[] = {
        {kMonster, sf::Vector2f(1.0f, 1.0f), sf::Vector2f(-3.0f, 70.0f), sf::Vector2f(0.5f, 63.5f)},
        {kPlayer, sf::Vector2f(2.0f, 4.0f), sf::Vector2f(100.0f, -1.0f), sf::Vector2f(63.0f, 2.0f)},
        {kNpc, sf::Vector2f(1.0f, 1.0f), sf::Vector2f(0.2f, 30.0f), sf::Vector2f(0.5f, 30.0f)},
        {kMonster, sf::Vector2f(1.0f, 1.0f), sf::Vector2f(20.0f, 30.0f), sf::Vector2f(20.0f, 30.0f)},
        {kDetector, sf::Vector2f(1.0f, 1.0f), sf::Vector2f(-3.0f, -3.0f), sf::Vector2f(-3.0f, -3.0f)},
        {kBullet, sf::Vector2f(1.0f, 1.0f), sf::Vector2f(64.0f, 64.0f), sf::Vector2f(64.0f, 64.0f)},
        {kWall, sf::Vector2f(1.0f, 1.0f), sf::Vector2f(-3.0f, -3.0f), sf::Vector2f(-3.0f, -3.0f)},
    };
    for (const auto& row : rows) {
        CPhysical* p = Make(row.kind, row.at.x, row.at.y);
        p->SetBoundingRect(row.size);
        // The size was changed after Make had filed the object, so it has to be filed once more.
        Refile(p);
        Collisions::CheckAllCollisions();
        EXPECT_EQ(p->GetPosition(), row.held) << row.kind;
        // Removed at the end of its row, so that the next object is alone in the pass and only the
        // bounds can move it.
        mManager->DestroyPhysical(p);
    }
    // Only a bullet outside the map (edges are inside) is told, with no target.
    EXPECT_TRUE(gReactions.empty());
    CPhysical* bullet = Make(kBullet, 64.01f, 10.0f);
    Collisions::CheckAllCollisions();
    ASSERT_EQ(gReactions.size(), 1u);
    // The cast is needed for make_pair to give a pair of two CPhysical pointers, the type kept in
    // the list; a bare nullptr would make a different pair.
    EXPECT_EQ(gReactions[0], std::make_pair(bullet, static_cast<CPhysical*>(nullptr)));
    EXPECT_EQ(bullet->GetPosition(), sf::Vector2f(64.01f, 10.0f));
}

// A fixed view from 10 to 20 on both axes, so that the expected places can be worked out by hand
// and no camera is needed.
bool TrailingView(Rect<float>& view)
{
    view.left = 10.0f;
    view.top = 10.0f;
    view.right = 20.0f;
    view.bottom = 20.0f;
    return true;
}

TEST_F(CollisionsTest, WhileTheCameraTrailsThePlayersTheyStayOnScreen)
{
    CPhysical* player = Make(kPlayer, 5.0f, 30.0f);
    CPhysical* monster = Make(kMonster, 40.0f, 30.0f);
    Collisions::CheckAllCollisions();
    EXPECT_EQ(player->GetPosition(), sf::Vector2f(5.0f, 30.0f));

    Collisions::SetPlayersViewSource(TrailingView);
    Collisions::CheckAllCollisions();
    // Held by half his size inside the view: 10 + 0.5 on the left and 20 - 0.5 at the bottom. The
    // monster is outside the view too, but only players are held there.
    EXPECT_EQ(player->GetPosition(), sf::Vector2f(10.5f, 19.5f));
    EXPECT_EQ(monster->GetPosition(), sf::Vector2f(40.0f, 30.0f));
}

TEST_F(CollisionsTest, WithoutNodesThePassDoesNothing)
{
    // Outside the map on purpose: an ordinary pass would bring it back to 0.5, so its staying at
    // -5 shows that the pass reached no object.
    CPhysical* monster = Make(kMonster, -5.0f, -5.0f);
    mScene->DropResources();
    Collisions::CheckAllCollisions();
    EXPECT_EQ(monster->GetPosition(), sf::Vector2f(-5.0f, -5.0f));
}

}  // namespace

namespace {

// The same rule with a real camera, where the view comes from the camera itself and not from a
// function of the test.
class CollisionsCameraTest : public CameraFixture
{
protected:
    CollisionsCameraTest() : CameraFixture(64, 64) {}
};

TEST_F(CollisionsCameraTest, TheCameraTrailingThePlayersHoldsThemInItsView)
{
    CPlayer* player = mManager->CreatePlayer(L"");
    player->SetCategory(PHYSICAL_PLAYER);
    player->SetPosition(sf::Vector2f(60.0f, 60.0f), true);
    // The player was filed before his category and place were set, so he is filed again by hand;
    // the helper for this belongs to the other fixture.
    mScene->RemoveSceneNode(player->GetSceneNode(), false);
    mScene->AddSceneNode(player->GetSceneNode());

    Collisions::CheckAllCollisions();
    // At 60 he is well inside the map, and a camera that does not trail the players must leave him
    // there.
    EXPECT_EQ(player->GetPosition(), sf::Vector2f(60.0f, 60.0f));

    // The test sets no view source: the change to trailing alone must make the camera's view
    // count.
    mCamera->TrailPlayers(0.0f);
    const Rect<float> view = mCamera->GetViewRectInGame();
    // Makes sure that the player at 60 is out of view on the right; otherwise there would be
    // nothing to hold and the check below would say little.
    ASSERT_LT(view.right, 59.0f);
    Collisions::CheckAllCollisions();
    // The view is read before the pass and the player, one unit across, must end half a unit
    // inside its right and bottom edges.
    EXPECT_FLOAT_EQ(player->GetPosition().x, view.right - 0.5f);
    EXPECT_FLOAT_EQ(player->GetPosition().y, view.bottom - 0.5f);
}

}  // namespace
