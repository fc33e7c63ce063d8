/*
 * Searches outward from the target's cell and stores in the cells it reaches the step leading back
 * to him, so a mover just follows the flags under its feet. Initialize builds the field at once,
 * FrameStarted rebuilds it on a timer, and GetNextWayPoint turns a position into the next point to
 * walk to. They share mCells, where fOpen marks a cell the search has not settled; without a
 * target the whole grid stays open.
 */
#include "Logic/AI/CShortestPaths.h"

#include "Logic/AI/CActorAIData.h"
#include "Logic/CPhysical.h"
#include "Logic/CPhysicalManager.h"
#include "Map/CCollisionMap.h"
#include "Map/CMapManager.h"
#include "Utils/CRand.h"

#include <cmath>
#include <cstdlib>

namespace {

int Sign(bool plus, bool minus) { return (plus ? 1 : 0) - (minus ? 1 : 0); }

// Opposite flags cancel out, and fOpen and fStart carry no direction: fPlusX | fPlusY gives (1,
// 1), fStart gives (0, 0).
sf::Vector2i StepOf(signed char flags)
{
    return sf::Vector2i(Sign(flags & CShortestPaths::fPlusX, flags & CShortestPaths::fMinusX),
                        Sign(flags & CShortestPaths::fPlusY, flags & CShortestPaths::fMinusY));
}

CCollisionMap* Grid() { return Map::CMapManager::GetSingleton()->GetCollisionMap(); }

}  // namespace

CShortestPaths::CShortestPaths(bool listen)
{
    if (listen)
        mListening.ListenToFrames(this);
}

CShortestPaths::~CShortestPaths()
{
}

void CShortestPaths::Initialize(const std::wstring& targetId, float maxDistance, float clearance)
{
    mTargetId = targetId;
    mMaxDistance = maxDistance;
    mClearance = clearance;
    CRand::GetSingleton();
    // A random first delay of at most one period, so that fields set up together need not rebuild
    // in the same frame.
    mTimer = static_cast<float>(rand()) / 2147483648.0f * mPeriod;
    Update();
}

void CShortestPaths::FrameStarted(float dt)
{
    mTimer -= dt;
    if (mTimer < 0.0f) {
        mTimer = mPeriod;
        Update();
    }
}

bool CShortestPaths::InGrid(const sf::Vector2i& c) const
{
    return c.x >= 0 && c.y >= 0 && c.x < mSize.x && c.y < mSize.y;
}

void CShortestPaths::Update()
{
    CCollisionMap* grid = Grid();
    if (grid->GetSize() != mSize) {
        mSize = grid->GetSize();
        mCells.resize(static_cast<size_t>(mSize.x) * static_cast<size_t>(mSize.y));
    }
    // Cleared before the target is looked up, so a vanished target leaves no old directions
    // behind.
    std::fill(mCells.begin(), mCells.end(), static_cast<signed char>(fOpen));
    CPhysical* target = CPhysicalManager::GetSingleton()->GetPhysicalById(mTargetId);
    if (!target)
        return;
    // A footprint runs from its cell to that cell plus s inclusive, so s = (2, 2) covers three by
    // three cells.
    const sf::Vector2i s = grid->GetCellByCoords(sf::Vector2f(mClearance, mClearance));
    mTargetCell = grid->GetCellByCoords(target->GetPosition());
    // Pulled back until the footprint fits: on a grid 100 wide with s.x = 2, a target in column 99
    // starts the search at 97. The next test catches a grid smaller than the footprint.
    sf::Vector2i start(std::min(mTargetCell.x, mSize.x - s.x - 1), std::min(mTargetCell.y, mSize.y - s.y - 1));
    if (start.x < 0 || start.x + s.x >= mSize.x || start.y < 0 || start.y + s.y >= mSize.y)
        return;
    mCells[Index(start)] = fStart;
    mQueue.clear();
    mQueue.push_back(start);
    for (size_t head = 0; head < mQueue.size(); ++head) {
        const sf::Vector2i c = mQueue[head];
        // The flag points back to c, so the left neighbour steps plus x. A diagonal is tried after
        // both its straight neighbours were entered from this same cell, which keeps paths from
        // cutting corners.
        const bool left = SetWayPoint(sf::Vector2i(c.x - 1, c.y), s, fPlusX);
        if (left)
            mQueue.push_back(sf::Vector2i(c.x - 1, c.y));
        const bool right = SetWayPoint(sf::Vector2i(c.x + 1, c.y), s, fMinusX);
        if (right)
            mQueue.push_back(sf::Vector2i(c.x + 1, c.y));
        const bool up = SetWayPoint(sf::Vector2i(c.x, c.y - 1), s, fPlusY);
        if (up)
            mQueue.push_back(sf::Vector2i(c.x, c.y - 1));
        const bool down = SetWayPoint(sf::Vector2i(c.x, c.y + 1), s, fMinusY);
        if (down)
            mQueue.push_back(sf::Vector2i(c.x, c.y + 1));
        if (left && up && SetWayPoint(sf::Vector2i(c.x - 1, c.y - 1), s, fPlusX | fPlusY))
            mQueue.push_back(sf::Vector2i(c.x - 1, c.y - 1));
        if (right && up && SetWayPoint(sf::Vector2i(c.x + 1, c.y - 1), s, fMinusX | fPlusY))
            mQueue.push_back(sf::Vector2i(c.x + 1, c.y - 1));
        if (left && down && SetWayPoint(sf::Vector2i(c.x - 1, c.y + 1), s, fPlusX | fMinusY))
            mQueue.push_back(sf::Vector2i(c.x - 1, c.y + 1));
        if (right && down && SetWayPoint(sf::Vector2i(c.x + 1, c.y + 1), s, fMinusX | fMinusY))
            mQueue.push_back(sf::Vector2i(c.x + 1, c.y + 1));
    }
}

