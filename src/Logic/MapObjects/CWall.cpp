/*
 * Chooses the wall's drawing layer once, at construction: 34 in the editor, 70 otherwise.
 */
#include "Logic/MapObjects/CWall.h"

#include "Logic/CLogic.h"

CWall::CWall(const std::wstring& uniqueId) : CPhysical(uniqueId)
{
    const bool editing = CLogic::Exists() && CLogic::GetSingleton()->GetState() == L"editor";
    SetZIndex(editing ? EDITOR_WALL_Z_INDEX : WALL_Z_INDEX);
}
