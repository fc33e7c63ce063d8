/*
 * Files entries by the smallest quad-tree cell that holds their rectangle, with the root taking
 * what reaches past the map, and answers queries by walking from leaf cells up to the root.
 * Initialize has to run first to build the nodes; AddSceneNode then places entries, and
 * UpdateScene moves objects whose rectangle or kind has changed. Queries and CullVisibility use
 * the filing as it stands, so they may miss a moved object until the next UpdateScene.
 */
#include "SceneManager/CQuadTreeSceneManager.h"

#include "Logic/CPhysical.h"
#include "Logic/CPhysicalManager.h"
#include "SceneManager/CSceneNode.h"
#include "Utils/Maths.h"

#include <algorithm>
#include <cmath>

namespace {

// Categories whose objects sit in the static lists and that queries still look for.
const int kStaticQueryMask = PHYSICAL_NONMOVING;

// A leaf column or row: truncated, held to the grid (NaN counts as 0).
int ClampCell(float cell)
{
    if (!(cell >= 0.0f))
        return 0;
    // Tested before the cast, because converting a float too large for int is undefined. Cells 7.9
    // and 12 both give 7.
    if (cell >= CQuadTreeSceneManager::LEAVES_PER_SIDE - 1)
        return CQuadTreeSceneManager::LEAVES_PER_SIDE - 1;
    return static_cast<int>(cell);
}

bool RectHolds(const Rect<float>& r, const sf::Vector2f& p)
{
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

float Distance(const sf::Vector2f& a, const sf::Vector2f& b)
{
    // Not hypot: the plain root is several times faster in the query loops.
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Distance(a, b) < limit without the root, which the query loops feel.
bool Closer(const sf::Vector2f& a, const sf::Vector2f& b, float limit)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // Squaring loses the sign: without the first test a limit of -3 would accept a distance of 2,
    // as 4 < 9.
    return limit > 0.0f && dx * dx + dy * dy < limit * limit;
}

// Bit index plus one of the highest set bit; 0 for 0 and negative values.
int CounterOf(int category)
{
    // Category 4 is binary 100 and gives 3; 6 also gives 3, as the top bit alone decides. A
    // positive int gives at most 31, the last counter.
    int k = 0;
    while (category > 0) {
        category >>= 1;
        ++k;
    }
    return k;
}

}  // namespace

CQuadTreeSceneManager::CQuadTreeSceneManager()
    : mSize(0, 0), mCellsPerUnit(0.0f, 0.0f), mVisibleCount(0), mEntryCount(0), mCategoryCounters{}
{
}

CQuadTreeSceneManager::~CQuadTreeSceneManager()
{
    DropResources();
}

// Levels are stored one after another, row by row, starting at ids 0, 1, 5 and 21. Cell (5, 2) of
// level 3 is 21 + 5 + 2 * 8 = 42. A parent therefore has a smaller id than its children.
int CQuadTreeSceneManager::NodeId(int level, int x, int y)
{
    return ((1 << (2 * level)) - 1) / 3 + x + y * (1 << level);
}

void CQuadTreeSceneManager::Initialize(const sf::Vector2i& size)
{
    DropResources();
    mSize = size;
    // On a map 64 units wide the factor is 8 / 64 = 0.125, so x = 20 lies in column 2.
    mCellsPerUnit = sf::Vector2f(static_cast<float>(LEAVES_PER_SIDE) / size.x,
                                 static_cast<float>(LEAVES_PER_SIDE) / size.y);
    // Nodes can't be copied or moved, so a whole vector is built and swapped in; the swap leaves
    // the elements where they are.
    Nodes(NODES_COUNT).swap(mNodes);
    BuildLogicalStructure();
}

void CQuadTreeSceneManager::BuildLogicalStructure()
{
    for (int level = 0; level < LEVELS; ++level) {
        const int side = 1 << level;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                CQuadTreeSceneNode& node = mNodes[NodeId(level, x, y)];
                if (level == 0) {
                    node.SetLayout(0, -1, true);
                    node.SetBoundingRect(0.0f, 0.0f, static_cast<float>(mSize.x), static_cast<float>(mSize.y));
                    continue;
                }
                // The parent's rectangle is already set, as levels run from the root down. Leaf
                // (5, 2) has parent (2, 1), id 5 + 2 + 1 * 4 = 11, and takes its right half (odd
                // x) and top half (even y).
                const int parentId = NodeId(level - 1, x / 2, y / 2);
                node.SetLayout(NodeId(level, x, y), parentId, level < LEVELS - 1);
                const Rect<float>& p = mNodes[parentId].GetBoundingRect();
                const float midX = (p.left + p.right) * 0.5f;
                const float midY = (p.top + p.bottom) * 0.5f;
                node.SetBoundingRect(x % 2 ? midX : p.left, y % 2 ? midY : p.top, x % 2 ? p.right : midX,
                                     y % 2 ? p.bottom : midY);
            }
        }
    }
}

