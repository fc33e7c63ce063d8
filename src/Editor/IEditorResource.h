// One placeable palette entry of the map editor: a tile image, a doodah image,
// an object template or a region. It dresses its palette button and the
// editor's preview sprite and puts itself into the current map. Positions are
// map units, rotations degrees. Owned by the editor.
#pragma once

#include <SFML/System/Vector2.hpp>

class CDisplayable;
namespace GUI {
class CButton;
}
namespace Map {
class CMap;
}

class IEditorResource
{
public:
    virtual void ConfigureButton(GUI::CButton* button) = 0;
    // When the entry is chosen.
    virtual void PrepareDisplayable(CDisplayable* preview) = 0;
    // Every editor step while the entry is being placed.
    virtual void UpdateDisplayable(CDisplayable* preview, sf::Vector2<float> position, float rotation, float scale,
                                   bool foreground) = 0;
    virtual void Place(sf::Vector2<float> position, float rotation, float scale, bool foreground) = 0;
    // Whether a drag with the left button held places the entry at every move.
    virtual bool ContinuousPlacement() = 0;
    virtual ~IEditorResource() {}

protected:
    // The current map, or null; the map manager is not made for it.
    static Map::CMap* CurrentMap();
    // The current map when the position lies on its tile grid; null elsewhere.
    static Map::CMap* MapUnder(sf::Vector2<float> position);
    // Into the layer unless it is there already.
    static void MoveToLayer(CDisplayable* preview, int layer);
};