// Tests just the edge the footprint gains over its parent cell's. With p = (4, 7), s = (2, 2) and
// fPlusX that is column 4, rows 7 to 9; a diagonal tests two edges.
bool CShortestPaths::StripBlocked(const sf::Vector2i& p, const sf::Vector2i& s, char d) const
{
    CCollisionMap* grid = Grid();
    if ((d & fMinusX) && grid->GetCollisionByRect(sf::Vector2i(p.x + s.x, p.y), sf::Vector2i(p.x + s.x, p.y + s.y)))
        return true;
    if ((d & fPlusX) && grid->GetCollisionByRect(sf::Vector2i(p.x, p.y), sf::Vector2i(p.x, p.y + s.y)))
        return true;
    if ((d & fMinusY) && grid->GetCollisionByRect(sf::Vector2i(p.x, p.y + s.y), sf::Vector2i(p.x + s.x, p.y + s.y)))
        return true;
    if ((d & fPlusY) && grid->GetCollisionByRect(sf::Vector2i(p.x, p.y), sf::Vector2i(p.x + s.x, p.y)))
        return true;
    return false;
}

// Gives the open cells under a blocked footprint a direction too; they keep fOpen, so the search
// may still settle them later.
void CShortestPaths::MarkFootprint(const sf::Vector2i& p, const sf::Vector2i& s, char d)
{
    // OR, not add: overlapping footprints must not turn one direction into another.
    for (int y = p.y; y <= p.y + s.y; ++y) {
        for (int x = p.x; x <= p.x + s.x; ++x) {
            signed char& cell = mCells[Index(sf::Vector2i(x, y))];
            if (cell & fOpen)
                cell = static_cast<signed char>(cell | d);
        }
    }
}

// True when the cell may be queued. A blocked cell gets its direction but returns false, so a
// mover standing there is led on while the search does not spread from it.
bool CShortestPaths::SetWayPoint(const sf::Vector2i& p, const sf::Vector2i& s, char d)
{
    if (p.x < 0 || p.y < 0 || p.x + s.x >= mSize.x || p.y + s.y >= mSize.y)
        return false;
    if (!(mCells[Index(p)] & fOpen))
        return false;
    const sf::Vector2f units = Grid()->GetCoordsByCell(p - mTargetCell);
    if (!(mMaxDistance > std::sqrt(units.x * units.x + units.y * units.y)))
        return false;
    if (!StripBlocked(p, s, d)) {
        mCells[Index(p)] = d;
        return true;
    }
    MarkFootprint(p, s, d);
    mCells[Index(p)] = d;
    return false;
}

sf::Vector2f CShortestPaths::GetCoordsByAIData(CActorAIData* ai) const { return ai->GetPosition(); }

bool CShortestPaths::GetNextWayPoint(CActorAIData* ai, sf::Vector2f* waypoint, bool force)
{
    return GetNextWayPoint(GetCoordsByAIData(ai), waypoint, force);
}

bool CShortestPaths::GetNextWayPoint(const sf::Vector2f& position, sf::Vector2f* waypoint, bool force) const
{
    CCollisionMap* grid = Grid();
    // After a change of map size the stored indices no longer fit until the next rebuild.
    if (grid->GetSize() != mSize || mCells.empty())
        return false;
    const sf::Vector2i c = grid->GetCellByCoords(position);
    if (!InGrid(c))
        return false;
    const sf::Vector2i step = StepOf(mCells[Index(c)]);
    // With force, a cell without direction yields its own coordinates.
    if (!force && step.x == 0 && step.y == 0)
        return false;
    const sf::Vector2i n = c + step;
    if (!InGrid(n))
        return false;
    sf::Vector2f w = grid->GetCoordsByCell(n);
    const sf::Vector2i next = StepOf(mCells[Index(n)]);
    const sf::Vector2f gap = w - position;
    // Aims two cells ahead unless the path turns at a right angle: steps (1, 0) and (1, 1) have
    // product 1, while (1, 0) and (0, 1) give 0, so that corner is walked to first, until it is
    // closer than 0.2.
    if (step.x * next.x + step.y * next.y != 0 || std::sqrt(gap.x * gap.x + gap.y * gap.y) < 0.2f) {
        const sf::Vector2i further = n + next;
        if (InGrid(further))
            w = grid->GetCoordsByCell(further);
    }
    *waypoint = w;
    return true;
}
