/*
 * Shared helpers for palette entries: they find the current map, test a position against its tile
 * grid and put the preview sprite on its layer.
 */
#include "Editor/IEditorResource.h"

#include "Map/CMap.h"
#include "Map/CMapManager.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"

Map::CMap* IEditorResource::CurrentMap()
{
    return Map::CMapManager::Exists() ? Map::CMapManager::GetSingleton()->GetCurrentMap() : nullptr;
}

Map::CMap* IEditorResource::MapUnder(sf::Vector2<float> position)
{
    Map::CMap* map = CurrentMap();
    if (!map)
        return nullptr;
    // The far edges are outside: on a map 10 tiles wide x = 9.9 counts and x = 10 does not.
    const sf::Vector2i size = map->GetSize();
    // Written so that a NaN counts as outside too.
    const bool inside = position.x >= 0.0f && position.y >= 0.0f && position.x < static_cast<float>(size.x) &&
                        position.y < static_cast<float>(size.y);
    return inside ? map : nullptr;
}

void IEditorResource::MoveToLayer(CDisplayable* preview, int layer)
{
    if (preview->GetZIndex() != layer)
        CDrawableManager::GetSingleton()->RegisterDrawable(preview, layer);
}
