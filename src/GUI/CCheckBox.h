// A two-image toggle: each left press flips it and clicks. Screens read and
// set mChecked directly when they apply their settings; owned by its parent.
#pragma once

#include "GUI/CGUIObject.h"

#include <string>

class CHudSprite;

namespace GUI {

class CCheckBox : public CGUIObject
{
public:
    CCheckBox(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CCheckBox() override;

    // Both paths are always looked up.
    void SetImage(const std::string& checked, const std::string& unchecked);
    CHudSprite* GetSpriteChecked() const { return mSpriteChecked; }
    CHudSprite* GetSpriteUnchecked() const { return mSpriteUnchecked; }

    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

    bool mChecked;

private:
    CHudSprite* mSpriteChecked;
    CHudSprite* mSpriteUnchecked;
};

}  // namespace GUI
