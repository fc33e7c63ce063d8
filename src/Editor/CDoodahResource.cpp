/*
 * Lets the editor preview one image and drop it on the current map as a decoration. The editor
 * calls PrepareDisplayable when the entry is chosen, UpdateDisplayable on each frame in placement
 * mode with its own rotation, scale and layer, and Place on a press with the same values, so what
 * lands matches the preview.
 */
#include "Editor/CDoodahResource.h"

#include "GUI/CButton.h"
#include "Map/CDoodahDescriptor.h"
#include "Map/CMap.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"

CDoodahResource::CDoodahResource(const std::string& file)
    : mFilename(file), mImage(System::Resource::CResourceManager::GetSingleton()->GetImage(file))
{
}

void CDoodahResource::ConfigureButton(GUI::CButton* button)
{
    button->SetImage(mFilename, "", "");
}

void CDoodahResource::PrepareDisplayable(CDisplayable* preview)
{
    preview->SetStaticImage(mFilename, -1, 0.0f);
}

void CDoodahResource::UpdateDisplayable(CDisplayable* preview, sf::Vector2<float> position, float rotation,
                                        float scale, bool foreground)
{
    preview->SetPosition(position);
    preview->SetRotation(rotation);
    // The sprite's own factor: the image at its pixel size times the scale, as the placed doodah is drawn.
    preview->GetSFSprite()->SetScale(scale, scale);
    // Chosen anew on each step, so a layer toggle shows at once without picking the entry again.
    MoveToLayer(preview, foreground ? PREVIEW_FOREGROUND_LAYER : PREVIEW_BACKGROUND_LAYER);
}

void CDoodahResource::Place(sf::Vector2<float> position, float rotation, float scale, bool foreground)
{
    // With no current map the press does nothing.
    if (Map::CMap* map = CurrentMap())
        map->AddDoodah(mFilename, position.x, position.y,
                       foreground ? Map::CDoodahDescriptor::LAYER_FOREGROUND : Map::CDoodahDescriptor::LAYER_BACKGROUND,
                       rotation, scale, true);
}