CQuadTreeSceneNode* CQuadTreeSceneManager::GetNode(int id) const
{
    if (id < 0 || id >= static_cast<int>(mNodes.size()))
        return nullptr;
    return const_cast<CQuadTreeSceneNode*>(&mNodes[id]);
}

Rect<float> CQuadTreeSceneManager::GetRootRect() const
{
    Rect<float> r;
    r.right = static_cast<float>(mSize.x);
    r.bottom = static_cast<float>(mSize.y);
    return r;
}

void CQuadTreeSceneManager::AddSceneNode(CSceneNode* entry)
{
    if (mNodes.empty() || !entry)
        return;
    mNodes[GetNodeIdContaining(entry)].Add(entry);
    ++mEntryCount;
}

void CQuadTreeSceneManager::RemoveSceneNode(CSceneNode* entry, bool destroy)
{
    if (!entry)
        return;
    // The stored id is used because the rectangle may have moved since filing; -1 means not filed.
    // With destroy set a decoration is deleted here, so the caller must drop its pointer.
    const int id = entry->GetNodeId();
    if (id < 0 || id >= static_cast<int>(mNodes.size()))
        return;
    if (mNodes[id].Remove(entry, destroy))
        --mEntryCount;
}

int CQuadTreeSceneManager::GetNodeIdContaining(CSceneNode* entry) const
{
    const Rect<float> r = entry->GetBoundingRect();
    // Every edge is tested both ways: a negative scale turns the rectangle
    // inside out, and an edge past the map would name a cell no int holds.
    // Written so that a NaN edge also counts as outside.
    const auto across = [](float edge, int side) { return edge >= 0.0f && edge <= side; };
    if (!(across(r.left, mSize.x) && across(r.right, mSize.x) && across(r.top, mSize.y) &&
          across(r.bottom, mSize.y)))
        return 0;
    // On a 64 by 64 map a rectangle from (10, 10) to (20, 14) starts with columns 1 and 2 and row
    // 1. One shift gives columns 0 and 1, the next 0 and 0, so it goes to cell (0, 0) of level 1,
    // id 1.
    int x1 = static_cast<int>(r.left * mCellsPerUnit.x);
    int y1 = static_cast<int>(r.top * mCellsPerUnit.y);
    int x2 = static_cast<int>(r.right * mCellsPerUnit.x);
    int y2 = static_cast<int>(r.bottom * mCellsPerUnit.y);
    int level = LEVELS - 1;
    while (x1 != x2 || y1 != y2) {
        // Reached when an edge lies exactly on the right or bottom map border: it names cell 8,
        // which is still 1 after three shifts while cells 0 to 7 are 0.
        if (level == 0)
            return 0;
        x1 >>= 1;
        y1 >>= 1;
        x2 >>= 1;
        y2 >>= 1;
        --level;
    }
    // A rectangle of no size on the right or bottom edge names a cell past the grid.
    if (x1 >= (1 << level) || y1 >= (1 << level))
        return 0;
    return NodeId(level, x1, y1);
}

// On true the entry has been erased, so the caller must look at the same index again, where the
// next one now sits. If the entry no longer fits, its id is worked out; that keeps one lying past
// the map border in the root instead of re-adding it.
bool CQuadTreeSceneManager::RefileIfLeft(CQuadTreeSceneNode& node, CQuadTreeSceneNode::Entries& list, size_t index,
                                         bool kindChanged)
{
    CSceneNode* entry = list[index];
    if (!kindChanged && node.Contains(entry))
        return false;
    const int id = GetNodeIdContaining(entry);
    if (!kindChanged && id == node.GetId())
        return false;
    list.erase(list.begin() + index);
    mNodes[id].Add(entry);
    return true;
}

