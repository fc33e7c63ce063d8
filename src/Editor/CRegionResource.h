// The editor's region entry: a square outline of the region's size follows the
// mouse, and placing it adds an unnamed region to the map. No palette offers
// it yet; the editor keeps the one entry.
#pragma once

#include "Editor/IEditorResource.h"

class CPrimitiveClass;

class CRegionResource : public IEditorResource
{
public:
    static constexpr float OUTLINE_LIFETIME = 0.05f;

    // The class is the debug-shape drawer's; it is not owned.
    explicit CRegionResource(CPrimitiveClass* primitiveClass);

    void ConfigureButton(GUI::CButton*) override {}
    void PrepareDisplayable(CDisplayable*) override {}
    void UpdateDisplayable(CDisplayable* preview, sf::Vector2<float> position, float rotation, float scale,
                           bool foreground) override;
    void Place(sf::Vector2<float> position, float rotation, float scale, bool foreground) override;
    bool ContinuousPlacement() override { return false; }

    CPrimitiveClass* GetPrimitiveClass() const { return mPrimitiveClass; }

private:
    CPrimitiveClass* mPrimitiveClass;
};
