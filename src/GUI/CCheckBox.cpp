/*
 * Keeps two pictures on the same place and layer and shows the one that matches mChecked. The flag
 * is read again at each UpdateSprites, so a change made from outside needs no further call.
 */
#include "GUI/CCheckBox.h"

#include "GUI/CButton.h"
#include "GUI/CRoot.h"
#include "GUI/WidgetSprites.h"
#include "Rendering/CHudSprite.h"

namespace GUI {

CCheckBox::CCheckBox(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_CHECK_BOX, parent, layer), mChecked(false), mSpriteChecked(nullptr), mSpriteUnchecked(nullptr)
{
    mChildLayerStep = 1;
}

CCheckBox::~CCheckBox()
{
    DestroyWidgetDrawable(mSpriteChecked);
    DestroyWidgetDrawable(mSpriteUnchecked);
}

void CCheckBox::SetImage(const std::string& checked, const std::string& unchecked)
{
    SetSpriteImage(mSpriteChecked, static_cast<int>(mLayer), checked);
    SetSpriteImage(mSpriteUnchecked, static_cast<int>(mLayer), unchecked);
}

bool CCheckBox::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    // Acts on the press itself, whereas CButton waits for the release.
    if (IsLeftPress(event)) {
        CRoot::GetSingleton()->SetActiveObject(nullptr);
        mChecked = !mChecked;
        PlayClickSound();
    }
    return false;
}

void CCheckBox::UpdateSprites(float)
{
    // The two conditions exclude each other, so a visible box shows one picture and a hidden one
    // none.
    PlaceSprite(mSpriteChecked, mVisible && mChecked, mGlobalPosition, mGlobalSize, mClipRect);
    PlaceSprite(mSpriteUnchecked, mVisible && !mChecked, mGlobalPosition, mGlobalSize, mClipRect);
}

}  // namespace GUI
