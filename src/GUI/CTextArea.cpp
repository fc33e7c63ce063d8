#include "GUI/CTextArea.h"

#include "GUI/CRoot.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"

#include <cmath>

namespace GUI {

CTextArea::CTextArea(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_TEXT_AREA, parent, layer), mFontSize{0.0f, 0.0f}, mTextDirty(true), mCenter(false), mHasFont(false)
{
    mChildLayerStep = 2;
    mTextDrawable = CDrawableManager::GetSingleton()->CreateHudStaticText(static_cast<int>(layer) - 1);
    if (mTextDrawable)
        mTextDrawable->GetSFString()->SetColor(sf::Color::White);
}

CTextArea::~CTextArea()
{
    if (mTextDrawable)
        CDrawableManager::GetSingleton()->DestroyDrawable(mTextDrawable);
}

void CTextArea::SetText(const std::wstring& text)
{
    mText = text;
    mTextDirty = true;
}

unsigned int CTextArea::CharacterSize() const
{
    const float innerHeight = mInnerRect.bottom - mInnerRect.top;
    const float size = std::floor(innerHeight * mFontSize[GU_PERCENT] + mFontSize[GU_PIXELS]);
    return size > 0.0f ? static_cast<unsigned int>(size) : 0u;
}

void CTextArea::SetFont(const std::string& file, float size, guiUnit unit)
{
    mFontSize[unit] = unit == GU_PERCENT ? size * 0.01f : size;
    mHasFont = mHasFont || !file.empty();
    if (mTextDrawable && !file.empty())  // no locale yet: no font to ask for
        mTextDrawable->SetFont(file, CharacterSize());
    mTextDirty = true;
}

void CTextArea::SetColor(const sf::Color& color)
{
    if (mTextDrawable)
        mTextDrawable->GetSFString()->SetColor(color);
}

bool CTextArea::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    if (event == ME_LEFT_PRESSED)
        CRoot::GetSingleton()->SetActiveObject(nullptr);
    return true;
}

void CTextArea::UpdateSprites(float)
{
    if (!mTextDrawable)
        return;
    mTextDrawable->mVisible = mVisible;
    if (mVisible) {
        mTextDrawable->SetClipRect(mClipRect);
        if (mHasFont)
            mTextDrawable->SetFontSize(CharacterSize());
        float x = mInnerRect.left, y = mInnerRect.top;
        if (mCenter) {
            const Rect<float> rect = mTextDrawable->GetSFString()->GetRect();
            x = (mInnerRect.left + mInnerRect.right - (rect.right - rect.left)) / 2.0f;
            y = (mInnerRect.top + mInnerRect.bottom - (rect.bottom - rect.top)) / 2.0f;
        }
        mTextDrawable->SetPosition(x, y);
    }
    if (mTextDirty) {
        mTextDrawable->GetSFString()->SetText(mText);
        mTextDirty = false;
    }
}

}  // namespace GUI
