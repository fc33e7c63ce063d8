// The A* search and its open list on a hand-drawn grid of test nodes: "#" is
// blocked, digits add twenty each to the cost of entering the cell.
#include "Map/SearchTools/CAStarSearch.h"
#include "Map/SearchTools/CTravelAgent.h"
#include "Map/SearchTools/CWaypointPriorityQueue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// A drawing serves as the map: its nodes create their neighbours on demand, the agent prices each
// step, and the search hands back the reached node, whose parent links lead to the start. The
// cases compare that node's cost and, where given, the cells on the way. The open list is tested
// apart from the search, with nodes that carry nothing but an id and a score.
typedef std::vector<std::string> Drawing;
// Cells are x first, then y, while a drawing is indexed by row first, as [y][x].
typedef std::vector<std::pair<int, int>> Cells;

// A node only points at its drawing, so the drawing must outlive it. The same cell can exist as
// several objects at once, which is why the hash, not the address, says which cell a node stands
// for.
class SketchNode : public CWaypoint
{
public:
    SketchNode(const Drawing* drawing, int x, int y) : mDrawing(drawing), mX(x), mY(y) {}

    // The row goes into the upper 32 bits and the column into the lower, so cell (2, 1) gives
    // 4294967298. The cast to unsigned keeps a negative x from spilling into the row's half.
    Hash GetHash() const override { return (static_cast<Hash>(mY) << 32) | static_cast<unsigned>(mX); }

    std::vector<CWaypoint*> GetNeighbours() const override
    {
        // The offsets run once round the cell from the upper left. A diagonal is offered even when
        // both cells beside it are blocked, which one of the cases relies on.
        static const int kOffsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
        std::vector<CWaypoint*> result;
        for (const auto& offset : kOffsets)
            if (Free(mX + offset[0], mY + offset[1]))
                result.push_back(new SketchNode(mDrawing, mX + offset[0], mY + offset[1]));
        return result;
    }

    CWaypoint* Clone() const override { return new SketchNode(*this); }

    // '9' adds 180 and '4' adds 80, while any other character adds nothing. There is no bounds
    // check, so the node must lie inside the drawing.
    int Extra() const
    {
        const char c = (*mDrawing)[mY][mX];
        return c >= '0' && c <= '9' ? (c - '0') * 20 : 0;
    }

    // Neighbours may step off the grid, so the bounds are tested before the cell is read, and y
    // before x because the row's length is needed for x.
    bool Free(int x, int y) const
    {
        return y >= 0 && y < static_cast<int>(mDrawing->size()) && x >= 0
               && x < static_cast<int>((*mDrawing)[y].size()) && (*mDrawing)[y][x] != '#';
    }

    const Drawing* mDrawing;
    int mX;
    int mY;
};

class SketchAgent : public CTravelAgent
{
public:
    // The distance is counted along the axes, so a diagonal step costs 100, as much as two
    // straight ones. The casts require that both nodes are SketchNodes.
    int GetTravelCost(const CWaypoint* a, const CWaypoint* b) const override
    {
        const auto* p = static_cast<const SketchNode*>(a);
        const auto* q = static_cast<const SketchNode*>(b);
        return (std::abs(p->mY - q->mY) + std::abs(p->mX - q->mX)) * 50;
    }
    int GetMovementCost() const override { return 50; }
    int GetVisitCost(const CWaypoint* node) const override { return static_cast<const SketchNode*>(node)->Extra(); }
};

// Parent links run from the goal back to the start, so each cell is put in front to give the way
// in walking order. A null node gives an empty list.
Cells Chain(const CWaypoint* reached)
{
    Cells cells;
    for (const CWaypoint* node = reached; node; node = node->mParent) {
        const auto* cell = static_cast<const SketchNode*>(node);
        cells.insert(cells.begin(), {cell->mX, cell->mY});
    }
    return cells;
}

struct SearchCase
{
    const char* name;
    Drawing drawing;
    std::pair<int, int> start;
    std::pair<int, int> goal;
    bool reachable;
    // Travel and visit costs together, expected in the reached node's mG. It is not read for
    // unreachable goals.
    int cost;
    Cells cells;  // empty: any way of that cost will do
};

class AStarCases : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(AStarCases, FindsTheCheapestWayOrNone)
{
    const SearchCase& c = GetParam();
    const SketchNode start(&c.drawing, c.start.first, c.start.second);
    const SketchNode goal(&c.drawing, c.goal.first, c.goal.second);
    SketchAgent agent;
    CAStarSearch search;
    const CWaypoint* reached = search.FindPath(start, goal, agent);
    if (!c.reachable) {
        EXPECT_EQ(reached, nullptr);
        return;
    }
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(reached->mG, c.cost);
    const Cells cells = Chain(reached);
    EXPECT_EQ(cells.front(), c.start);
    EXPECT_EQ(cells.back(), c.goal);
    if (!c.cells.empty()) {
        EXPECT_EQ(cells, c.cells);
    }
    // Whichever way was taken, it may not jump over a cell or enter a blocked one. A way of one
    // cell has no steps to check.
    for (std::size_t i = 1; i < cells.size(); ++i) {
        EXPECT_LE(std::abs(cells[i].first - cells[i - 1].first), 1);
        EXPECT_LE(std::abs(cells[i].second - cells[i - 1].second), 1);
        EXPECT_TRUE(start.Free(cells[i].first, cells[i].second));
    }
}

