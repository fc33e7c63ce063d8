// A palette entry for one doodah image: a decoration placed where the mouse
// is, turned and scaled by the editor's keys, in front of or behind the
// objects as the editor's layer toggle says.
#pragma once

#include "Editor/IEditorResource.h"
#include "Utils/Memory/CSafePtr.h"

#include <string>

namespace System {
namespace Resource {
class CImage;
}
}  // namespace System

class CDoodahResource : public IEditorResource
{
public:
    // One layer in front of the one the placed doodah gets.
    static constexpr int PREVIEW_FOREGROUND_LAYER = 34;
    static constexpr int PREVIEW_BACKGROUND_LAYER = 51;

    explicit CDoodahResource(const std::string& file);

    void ConfigureButton(GUI::CButton* button) override;
    void PrepareDisplayable(CDisplayable* preview) override;
    void UpdateDisplayable(CDisplayable* preview, sf::Vector2<float> position, float rotation, float scale,
                           bool foreground) override;
    void Place(sf::Vector2<float> position, float rotation, float scale, bool foreground) override;
    bool ContinuousPlacement() override { return false; }

    const std::string& GetFilename() const { return mFilename; }

private:
    std::string mFilename;
    Memory::CSafePtr<System::Resource::CImage> mImage;
};
