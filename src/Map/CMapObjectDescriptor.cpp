#include "Map/CMapObjectDescriptor.h"

namespace Map {

int CMapObjectDescriptor::msCounter = 0;

CMapObjectDescriptor::CMapObjectDescriptor() : mNumber(++msCounter) {}

// The template base cannot make objects yet, so a placed object makes nothing.
CPhysical* CMapObjectDescriptor::Create()
{
    return nullptr;
}

bool CMapObjectDescriptor::CoreMapObject() const
{
    return false;
}

}  // namespace Map
