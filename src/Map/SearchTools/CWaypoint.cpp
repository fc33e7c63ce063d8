/*
 * Sets a node's costs and parent together, so that f and the chain back describe the same route.
 */
#include "Map/SearchTools/CWaypoint.h"

CWaypoint::CWaypoint() : mG(0), mH(0), mParent(nullptr), mOpen(false), mClosed(false), mUpdated(false) {}

CWaypoint::CWaypoint(int g, int h, CWaypoint* parent)
    : mG(g), mH(h), mParent(parent), mOpen(true), mClosed(false), mUpdated(false)
{
}

void CWaypoint::Update(int g, int h, CWaypoint* parent)
{
    mG = g;
    mH = h;
    mParent = parent;
    mOpen = true;
    mClosed = false;
    mUpdated = true;
}
