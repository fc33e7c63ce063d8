// A draggable bar with a value from 0 to 1, horizontal or vertical; the value
// that panels use is snapped to the bar's steps. While dragged it is the GUI
// root's active object, so it follows the pointer anywhere. Screens set the
// public fields directly; owned by its parent widget.
#pragma once

#include "GUI/CGUIObject.h"
#include "Utils/FastDelegate.h"

#include <SFML/System/Vector2.hpp>
#include <string>

class CHudSprite;

namespace GUI {

class CScrollBar : public CGUIObject
{
public:
    typedef fastdelegate::FastDelegate2<PtrValue, unsigned int> StepCallback;

    CScrollBar(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CScrollBar() override;

    void SetBackgroundImage(const std::string& path);
    void SetHandleImage(const std::string& path);
    CHudSprite* GetBackground() const { return mBackground; }
    CHudSprite* GetHandle() const { return mHandle; }

    // A bar of fewer than two steps snaps as one of two.
    void SetSteps(unsigned int steps) { mSteps = steps; }
    unsigned int GetSteps() const { return mSteps; }
    float Snap(float value) const;
    float GetSnappedValue() const { return Snap(mValue); }
    bool IsDragging() const { return mDragging; }
    void SetOnStep(StepCallback callback, PtrValue argument);

    // While dragging: the value from the pointer, then the callbacks.
    void UpdateState(float x, float y);
    void GetHandleData(sf::Vector2<float>& position, sf::Vector2<float>& size) const;

    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

    float mValue;
    float mHandleSize;  // of the inner length
    int mOrientation;   // 0 horizontal, 1 vertical
    Callback mOnChange;

private:
    float Divisor() const;

    CHudSprite* mBackground;
    CHudSprite* mHandle;
    unsigned int mSteps;
    bool mDragging;
    StepCallback mOnStep;
    PtrValue mStepArg;
};

}  // namespace GUI
