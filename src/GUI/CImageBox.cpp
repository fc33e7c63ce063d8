#include "GUI/CImageBox.h"

#include "GUI/CRoot.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"

#include <algorithm>

namespace GUI {

namespace {

const float kLastState = 0.999999f;

}  // namespace

CImageBox::CImageBox(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_IMAGE_BOX, parent, layer), mSequenceState(0.0f), mSequenceDirty(true)
{
    mChildLayerStep = 2;
    mSprite = CDrawableManager::GetSingleton()->CreateHudSprite(static_cast<int>(layer));
}

CImageBox::~CImageBox()
{
    SetImageSprite(nullptr);
    mImages.clear();
}

void CImageBox::AddImageToSequence(const std::string& path)
{
    if (path.empty())
        return;
    mImages.push_back(path);
    mSequenceDirty = true;
}

void CImageBox::ReleaseImages()
{
    mImages.clear();
    mSequenceDirty = true;
}

void CImageBox::SetSequenceState(float state)
{
    state = std::min(std::max(state, 0.0f), kLastState);
    if (state != mSequenceState)
        mSequenceDirty = true;
    mSequenceState = state;
}

void CImageBox::SetSequenceState(int index)
{
    const float state = mImages.size() >= 2 ? static_cast<float>(index) / static_cast<float>(mImages.size() - 1) : 0.0f;
    SetSequenceState(state);
}

void CImageBox::SetImageSprite(CHudSprite* sprite)
{
    if (mSprite && mSprite != sprite)
        CDrawableManager::GetSingleton()->DestroyDrawable(mSprite);
    mSprite = sprite;
    mSequenceDirty = true;
}

bool CImageBox::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    if (event == ME_LEFT_PRESSED)
        CRoot::GetSingleton()->SetActiveObject(nullptr);
    return false;
}

void CImageBox::UpdateSprites(float)
{
    if (!mSprite)
        return;
    CQMSprite* sprite = mSprite->GetSFSprite();
    if (mSequenceDirty && !mImages.empty()) {
        const float position = static_cast<float>(mImages.size() - 1) * mSequenceState;
        const size_t index = static_cast<size_t>(position);
        if (System::Resource::CImage* image = System::Resource::CResourceManager::GetSingleton()->GetImage(mImages[index]))
            sprite->SetImage(image);
        mSequenceDirty = false;
    }
    mSprite->mVisible = mVisible;
    if (!mVisible || !sprite->GetImage())
        return;
    const IntRect& rect = sprite->GetSubRect();
    sprite->SetCenter((rect.right - rect.left) / 2.0f, (rect.bottom - rect.top) / 2.0f);
    sprite->SetPosition(mGlobalPosition.x + mGlobalSize.x / 2.0f, mGlobalPosition.y + mGlobalSize.y / 2.0f);
    const sf::Vector2f size = sprite->GetSize();
    sprite->Resize(mGlobalSize.x > 0.0f ? mGlobalSize.x : size.x, mGlobalSize.y > 0.0f ? mGlobalSize.y : size.y);
    mSprite->SetClipRect(mClipRect);
}

}  // namespace GUI
