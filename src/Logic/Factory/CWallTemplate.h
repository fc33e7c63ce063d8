// Template of walls: blocking rectangles of one size, each drawn with one of
// the template's images stretched over it; without images the walls are
// invisible. Owned by the resource cache.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"

#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

class CWallTemplate : public CPhysicalTemplate
{
public:
    static constexpr int EDITOR_LAYER = 34;

    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CWallTemplate"; }
    bool Load(CXml& xml) override;
    // Always unnamed, whatever identifier is passed.
    CPhysical* Create(const std::wstring& id) override;
    void PrepareEditorPreviewer(CDisplayable* displayable) override;
    bool CoreMapObject() const override { return true; }
    // Replaces the images by this one, or by none for an empty path.
    void SetImageFilename(const std::string& path) override;

    const std::vector<std::string>& GetImages() const { return mImages; }
    const sf::Vector2f& GetSize() const { return mSize; }

private:
    std::vector<std::string> mImages;
    sf::Vector2f mSize{1.0f, 1.0f};
};
