// A node of the grid path search: its costs, the node it was reached from and
// its search flags. Kinds (cells, walk regions) say where they are and who
// their neighbours are; a search owns every node it makes.
#pragma once

#include <cstdint>
#include <vector>

class CWaypoint
{
public:
    // Wide enough that a cell's x and y both fit without colliding.
    typedef std::int64_t Hash;

    CWaypoint();
    CWaypoint(int g, int h, CWaypoint* parent);
    virtual ~CWaypoint() = default;

    // Equal for nodes of the same place.
    virtual Hash GetHash() const = 0;
    // New nodes; the caller owns and deletes them.
    virtual std::vector<CWaypoint*> GetNeighbours() const = 0;
    virtual CWaypoint* Clone() const = 0;

    void Update(int g, int h, CWaypoint* parent);
    int GetF() const { return mG + mH; }
    bool operator==(const CWaypoint& other) const { return GetHash() == other.GetHash(); }

    int mG;
    int mH;
    CWaypoint* mParent;
    bool mOpen;
    bool mClosed;
    bool mUpdated;

protected:
    CWaypoint(const CWaypoint&) = default;
    CWaypoint& operator=(const CWaypoint&) = default;
};
