// A frame animation of the animation system played in a widget's place: a
// world sprite placed every step so that it is seen at the widget whatever
// the camera does, and sized to the widget. Owned by its parent widget.
#pragma once

#include "GUI/CGUIObject.h"

#include <string>

class CDisplayable;
struct SAnimation;

namespace GUI {

class CAnimatedImage : public CGUIObject
{
public:
    CAnimatedImage(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CAnimatedImage() override;

    void SetAnimation(SAnimation* animation);
    void SetAnimation(const std::string& name);
    CDisplayable* GetDisplayable() const { return mDisplayable; }

    void SetVisible(bool visible, bool recursive = true) override;
    void UpdateSprites(float dt) override;

private:
    CDisplayable* mDisplayable;
};

}  // namespace GUI
