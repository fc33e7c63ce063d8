/*
 * Reads a wall's images, colour and size from XML and puts them on each wall it creates. Load
 * fills the members that Create and the editor preview later read. The size serves twice, as the
 * wall's bounding rectangle and as the scale of its sprite.
 */
#include "Logic/Factory/CWallTemplate.h"

#include "Logic/CPhysicalManager.h"
#include "Logic/MapObjects/CWall.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Utils/CRand.h"
#include "Utils/CXml.h"

#include <cstdint>
#include <cstdlib>

bool CWallTemplate::Load(CXml& xml)
{
    if (!CPhysicalTemplate::Load(xml) || !HasRootType(xml, "wall"))
        return false;
    for (rapidxml::xml_node<char>* image = xml.GetChild(nullptr, "image"); image; image = xml.GetSibl(image, "image"))
        mImages.push_back(xml.GetString(image, "filename"));
    ReadColor(xml);
    mSize.x = xml.GetFloatOrNonFinite("size", "x", 1.0f);
    mSize.y = xml.GetFloatOrNonFinite("size", "y", 1.0f);
    return CheckExtents("size", mSize.x, mSize.y);
}

CPhysical* CWallTemplate::Create(const std::wstring&)
{
    CWall* wall = CPhysicalManager::GetSingleton()->CreateWall(L"");
    wall->SetTemplate(this);
    wall->SetCategory(PHYSICAL_WALL);
    wall->SetBoundingRect(mSize);
    wall->SetColor(mColor[0], mColor[1], mColor[2], mColor[3]);
    if (!mImages.empty()) {
        CRand::GetSingleton();
        // The check above keeps the modulus from being zero; with 3 images, a draw of 7 picks
        // index 1.
        wall->SetImage(mImages[static_cast<uint32_t>(rand()) % static_cast<uint32_t>(mImages.size())]);
    }
    if (CDisplayable* sprite = wall->GetDisplayable())
        sprite->SetScale(mSize.x, mSize.y);
    return wall;
}

void CWallTemplate::PrepareEditorPreviewer(CDisplayable* displayable)
{
    if (!displayable)
        return;
    if (!mImages.empty()) {
        // The first image rather than a random one, so the preview does not change from call to
        // call.
        displayable->SetStaticImage(mImages.front(), -1, 0.0f);
        displayable->SetScale(mSize.x, mSize.y);
    }
    // Changing the layer means unregistering and registering again, which is skipped when the
    // displayable is already there.
    if (displayable->GetZIndex() != EDITOR_LAYER) {
        CDrawableManager::GetSingleton()->UnregisterDrawable(displayable);
        CDrawableManager::GetSingleton()->RegisterDrawable(displayable, EDITOR_LAYER);
    }
}

void CWallTemplate::SetImageFilename(const std::string& path)
{
    mImages.clear();
    if (!path.empty())
        mImages.push_back(path);
}
