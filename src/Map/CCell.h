// One cell of the walkability grid: blocked or free, the density planned paths
// add, and the number of its walk region (0 for none). Held by CCollisionMap.
#pragma once

struct CCell
{
    bool blocked = false;
    int density = 0;
    int region = 0;
};