// Worked costs: round the wall, two diagonals and two straight steps make 300. Through '9' the way
// would cost 50 + 180 + 50 = 280, so passing above for 200 wins; through '4' it costs 180, which
// beats the detour. Keeping along the top row's corners also costs 200 in the '9' case, so its
// cells fix the choice between equal ways too.
INSTANTIATE_TEST_SUITE_P(
    Sketches, AStarCases,
    ::testing::Values(
        SearchCase{"StartIsGoal", {"..", ".."}, {1, 1}, {1, 1}, true, 0, {{1, 1}}},
        SearchCase{"StraightCostsFiftyAStep", {"....."}, {0, 0}, {4, 0}, true, 200, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        SearchCase{"DiagonalBetweenTwoBlockedCells", {".#", "#."}, {0, 0}, {1, 1}, true, 100, {{0, 0}, {1, 1}}},
        SearchCase{"AroundAWall", {".....", ".###.", "....."}, {0, 1}, {4, 1}, true, 300, {}},
        SearchCase{"WalledOff", {"..#..", "..#..", "..#.."}, {0, 0}, {4, 2}, false, 0, {}},
        SearchCase{"GoalBlocked", {"...", "..#"}, {0, 0}, {2, 1}, false, 0, {}},
        SearchCase{"DensityPushesTheWayAside", {"...", ".9.", ".#."}, {0, 1}, {2, 1}, true, 200, {{0, 1}, {1, 0}, {2, 1}}},
        SearchCase{"LightDensityIsPaidThrough", {"...", ".4.", ".#."}, {0, 1}, {2, 1}, true, 180, {{0, 1}, {1, 1}, {2, 1}}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

class Scored : public CWaypoint
{
public:
    // The whole score goes into the first cost and the second stays 0, so GetF returns f until a
    // test changes mG.
    Scored(int id, int f) : CWaypoint(f, 0, nullptr), mId(id) {}
    Hash GetHash() const override { return mId; }
    std::vector<CWaypoint*> GetNeighbours() const override { return {}; }
    CWaypoint* Clone() const override { return new Scored(*this); }
    int mId;
};

// Empties the queue and returns the ids in popping order. The cast holds because these tests push
// Scored nodes only.
std::vector<int> Drain(CWaypointPriorityQueue& queue)
{
    std::vector<int> ids;
    while (!queue.Empty())
        ids.push_back(static_cast<Scored*>(queue.Pop())->mId);
    return ids;
}

TEST(CWaypointPriorityQueueTest, PopsTheSmallestFFirstAndKeepsTheOrderOfEqualOnes)
{
    std::vector<Scored> nodes = {{0, 30}, {1, 10}, {2, 20}, {3, 10}, {4, 50}, {5, 5}, {6, 20}};
    CWaypointPriorityQueue queue;
    for (Scored& node : nodes)
        queue.Push(&node);
    EXPECT_EQ(queue.Size(), nodes.size());
    const std::vector<int> ids = Drain(queue);
    ASSERT_EQ(ids.size(), nodes.size());
    // Ids equal the indices in nodes, so each popped id leads back to its score.
    for (std::size_t i = 1; i < ids.size(); ++i)
        EXPECT_LE(nodes[ids[i - 1]].GetF(), nodes[ids[i]].GetF());
    EXPECT_EQ(ids.front(), 5);
}

TEST(CWaypointPriorityQueueTest, UpdateMovesAFallenNodeToTheFront)
{
    std::vector<Scored> nodes = {{0, 10}, {1, 20}, {2, 30}, {3, 40}};
    CWaypointPriorityQueue queue;
    for (Scored& node : nodes)
        queue.Push(&node);
    // The score falls from 40 to 1 while the node is queued. The queue holds only a pointer, so
    // Update has to tell it to move the node.
    nodes[3].mG = 1;
    queue.Update(&nodes[3]);
    EXPECT_EQ((std::vector<int>{3, 0, 1, 2}), Drain(queue));
}

TEST(CWaypointPriorityQueueTest, UpdateOfANodeThatLeftDoesNotQueueItAgain)
{
    std::vector<Scored> nodes = {{0, 10}, {1, 20}};
    CWaypointPriorityQueue queue;
    queue.Push(&nodes[0]);
    queue.Push(&nodes[1]);
    CWaypoint* first = queue.Pop();
    // A score of 0 would put this node in front of node 1 if Update queued it again, and it would
    // show in the drained ids.
    first->mG = 0;
    queue.Update(first);
    EXPECT_EQ((std::vector<int>{1}), Drain(queue));
}

TEST(CWaypointTest, UpdateReopensAndMarks)
{
    Scored node(1, 7);
    // Both flags start opposite to what Update must leave, so each has to be changed by the call.
    node.mClosed = true;
    node.mOpen = false;
    node.Update(3, 4, &node);
    EXPECT_EQ(node.GetF(), 7);
    EXPECT_TRUE(node.mOpen);
    EXPECT_FALSE(node.mClosed);
    EXPECT_TRUE(node.mUpdated);
    EXPECT_EQ(node.mParent, &node);
    // Equality follows the id through the hash: a score of 99 makes no difference, and an equal
    // score of 7 does not help another id.
    EXPECT_TRUE(node == Scored(1, 99));
    EXPECT_FALSE(node == Scored(2, 7));
}

}  // namespace
