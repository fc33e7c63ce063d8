// The plain container every screen is built from, with an optional
// background stretched over it. It takes every mouse event that hits it, so
// nothing behind a window is reached. Owned by its parent widget.
#pragma once

#include "GUI/CGUIObject.h"

#include <string>

class CHudSprite;

namespace GUI {

class CWindow : public CGUIObject
{
public:
    CWindow(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CWindow() override;

    void SetBackgroundImage(const std::string& path);
    CHudSprite* GetBackground() const { return mBackground; }

    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

private:
    CHudSprite* mBackground;
};

}  // namespace GUI
