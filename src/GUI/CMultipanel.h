// A set of page windows under a strip of switcher pictures: a left press on
// the strip shows the page under it and hides the others. Each picture draws
// the whole strip with its own page marked; only the shown page's is drawn.
// Owns its pages (as children) and the pictures; owned by its parent.
#pragma once

#include "GUI/CGUIObject.h"

#include <string>
#include <vector>

class CHudSprite;

namespace GUI {

class CWindow;

class CMultipanel : public CGUIObject
{
public:
    // At least one page.
    CMultipanel(const std::string& name, CGUIObject* parent, unsigned int layer, unsigned int panelCount);
    ~CMultipanel() override;

    // Null past the last page.
    CWindow* GetWindow(unsigned int i) const;
    CWindow* GetActiveWindow() const { return GetWindow(mActiveWindow); }
    unsigned int GetActiveWindowIndex() const { return mActiveWindow; }
    CHudSprite* GetSwitcherImage(unsigned int i) const;
    void SetSwitcherImage(unsigned int i, const std::string& path);
    // Percent of the panel's height.
    void SetSwitchersToPanelRatio(float percent) { mSwitchersToPanelRatio = percent; }

    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

private:
    std::vector<CWindow*> mWindows;
    std::vector<CHudSprite*> mSwitcherImages;
    float mSwitchersToPanelRatio;
    unsigned int mActiveWindow;
};

}  // namespace GUI