void CQuadTreeSceneManager::UpdateScene()
{
    // An entry moved to a node further on is met again in this pass and stays there. Decorations
    // are not looked at, so they keep the node they were added to.
    for (CQuadTreeSceneNode& node : mNodes) {
        CQuadTreeSceneNode::Entries& moving = node.GetMovingNodes();
        for (size_t i = 0; i < moving.size();)
            if (!RefileIfLeft(node, moving, i, false))
                ++i;
        CQuadTreeSceneNode::Entries& statics = node.GetStaticNodes();
        for (size_t i = 0; i < statics.size();) {
            // Became a moving kind since it was filed: it goes to a moving list,
            // also of this same node, or no query for its kind would meet an
            // object that stands still on a middle line (an NPC on the square).
            const bool nowMoving = statics[i]->GetPhysical()->GetCategory() & PHYSICAL_MOVING;
            if (!RefileIfLeft(node, statics, i, nowMoving))
                ++i;
        }
    }
    RecountCategories();
}

void CQuadTreeSceneManager::RecountCategories()
{
    std::fill(std::begin(mCategoryCounters), std::end(mCategoryCounters), 0);
    for (const CQuadTreeSceneNode& node : mNodes)
        for (const CQuadTreeSceneNode::Entries* list : {&node.GetMovingNodes(), &node.GetStaticNodes()})
            for (const CSceneNode* entry : *list)
                ++mCategoryCounters[CounterOf(entry->GetPhysical()->GetCategory())];
}

void CQuadTreeSceneManager::CullVisibility(const Rect<float>& view)
{
    if (mNodes.empty())
        return;
    // The root is visible whatever the view, as it also holds what lies off the map. Ids rise from
    // parent to child, so each parent's flag is final before its children read it, and a hidden
    // parent hides its whole branch.
    mNodes[0].SetVisibility(true);
    mVisibleCount = mNodes[0].GetNodesCount();
    for (size_t i = 1; i < mNodes.size(); ++i) {
        CQuadTreeSceneNode& node = mNodes[i];
        const Rect<float>& r = node.GetBoundingRect();
        const bool overlaps = std::max(r.left, view.left) < std::min(r.right, view.right) &&
                              std::max(r.top, view.top) < std::min(r.bottom, view.bottom);
        const bool visible = mNodes[node.GetParent()].GetVisibility() && overlaps;
        node.SetVisibility(visible);
        if (visible)
            mVisibleCount += node.GetNodesCount();
    }
}

int CQuadTreeSceneManager::LeafColumn(float x) const
{
    return ClampCell(x * mCellsPerUnit.x);
}

int CQuadTreeSceneManager::LeafRow(float y) const
{
    return ClampCell(y * mCellsPerUnit.y);
}

template <typename Test>
void CQuadTreeSceneManager::CollectPhysicals(int x1, int y1, int x2, int y2, int mask, Test test,
                                             std::vector<CPhysical*>& out) const
{
    // An object across a cell line is filed above the leaves, so every level is searched. Halving
    // the range gives the ancestors of the leaf cells: columns 3 to 4 become 1 to 2, then 0 to 1,
    // then 0. No node is visited twice.
    for (int level = LEVELS - 1; level >= 0; --level) {
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                const CQuadTreeSceneNode& node = mNodes[NodeId(level, x, y)];
                if (mask & PHYSICAL_MOVING)
                    for (CSceneNode* entry : node.GetMovingNodes())
                        if ((entry->GetPhysical()->GetCategory() & mask) && test(entry->GetPhysical()))
                            out.push_back(entry->GetPhysical());
                if (mask & kStaticQueryMask)
                    for (CSceneNode* entry : node.GetStaticNodes())
                        if ((entry->GetPhysical()->GetCategory() & mask) && test(entry->GetPhysical()))
                            out.push_back(entry->GetPhysical());
            }
        }
        x1 >>= 1;
        y1 >>= 1;
        x2 >>= 1;
        y2 >>= 1;
    }
}

void CQuadTreeSceneManager::GetPhysicalsInRadius(const sf::Vector2f& centre, float radius, int mask,
                                                 std::vector<CPhysical*>& out) const
{
    out.clear();
    if (mNodes.empty())
        return;
    CollectPhysicals(LeafColumn(centre.x - radius), LeafRow(centre.y - radius), LeafColumn(centre.x + radius),
                     LeafRow(centre.y + radius), mask,
                     [&](const CPhysical* p) { return Closer(centre, p->GetPosition(), p->GetCircleRadius() + radius); },
                     out);
}

