/*
 * Previews one tile image on the map's grid and writes it into the cell under the mouse. The
 * editor's rotation, scale and layer are ignored, so the preview and the placed tile both keep to
 * whole cells.
 */
#include "Editor/CTileResource.h"

#include "GUI/CButton.h"
#include "Map/CMap.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"

#include <cmath>
#include <cstdio>

CTileResource::CTileResource(const std::string& file)
    : mFilename(file), mImage(System::Resource::CResourceManager::GetSingleton()->GetImage(file))
{
}

void CTileResource::ConfigureButton(GUI::CButton* button)
{
    button->SetImage(mFilename, "", "");
}

void CTileResource::PrepareDisplayable(CDisplayable* preview)
{
    preview->SetStaticImage(mFilename, -1, 0.0f);
}

void CTileResource::UpdateDisplayable(CDisplayable* preview, sf::Vector2<float> position, float, float, bool)
{
    // Snaps to the middle of the cell: (3.7, 2.2) shows at (3.5, 2.5), and Place writes cell (3,
    // 2).
    preview->SetPosition(std::floor(position.x) + 0.5f, std::floor(position.y) + 0.5f);
    preview->SetRotation(0.0f);
    // Undoes the scale that an object entry may have left on the shared preview.
    preview->SetScale(1.0f, 1.0f);
    // Appended again each step: tiles shown later by panning join the layer behind it.
    CDrawableManager::GetSingleton()->RegisterDrawable(preview, PREVIEW_LAYER);
}

void CTileResource::Place(sf::Vector2<float> position, float, float, bool)
{
    Map::CMap* map = MapUnder(position);
    if (!map)
        return;
    const std::string code = map->GetOrCreateTileCode(mFilename);
    if (code == "error") {
        fprintf(stderr, "ERROR: map %s has no free tile code for %s\n", map->GetFilename().c_str(),
                mFilename.c_str());
        return;
    }
    map->SetTile(static_cast<int>(position.x), static_cast<int>(position.y), code);
}
