#include "Map/CWalkRegion.h"

#include <algorithm>

void CWalkRegion::AddCell(const sf::Vector2i& cell)
{
    if (std::find(mCells.begin(), mCells.end(), cell) != mCells.end())
        return;
    mCells.push_back(cell);
    mSum += cell;
    const int count = static_cast<int>(mCells.size());
    mCenter = sf::Vector2i(mSum.x / count, mSum.y / count);
}

void CWalkRegion::AddNewCells(const std::vector<sf::Vector2i>& cells)
{
    if (cells.empty())
        return;
    mCells.reserve(mCells.size() + cells.size());
    for (const sf::Vector2i& cell : cells) {
        mCells.push_back(cell);
        mSum += cell;
    }
    const int count = static_cast<int>(mCells.size());
    mCenter = sf::Vector2i(mSum.x / count, mSum.y / count);
}

void CWalkRegion::AddNeighbour(CWalkRegion* region)
{
    if (!region || region == this)
        return;
    if (std::find(mNeighbours.begin(), mNeighbours.end(), region) == mNeighbours.end())
        mNeighbours.push_back(region);
    if (std::find(region->mNeighbours.begin(), region->mNeighbours.end(), this) == region->mNeighbours.end())
        region->mNeighbours.push_back(this);
}

std::string CWalkRegion::ToString() const
{
    std::string text = std::to_string(mNumber) + ": ";
    for (const CWalkRegion* n : mNeighbours)
        text += std::to_string(n->GetRegionID()) + " ";
    return text;
}
