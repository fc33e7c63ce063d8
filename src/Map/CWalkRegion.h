// One walk region of the walkability grid: a flood-filled piece of free cells
// inside one 10 by 10 block, its neighbours and its centre. Owned by the grid.
// A large map has a hundred thousand regions and sixteen million cells, so the
// cells a region is given at once are kept as one byte each, their places in
// the small box they lie in, and made a list only when someone asks for it;
// the regions themselves are made side by side (Memory::CSlotBlocks).
#pragma once

#include <SFML/System/Vector2.hpp>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CWalkRegion final
{
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* region);

    explicit CWalkRegion(int number) : mNumber(number) {}

    int GetRegionID() const { return mNumber; }
    const std::vector<CWalkRegion*>& GetNeighbours() const { return mNeighbours; }
    const std::vector<sf::Vector2i>& GetCells() const;
    const sf::Vector2i& GetCenter() const { return mCenter; }

    // A cell held already changes nothing.
    void AddCell(const sf::Vector2i& cell);
    // Cells that are neither held already nor repeated, in order: as many
    // AddCell calls, without an allocation when they fit the packed form.
    void AddNewCells(const std::vector<sf::Vector2i>& cells);
    // Links both ways, once.
    void AddNeighbour(CWalkRegion* region);
    // "number: " and each neighbour's number followed by a blank.
    std::string ToString() const;

private:
    // One block's worth of cells.
    static constexpr std::size_t kPackedCells = 100;

    bool Pack(const std::vector<sf::Vector2i>& cells);
    // Moves the packed cells into the list.
    void Unpack() const;

    int mNumber;
    std::vector<CWalkRegion*> mNeighbours;
    mutable std::vector<sf::Vector2i> mCells;
    sf::Vector2i mCenter;
    sf::Vector2i mSum;
    // The packed cells: offsets x + y * width from the box's corner.
    sf::Vector2i mBoxCorner;
    std::uint8_t mBoxWidth = 0;
    mutable std::uint8_t mPackedCount = 0;
    std::array<std::uint8_t, kPackedCells> mPacked;
};
