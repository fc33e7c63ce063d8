// A path field towards one player: every reachable collision cell near him
// holds the direction of the next step, for movers of one size. Rebuilt by a
// breadth-first search once a second. The quickchaser scheme owns four.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"

#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

class CActorAIData;

class CShortestPaths : public IFrameListener
{
public:
    enum EFlag
    {
        fOpen = 1,
        fMinusX = 2,
        fPlusX = 4,
        fMinusY = 8,
        fPlusY = 16,
        fStart = 32
    };

    // Joins the game's frame listeners unless told not to (tests, benchmarks).
    explicit CShortestPaths(bool listen = true);
    // Leaves the game's frame listeners.
    ~CShortestPaths() override;
    CShortestPaths(const CShortestPaths&) = delete;
    CShortestPaths& operator=(const CShortestPaths&) = delete;

    void Initialize(const std::wstring& targetId, float maxDistance, float clearance);
    void FrameStarted(float dt) override;
    void Update();
    bool SetWayPoint(const sf::Vector2i& cell, const sf::Vector2i& footprint, char direction);
    bool GetNextWayPoint(CActorAIData* ai, sf::Vector2f* waypoint, bool force);
    sf::Vector2f GetCoordsByAIData(CActorAIData* ai) const;
    // From a map position rather than a data block; the same rules.
    bool GetNextWayPoint(const sf::Vector2f& position, sf::Vector2f* waypoint, bool force) const;

    signed char GetCell(const sf::Vector2i& cell) const { return mCells[Index(cell)]; }
    const sf::Vector2i& GetSize() const { return mSize; }
    const sf::Vector2i& GetTargetCell() const { return mTargetCell; }

private:
    size_t Index(const sf::Vector2i& cell) const { return static_cast<size_t>(cell.x + mSize.x * cell.y); }
    bool InGrid(const sf::Vector2i& cell) const;
    bool StripBlocked(const sf::Vector2i& p, const sf::Vector2i& s, char direction) const;
    void MarkFootprint(const sf::Vector2i& p, const sf::Vector2i& s, char direction);

    std::wstring mTargetId;
    sf::Vector2i mSize;
    sf::Vector2i mTargetCell;
    float mMaxDistance = 0.0f;
    float mClearance = 1.0f;
    float mTimer = 3.0f;
    float mPeriod = 1.0f;
    std::vector<signed char> mCells;
    std::vector<sf::Vector2i> mQueue;
    CListenerRegistration mListening;
};
