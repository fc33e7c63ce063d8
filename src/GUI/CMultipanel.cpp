/*
 * Keeps one page window and one switcher picture per index, and a single index, mActiveWindow,
 * that ties the two lists together. A press on the strip changes that index alone; UpdateSprites
 * reads it afterwards, shows the matching page and picture and hides the others. Both steps use
 * the same height ratio, so the area that takes presses is the area the pictures fill.
 */
#include "GUI/CMultipanel.h"

#include "GUI/CWindow.h"
#include "GUI/WidgetSprites.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"
#include "Utils/Assert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace GUI {

namespace {

const int kSwitcherLayer = 28;

}  // namespace

CMultipanel::CMultipanel(const std::string& name, CGUIObject* parent, unsigned int layer, unsigned int panelCount)
    : CGUIObject(name, GT_MULTIPANEL, parent, layer), mSwitchersToPanelRatio(10.0f), mActiveWindow(0)
{
    QM_ASSERT(panelCount > 0, "src/GUI/CMultipanel.cpp");
    mChildLayerStep = 0;
    // Pages are named after the panel: a panel "p" with 2 pages makes "p_0" and "p_1".
    for (unsigned int i = 0; i < panelCount; ++i)
        mWindows.push_back(CreateWindow(name + "_" + std::to_string(i)));
    for (unsigned int i = 0; i < panelCount; ++i)
        mSwitcherImages.push_back(CDrawableManager::GetSingleton()->CreateHudSprite(kSwitcherLayer));
}

CMultipanel::~CMultipanel()
{
    // The pictures are sprites, not child widgets, so they are destroyed here; the pages are left
    // to the widget tree.
    for (CHudSprite* sprite : mSwitcherImages)
        DestroyWidgetDrawable(sprite);
}

CWindow* CMultipanel::GetWindow(unsigned int i) const
{
    return i < mWindows.size() ? mWindows[i] : nullptr;
}

CHudSprite* CMultipanel::GetSwitcherImage(unsigned int i) const
{
    return i < mSwitcherImages.size() ? mSwitcherImages[i] : nullptr;
}

void CMultipanel::SetSwitcherImage(unsigned int i, const std::string& path)
{
    if (i < mSwitcherImages.size())
        SetSpriteImage(mSwitcherImages[i], kSwitcherLayer, path);
}

bool CMultipanel::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    const float left = x - mGlobalPosition.x, top = y - mGlobalPosition.y;
    const float width = mGlobalSize.x;
    // At a height of 300 and a ratio of 10 the strip is the top 30 pixels. The width test keeps
    // the division below from dividing by zero.
    if (IsLeftPress(event) && top < mGlobalSize.y * mSwitchersToPanelRatio / 100.0f && width > 0.0f &&
        !mSwitcherImages.empty()) {
        const float count = static_cast<float>(mSwitcherImages.size());
        // The width is shared equally: 250 of 400 with 4 pictures gives 2.5, cut to page 2.
        const float index = std::trunc(left / width * count);
        // The very right edge belongs to the last page, not to one past it.
        mActiveWindow = index <= 0.0f ? 0u : std::min(static_cast<unsigned int>(index), static_cast<unsigned int>(count) - 1u);
        fprintf(stderr, "onMouseEvent: got position %f,%f; w is %f, switching to %d\n", left, top, width,
                static_cast<int>(mActiveWindow));
    }
    // False ends CRoot's walk here, so widgets behind the panel do not get the event.
    return false;
}

void CMultipanel::UpdateSprites(float)
{
    const float ratio = mSwitchersToPanelRatio;
    for (unsigned int i = 0; i < mWindows.size(); ++i) {
        mWindows[i]->SetVisible(mVisible && i == mActiveWindow, true);
        // At a ratio of 10 the page starts 10 percent down and fills the other 90.
        mWindows[i]->SetPosition(0.0f, ratio, 100.0f, 100.0f - ratio, GU_PERCENT, false);
    }
    for (unsigned int i = 0; i < mSwitcherImages.size(); ++i) {
        CHudSprite* sprite = mSwitcherImages[i];
        if (!sprite || !sprite->GetSFSprite()->GetImage())
            continue;
        sprite->mVisible = mVisible && i == mActiveWindow;
        CQMSprite* picture = sprite->GetSFSprite();
        picture->SetPosition(mGlobalPosition);
        picture->Resize(mGlobalSize.x, mGlobalSize.y * ratio / 100.0f);
    }
}

}  // namespace GUI
