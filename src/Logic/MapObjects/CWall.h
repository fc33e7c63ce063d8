// A wall: a plain blocking rectangle, drawn stretched over its size. Owned by
// CPhysicalManager; made by CWallTemplate.
#pragma once

#include "Logic/CPhysical.h"

class CWall : public CPhysical
{
public:
    static constexpr int WALL_Z_INDEX = 70;
    static constexpr int EDITOR_WALL_Z_INDEX = 34;

    explicit CWall(const std::wstring& uniqueId);
};
