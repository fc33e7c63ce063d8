// A palette entry for one tile image: placed into the map's tile grid under
// the mouse, again at every move while the left button is held.
#pragma once

#include "Editor/IEditorResource.h"
#include "Utils/Memory/CSafePtr.h"

#include <string>

namespace System {
namespace Resource {
class CImage;
}
}  // namespace System

class CTileResource : public IEditorResource
{
public:
    static constexpr int PREVIEW_LAYER = 90;  // the layer of the map's tiles

    explicit CTileResource(const std::string& file);

    void ConfigureButton(GUI::CButton* button) override;
    void PrepareDisplayable(CDisplayable* preview) override;
    // The preview covers the cell under the mouse, unturned and one unit wide.
    void UpdateDisplayable(CDisplayable* preview, sf::Vector2<float> position, float rotation, float scale,
                           bool foreground) override;
    void Place(sf::Vector2<float> position, float rotation, float scale, bool foreground) override;
    bool ContinuousPlacement() override { return true; }

    const std::string& GetFilename() const { return mFilename; }

private:
    std::string mFilename;
    Memory::CSafePtr<System::Resource::CImage> mImage;
};
