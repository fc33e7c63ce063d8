/*
 * Places objects made from one template. PrepareDisplayable dresses the editor's shared preview
 * from the template, UpdateDisplayable then moves and turns it, and Place asks the current map for
 * the template's code and adds an object under that code. The editor's scale and layer are
 * ignored, and the preview takes its size from the template. Entries whose path contains the
 * invisible-wall marker get an editor picture and no rotation, in the preview and on the map
 * alike.
 */
#include "Editor/CPhysicalResource.h"

#include "GUI/CButton.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Map/CMap.h"
#include "Map/CMapObjectType.h"
#include "Rendering/CDisplayable.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/StringUtils.h"

#include <cstdio>
#include <vector>

namespace {

const char* const kInvisibleWall = "invisible-wall";
const char* const kInvisibleWallImage = "data/physicals/walls/invisible-wall.png";

}  // namespace

CPhysicalResource::CPhysicalResource(const std::string& file) : mFilename(file)
{
    GetTemplate();
}

CPhysicalTemplate* CPhysicalResource::GetTemplate() const
{
    return System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(mFilename);
}

bool CPhysicalResource::IsInvisibleWall() const
{
    return mFilename.find(kInvisibleWall) != std::string::npos;
}

std::wstring CPhysicalResource::Caption(const std::string& file)
{
    std::vector<std::string> pieces;
    StringUtils::Exclude(file, '/', pieces);
    if (pieces.empty())
        return std::wstring();
    // Copied, because the next split refills pieces. The steps count on each split replacing the
    // old pieces: walls/iron-gate.xml goes to iron-gate.xml, then iron-gate, then the two lines
    // iron and gate.
    const std::string last = pieces.back();
    StringUtils::Exclude(last, '.', pieces);
    if (pieces.empty())
        return std::wstring();
    const std::string base = pieces.front();
    StringUtils::Exclude(base, '-', pieces);
    std::string caption;
    for (const std::string& word : pieces)
        caption += word + "\n";
    return StringUtils::ConvertToWString(caption);
}

void CPhysicalResource::ConfigureButton(GUI::CButton* button)
{
    button->SetText(Caption(mFilename));
}

void CPhysicalResource::PrepareDisplayable(CDisplayable* preview)
{
    CPhysicalTemplate* tmpl = GetTemplate();
    if (tmpl) {
        // Halfway between the template's limits: 0.8 and 1.2 give 1.0.
        const float scale = CPhysicalTemplate::Lerp(tmpl->GetScaleMin(), tmpl->GetScaleMax(), 0.5f);
        preview->SetScale(scale, scale);
        const float* colour = tmpl->GetColor();
        preview->SetColor(colour[0], colour[1], colour[2], colour[3]);
    } else {
        // Without a template, the scale and colour left by the last entry are cleared.
        preview->SetScale(1.0f, 1.0f);
        preview->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    MoveToLayer(preview, PREVIEW_LAYER);
    if (!tmpl)
        return;
    // Invisible walls have no picture of their own in play; the editor shows one.
    if (IsInvisibleWall())
        tmpl->SetImageFilename(kInvisibleWallImage);
    tmpl->PrepareEditorPreviewer(preview);
}

void CPhysicalResource::UpdateDisplayable(CDisplayable* preview, sf::Vector2<float> position, float rotation, float,
                                          bool)
{
    preview->SetPosition(position);
    preview->SetRotation(IsInvisibleWall() ? 0.0f : rotation);
}

void CPhysicalResource::Place(sf::Vector2<float> position, float rotation, float, bool)
{
    Map::CMap* map = CurrentMap();
    CPhysicalTemplate* tmpl = GetTemplate();
    if (!map || !tmpl)
        return;
    // Has to match UpdateDisplayable, or the wall would land turned although its preview stood
    // straight.
    if (IsInvisibleWall())
        rotation = 0.0f;
    const Map::CMapObjectType* type = map->GetOrCreateMapObjectCode(tmpl);
    if (type->mCode == "error") {
        fprintf(stderr, "ERROR: map %s has no free object code for %s\n", map->GetFilename().c_str(),
                mFilename.c_str());
        return;
    }
    map->AddMapObject(type->mCode, position.x, position.y, rotation, true, "");
}
