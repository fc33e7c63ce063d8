// One cell of the walkability grid: blocked or free, the density planned paths
// add, and the number of its walk region (0 for none). Held by CCollisionMap.
// Eight bytes, not twelve: the grid of a large map has sixteen million cells.
// Region numbers stay far below the 2^30 the field holds: each grid numbers
// its own regions from 1, and the largest map makes fewer than 200 000.
#pragma once

struct CCell
{
    CCell() : blocked(false), region(0) {}

    int density = 0;
    bool blocked : 1;
    int region : 31;
};

static_assert(sizeof(CCell) == 8, "a grid cell takes eight bytes");
