/*
 * Previews a region as a drawn square and adds one to the current map when placed.
 */
#include "Editor/CRegionResource.h"

#include "Map/CMap.h"
#include "Map/CRegionDescriptor.h"
#include "Rendering/CPrimitivesDrawer.h"

CRegionResource::CRegionResource(CPrimitiveClass* primitiveClass) : mPrimitiveClass(primitiveClass) {}

void CRegionResource::UpdateDisplayable(CDisplayable*, sf::Vector2<float> position, float, float scale, bool)
{
    // Half the side of a square whose corners lie scale away from its centre: scale 1 gives 0.707,
    // so a side of about 1.41.
    const float half = scale * 0.5f * 1.4142135f;
    const sf::Vector2f corner(half, half);
    CPrimitivesDrawer::GetSingleton()->DrawRect(mPrimitiveClass, position - corner, position + corner,
                                                OUTLINE_LIFETIME);
}

void CRegionResource::Place(sf::Vector2<float> position, float, float scale, bool)
{
    if (Map::CMap* map = CurrentMap())
        map->AddRegion(new Map::CRegionDescriptor("", position, scale), true);
}