void CQuadTreeSceneManager::GetPhysicalsBetweenPoints(const sf::Vector2f& a, const sf::Vector2f& b, float distance,
                                                      int mask, std::vector<CPhysical*>& out) const
{
    out.clear();
    if (mNodes.empty())
        return;
    // Ordering the corners lets the two points come either way round; a range running downwards
    // would visit nothing.
    CollectPhysicals(LeafColumn(std::min(a.x, b.x)), LeafRow(std::min(a.y, b.y)), LeafColumn(std::max(a.x, b.x)),
                     LeafRow(std::max(a.y, b.y)), mask,
                     [&](const CPhysical* p) {
                         return Maths::PointToSegment(p->GetPosition(), a, b) < p->GetCircleRadius() + distance;
                     },
                     out);
}

// The first hit wins, from the leaf upwards, moving objects before static ones and the newest
// entry of a list first.
CSceneNode* CQuadTreeSceneManager::GetPhysicalAt(const sf::Vector2f& point) const
{
    if (mNodes.empty())
        return nullptr;
    int x = LeafColumn(point.x);
    int y = LeafRow(point.y);
    for (int level = LEVELS - 1; level >= 0; --level, x >>= 1, y >>= 1) {
        const CQuadTreeSceneNode& node = mNodes[NodeId(level, x, y)];
        for (const CQuadTreeSceneNode::Entries* list : {&node.GetMovingNodes(), &node.GetStaticNodes()})
            for (auto it = list->rbegin(); it != list->rend(); ++it)
                if (RectHolds((*it)->GetBoundingRect(), point))
                    return *it;
    }
    return nullptr;
}

CSceneNode* CQuadTreeSceneManager::GetDisplayableAt(const sf::Vector2f& point) const
{
    if (mNodes.empty())
        return nullptr;
    CSceneNode* nearest = nullptr;
    float nearestDistance = 0.0f;
    int x = LeafColumn(point.x);
    int y = LeafRow(point.y);
    for (int level = LEVELS - 1; level >= 0; --level, x >>= 1, y >>= 1) {
        const CQuadTreeSceneNode::Entries& list = mNodes[NodeId(level, x, y)].GetDoodahNodes();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (!RectHolds((*it)->GetBoundingRect(), point))
                continue;
            const float d = Distance((*it)->GetPosition(), point);
            // All levels are compared, since a nearer centre may be filed higher up. On a tie the
            // earlier hit stays, from the deeper level or the later place in the list.
            if (!nearest || d < nearestDistance) {
                nearest = *it;
                nearestDistance = d;
            }
        }
    }
    return nearest;
}

bool CQuadTreeSceneManager::ContainsPhysicals(int mask) const
{
    // Takes off the top bit in turn: mask 6 looks at counter 3, then with 2 left at counter 2. A
    // negative mask finds nothing.
    while (mask > 0) {
        const int k = CounterOf(mask);
        if (mCategoryCounters[k] > 0)
            return true;
        mask &= ~(1 << (k - 1));
    }
    return false;
}

int CQuadTreeSceneManager::GetPhysicalCount(int mask) const
{
    int count = 0;
    // Mask 5 adds counters 1 and 3. An object counts only under its top category bit, so none is
    // added twice. CATEGORIES_COUNT must stay below 32, the number of counters.
    for (int k = 0; k < CATEGORIES_COUNT; ++k)
        if (mask & (1 << k))
            count += mCategoryCounters[k + 1];
    return count;
}

void CQuadTreeSceneManager::SceneStats(int& visible, int& total) const
{
    visible = mVisibleCount;
    total = mEntryCount;
}

void CQuadTreeSceneManager::DropResources()
{
    // Clearing runs the node destructors, which release the entries.
    mNodes.clear();
    mVisibleCount = 0;
    mEntryCount = 0;
    // An empty index counts nothing, also before the next map's first update.
    std::fill(std::begin(mCategoryCounters), std::end(mCategoryCounters), 0);
}

void CQuadTreeSceneManager::ClearScene()
{
    // The marks have to be set before the physical manager is stepped, as that step deletes the
    // marked objects.
    DropResources();
    CPhysicalManager::GetSingleton()->FrameStarted(0.0f);
}
