// A palette entry for one object template: a door, monster, lair, NPC,
// obstacle, wall or hook, put into the map as a map object where the mouse is.
// Invisible walls are never turned. The template is looked up in the resource
// cache by name at each use, so a template dropped from the cache is read
// again instead of being used after it was freed.
#pragma once

#include "Editor/IEditorResource.h"

#include <string>

class CPhysicalTemplate;

class CPhysicalResource : public IEditorResource
{
public:
    static constexpr int PREVIEW_LAYER = 50;

    explicit CPhysicalResource(const std::string& file);

    // The base name's words, one a line: "data/physicals/monsters/cave-bat.xml" gives "cave\nbat\n".
    static std::wstring Caption(const std::string& file);

    void ConfigureButton(GUI::CButton* button) override;
    void PrepareDisplayable(CDisplayable* preview) override;
    void UpdateDisplayable(CDisplayable* preview, sf::Vector2<float> position, float rotation, float scale,
                           bool foreground) override;
    void Place(sf::Vector2<float> position, float rotation, float scale, bool foreground) override;
    bool ContinuousPlacement() override { return false; }

    const std::string& GetFilename() const { return mFilename; }
    // Null when the cache cannot give it.
    CPhysicalTemplate* GetTemplate() const;

private:
    bool IsInvisibleWall() const;

    std::string mFilename;
};
