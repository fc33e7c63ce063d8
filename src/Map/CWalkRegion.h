// One walk region of the walkability grid: a flood-filled piece of free cells
// inside one 10 by 10 block, its neighbours and its centre. Owned by the grid.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

class CWalkRegion
{
public:
    explicit CWalkRegion(int number) : mNumber(number) {}

    int GetRegionID() const { return mNumber; }
    const std::vector<CWalkRegion*>& GetNeighbours() const { return mNeighbours; }
    const std::vector<sf::Vector2i>& GetCells() const { return mCells; }
    const sf::Vector2i& GetCenter() const { return mCenter; }

    // A cell held already changes nothing.
    void AddCell(const sf::Vector2i& cell);
    // Cells that are neither held already nor repeated, in order: as many
    // AddCell calls, with one allocation.
    void AddNewCells(const std::vector<sf::Vector2i>& cells);
    // Links both ways, once.
    void AddNeighbour(CWalkRegion* region);
    // "number: " and each neighbour's number followed by a blank.
    std::string ToString() const;

private:
    int mNumber;
    std::vector<CWalkRegion*> mNeighbours;
    std::vector<sf::Vector2i> mCells;
    sf::Vector2i mCenter;
    sf::Vector2i mSum;
};
